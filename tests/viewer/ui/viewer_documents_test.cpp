// Documents opened in the viewer as its user opens them: a previous-version
// document converted with every box where it was stored, whichever way its
// layer runs, a newer one refused with its message and no window of its own,
// and a current one whose box information can be read but not changed.

#include "engine/data/recording_notice.h"
#include "engine/document/document_commands.h"
#include "engine/document/document_file.h"
#include "engine/document/document_sections.h"
#include "engine/document/previous_version_fixture.h"
#include "engine/document/rich_document.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/section_registry.h"
#include "engine/model/selection.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/platform/file_version.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "support/temp_config.h"
#include "viewer/ui/main_frame.h"
#include "viewer/ui/pell_app.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/v_edit_view.h"
#include "viewer/ui/viewer_tool_windows.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/dialogs/box_process_info_dlg.h"
#include "windows/script/editor_command_ids.h"
#include "windows/widgets/view_switch_splitter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace vorrel::test {
namespace {

// Three boxes of a previous-version process, stored where the old layout
// put them: one after the other the way the layer runs, each a little aside
// from the one before.
OldLayer PreviousVersionProcess(int direction) {
  // The three texts are the same whichever way the layer runs; only the places differ, so the rows
  // of the test differ in geometry alone.
  OldLayer layer;
  const char* texts[] = {"Receive", "Check", "Ship"};
  for (int i = 0; i < 3; ++i) {
    OldBox box;
    box.text = texts[i];
    // The distance along the running direction grows by 170 for each box and the sideways shift by
    // 25, so no two boxes share an x or a y. The third box (i = 2) is 340 along and 50 aside:
    // running right to left it sits at (260, 170), bottom to top at (190, 260), left to right at
    // (480, 170).
    const int along = 170 * i;
    const int aside = 25 * i;
    switch (direction) {
      case 1:  // right to left
        box.x = 600 - along;
        box.y = 120 + aside;
        break;
      case 2:  // bottom to top
        box.x = 140 + aside;
        box.y = 600 - along;
        break;
      case 3:  // left to right
        box.x = 140 + along;
        box.y = 120 + aside;
        break;
      // Any other direction runs downwards, which puts the third box at (190, 460).
      default:
        box.x = 140 + aside;
        box.y = 120 + along;
    }
    box.level = static_cast<qint16>(i + 1);
    layer.boxes.push_back(box);
  }
  layer.tree = {-1, 1, 0, 0, 1, 1, 1, 1, 2, -332};
  // The direction goes first: the test compares element 0 with the direction of the opened model.
  layer.properties = std::array<qint32, 7>{direction, 0, 0, 24, 24, 14, 14};
  return layer;
}

// A current document as the main program writes it: a title and two
// boxes, the first with its process information.
QByteArray CurrentDocumentContents() {
  // The build variant is one setting for the whole program. It has to be the main program's while
  // the sections are registered and the stream is written, and is put back by hand at the end, so
  // a return added in between would leave the tests running in the wrong variant.
  const BuildVariant before = GetBuildVariant();
  SetBuildVariant(BuildVariant::kMain);
  SectionRegistry sections;
  RegisterStandardSections(sections);
  CZorbDoc document;
  document.OnNewDocument();
  document.GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\n"));
  // The entry at index 1 is what the process page shows as the name, and index 2 as the
  // description; the first stays empty.
  document.GetCurrentModel()->GetBoxList()->GetBoxes().front()->GetProcessStrings() =
      QStringList{QString(), QStringLiteral("Order desk"), QStringLiteral("Takes the orders")};
  const QByteArray contents = WriteDocumentStream(document.GetLayers(), sections).contents;
  SetBuildVariant(before);
  return contents;
}

// Wraps a bare document stream in a compound file, under the stream name "Contents".
QByteArray AsDocumentFile(const QByteArray& contents) {
  CompoundFileWriter file;
  file.AddStream(QStringLiteral("Contents"), contents);
  return file.ToBytes();
}

// The current document, whose layer then says it was written by the next
// version.
QByteArray NewerVersionDocument() {
  QByteArray contents = CurrentDocumentContents();
  // Overwrites only the first four bytes, where the stream keeps its version, least significant
  // byte first on whatever machine this runs. All that follows stays a well-formed current
  // document, so the version alone can be the reason for a refusal.
  qToLittleEndian<qint32>(kCurrentFileVersion + 1, contents.data());
  return AsDocumentFile(contents);
}

// Starts a whole viewer for each test. Members are destroyed in reverse order, so the app goes
// before the notice it points to, and before the folder its documents were opened from.
class ViewerDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Handed over before the app starts, so that what the app reports is recorded in the list the
    // tests read.
    app.SetUserNotice(&notice);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("pell")}, 0));
  }
  void TearDown() override { app.ExitInstance(0); }

  // Gives back the full path of the file written. The file is closed when the function returns, so
  // its bytes are on disk before the caller opens it. A name used twice in one test replaces the
  // earlier file.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  int OpenWindows() { return static_cast<int>(app.GetMainFrame()->GetMdiArea().subWindowList().size()); }

  ProgramRecordsScope records;
  QTemporaryDir folder;
  RecordingNotice notice;
  viewer::CPellApp app;
};

// Each case is written to a file, opened through the app and then checked along one of two ways:
// refused, when it has no stored layer to compare with, or converted, when it has one.
TEST_F(ViewerDocumentsTest, OtherVersionsOpenConvertedInPlaceOrAreRefused) {
  struct Case {
    const char* what;
    QByteArray bytes;
    // The stored box places a converted document keeps; none where it is
    // refused.
    std::optional<OldLayer> previous;
  };
  const OldLayer leftwards = PreviousVersionProcess(1);
  const OldLayer rightwards = PreviousVersionProcess(3);
  const OldLayer upwards = PreviousVersionProcess(2);
  // Each converted case carries its layer twice: as the bytes to open and as the places to compare
  // with afterwards.
  const Case cases[] = {
      {"previous version running right to left", leftwards.Bytes(), leftwards},
      {"previous version running left to right", rightwards.Bytes(), rightwards},
      {"previous version running bottom to top", upwards.Bytes(), upwards},
      {"newer version", NewerVersionDocument(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The notice is shared by all cases, so the messages of the one before must go or the counts
    // below would include them.
    notice.messages.clear();
    // Counted anew for each case, since the windows of converted documents stay open: once the
    // first three have opened, the refused one starts from three and must end at three.
    const int windowsBefore = OpenWindows();
    viewer::VChildFrame* child = app.OpenDocumentFile(WriteFile(QString::fromLatin1(c.what) + ".vrd", c.bytes));
    if (!c.previous) {
      EXPECT_EQ(child, nullptr);
      // This has to stop the test when it fails, because the next check takes the front of the
      // list.
      ASSERT_EQ(notice.messages.size(), 1);
      EXPECT_TRUE(notice.messages.front().startsWith(QStringLiteral("Wrong File Version")))
          << notice.messages.front().toStdString();
      // Runs the event loop for a moment, so that a window closed with deferred deletion is really
      // gone before it is counted.
      QTest::qWait(10);
      EXPECT_EQ(OpenWindows(), windowsBefore) << "the refused document's window went with it";
      continue;
    }
    ASSERT_NE(child, nullptr) << notice.messages.join(u'\n').toStdString();
    EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
    EXPECT_EQ(OpenWindows(), windowsBefore + 1);
    vorrel::CZorbDoc& document = child->GetDocument();
    EXPECT_TRUE(document.GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag);
    DiagramModel& model = *document.GetCurrentModel();
    EXPECT_EQ(model.GetProperties().direction, c.previous->properties->at(0));
    EXPECT_FALSE(model.GetScriptText().isEmpty());
    const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(boxes.size(), c.previous->boxes.size());
    // The stored x and y are compared with the box's centre, not its corner. A conversion that
    // laid the boxes out afresh would lose the sideways steps of 25 and fail here.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(boxes[i]->GetCenter(), Point(c.previous->boxes[i].x, c.previous->boxes[i].y)) << i;
    // Being converted does not count as a change, so closing the document has nothing to ask about
    // saving.
    EXPECT_FALSE(document.IsModified());
  }
}

// Opens the process page on a box with known strings, types into each of its controls, then steps
// on to the next box. The strings must be the same on the page after the typing and in the box
// after the step.
TEST_F(ViewerDocumentsTest, ProcessInformationIsShownButTakesNoInput) {
  // The viewer's tool windows, as pell's entry point registers them.
  viewer::RegisterViewerToolWindows(WindowList::Global());
  viewer::VChildFrame* child = app.OpenDocumentFile(WriteFile("current.vrd", AsDocumentFile(CurrentDocumentContents())));
  ASSERT_NE(child, nullptr) << notice.messages.join(u'\n').toStdString();
  vorrel::CZorbDoc& document = child->GetDocument();
  Box* box = document.GetCurrentModel()->GetBoxList()->GetBoxes().front();
  // A copy, taken before any input, since the box hands out its own list by reference.
  const QStringList stored = box->GetProcessStrings();
  // Makes sure the strings survived the writing and reading; otherwise the checks below would
  // compare empty with empty.
  ASSERT_EQ(stored.value(1), QStringLiteral("Order desk"));
  // The box is made current first, because the command takes no box of its own and the page is
  // expected to show this one.
  document.GetViewController().GetSelection().SetCurrentAndRedraw(box);
  app.GetMainFrame()->RunCommand(kDocCmdProcessInformation);
  QTest::qWait(10);

  WindowListEntry* entry = WindowList::Global().FindById(kBoxInformationWindow);
  ASSERT_NE(entry, nullptr);
  // The list holds windows of several kinds; the cast gives null if another kind is registered
  // under this number.
  auto* window = dynamic_cast<BoxInfoDialog*>(entry->window);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetPage(), BoxInfoDialog::PageIndex(BoxInfoDialog::kProcessInformationPage));
  BOX_PROCESS_INFO_DLG& page = window->GetProcessPage();
  QLineEdit* name = page.GetNameEdit();
  QLineEdit* description = page.GetDescriptionEdit();
  EXPECT_EQ(name->text(), QStringLiteral("Order desk"));
  EXPECT_EQ(description->text(), QStringLiteral("Takes the orders"));
  // Shown as the page shows them, to be read, selected and copied.
  EXPECT_TRUE(name->isEnabled());
  EXPECT_TRUE(description->isEnabled());

  // Remembered before the keys are sent, as the check is that the choice stays, whatever it is.
  const int type = page.GetTypeCombo()->currentIndex();
  // A field that took input would gain three letters and lose one, so its text could not end up as
  // it began.
  for (QLineEdit* edit : {name, description}) {
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QTest::keyClick(edit, Qt::Key_Backspace);
  }
  QTest::keyClick(page.GetTypeCombo(), Qt::Key_Down);
  EXPECT_EQ(name->text(), QStringLiteral("Order desk"));
  EXPECT_EQ(description->text(), QStringLiteral("Takes the orders"));
  EXPECT_EQ(page.GetTypeCombo()->currentIndex(), type);
  QTest::qWait(10);
  // An enabled Apply button would mean that the window had noted a change even though the texts
  // look the same.
  EXPECT_FALSE(window->GetButton(BoxInfoDialog::kApplyButton)->isEnabled());

  // Stepping to the next box applies the pages as it goes: the first box
  // keeps what it holds.
  window->GetButton(BoxInfoDialog::kNextBoxButton)->click();
  QTest::qWait(10);
  // Only the first three strings are compared, the ones the fixture sets.
  EXPECT_EQ(box->GetProcessStrings().mid(0, 3), stored.mid(0, 3));
  EXPECT_FALSE(document.IsModified());
  // The window list is global and outlives this test, so the window is closed here, while the app
  // and the document it shows still exist.
  WindowList::Global().CloseAll();
}

// Right-clicks the Editor's text and gives back the menu it shows.
QMenu* RightClickMenu(viewer::VEditView& editor) {
  // A spot near the top left corner of the viewport, where the text begins.
  const QPoint at(20, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at));
  QApplication::sendEvent(editor.viewport(), &event);
  // Menus of earlier right clicks may still be children of the editor under the same name, so the
  // visible one is the one just opened. That is why the test closes each menu before asking for
  // the next.
  for (QMenu* menu : editor.findChildren<QMenu*>(QStringLiteral("menu475")))
    if (menu->isVisible()) return menu;
  return nullptr;
}

// Lists the entries in order, with "-" for a separator and a submenu in brackets right after the
// entry that opens it, so that one comparison covers texts, order and nesting.
QStringList EntryTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      texts << QStringLiteral("-");
      continue;
    }
    texts << action->text();
    if (action->menu()) texts << QStringLiteral("[") + EntryTexts(*action->menu()).join(u' ') + QStringLiteral("]");
  }
  return texts;
}

// Finds the entry that carries the command number, looking into a submenu as soon as it passes the
// entry that opens it. An entry without a number reads as 0, so 0 cannot be looked up this way.
// Null when nothing matches.
QAction* EntryFor(const QMenu& menu, int command) {
  for (QAction* action : menu.actions()) {
    if (action->data().toInt() == command) return action;
    if (action->menu())
      if (QAction* inner = EntryFor(*action->menu(), command)) return inner;
  }
  return nullptr;
}

// Three right clicks that build on each other: the first finds Copy disabled and selects all, the
// second can therefore copy, and the third zooms.
TEST_F(ViewerDocumentsTest, TheEditorsContextMenuCopiesSelectsAllAndZooms) {
  viewer::VChildFrame* child = app.OpenDocumentFile(WriteFile("current.vrd", AsDocumentFile(CurrentDocumentContents())));
  ASSERT_NE(child, nullptr) << notice.messages.join(u'\n').toStdString();
  auto* editor = dynamic_cast<viewer::VEditView*>(child->GetSplitter().GetPaneView(child->GetEditorViewId()));
  ASSERT_NE(editor, nullptr);
  const QString text = editor->toPlainText();
  // With an empty text the comparisons of the selection and the clipboard would hold without
  // anything having been selected or copied.
  ASSERT_FALSE(text.isEmpty());

  QMenu* menu = RightClickMenu(*editor);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(EntryTexts(*menu), (QStringList{"&Copy", "-", "Select &All", "Zoom",
                                            "[50 75 85 100 125 150 175 200]"}));
  EXPECT_FALSE(EntryFor(*menu, kCmdEditorCopy)->isEnabled()) << "nothing is selected yet";
  EntryFor(*menu, kCmdEditorSelectAllStandard)->trigger();
  menu->close();
  // Lengths are compared, not texts: Qt gives a selection's line breaks as paragraph separators,
  // one character each, so the strings differ while their sizes agree.
  EXPECT_EQ(editor->textCursor().selectedText().size(), text.size());

  // Emptied first, so that the text found afterwards can only come from this Copy.
  QApplication::clipboard()->clear();
  menu = RightClickMenu(*editor);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(EntryFor(*menu, kCmdEditorCopy)->isEnabled());
  EntryFor(*menu, kCmdEditorCopy)->trigger();
  menu->close();
  EXPECT_EQ(QApplication::clipboard()->text(), text);

  menu = RightClickMenu(*editor);
  ASSERT_NE(menu, nullptr);
  EntryFor(*menu, kCmdLastEditorZoom)->trigger();
  menu->close();
  // The zoom is a matter of the view: the command is remembered, while the text and the document's
  // unmodified state stay as they were.
  EXPECT_EQ(editor->GetZoomCommand(), kCmdLastEditorZoom);
  EXPECT_EQ(editor->toPlainText(), text);
  EXPECT_FALSE(child->GetDocument().IsModified());
}

}  // namespace
}  // namespace vorrel::test
