// The running program in-process: documents opened, made, drawn, zoomed,
// edited with the mouse, undone, saved and closed through the main window
// that zorb runs.

#include "../../../bench/generated_scripts.h"
#include "engine/data/recording_notice.h"
#include "engine/document/document_commands.h"
#include "engine/document/rich_document.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/platform/tick_clock.h"
#include "engine/script/editor_partner.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Tests the program object and its main window together, mostly by opening a small script text and
// comparing what the model, the view, the menus and the tool bars report. The fixture replaces the
// surroundings: the tick clock returns a number that tests advance, notices are recorded, and the
// save question is answered from a field. Menus and bars catch up through queued events, so tests
// run the event loop before reading them. Drawing tests scale a box's rectangle from the model to
// device units and count the pixels there that differ from the background.
const QByteArray kScriptFile = "Order handling\r\n\r\nReceive order.\r\nCheck stock.\r\n\tShip it.\r\nArchive.\r\n";

// The tick source and the save question are installed process-wide and capture the fixture, so
// TearDown has to take them back before the fixture's fields are gone.
class ZorbAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The previous source is kept for TearDown to restore. The new one reads the field at each
    // call, so a test moves time on by adding to it.
    m_oldClock = SetTickSource([this] { return now; });
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(900, 700);
    frame->show();
    // Counts the questions and returns the answer the test has set beforehand; no dialog waits for
    // a user.
    CChildFrame::SetSaveQuestion([this](const QString&) {
      ++questions;
      return answer;
    });
  }
  void TearDown() override {
    CChildFrame::SetSaveQuestion(nullptr);
    CChildFrame::SetPathQuestion(nullptr);
    // A window left modified would count as unsaved when it is closed, and the question that could
    // answer for the user has just been removed.
    for (CChildFrame* child : frame->GetChildFrames()) child->SetModifiedFlag(false);
    SetTickSource(m_oldClock);
  }
  // The file is closed when the local QFile goes out of scope, so its bytes are on disk before a
  // caller opens the path. Writing the same name again replaces the content.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The texts keep the order of the box list, so comparing two results checks the order as well as
  // the words.
  static QStringList BoxTexts(CChildFrame& child) {
    QStringList texts;
    for (Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes()) texts << box->GetText();
    return texts;
  }
  // Returns the first box with exactly this text, or null. Tests look a box up again after an edit
  // or undo instead of relying on the old pointer.
  static Box* FindBox(CChildFrame& child, const QString& text) {
    for (Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
      if (box->GetText() == text) return box;
    return nullptr;
  }

  std::uint32_t now = 1000;
  // Fields are destroyed in reverse order, so the program goes before the notice it was handed,
  // the folder and the records scope.
  ProgramRecordsScope records;
  QTemporaryDir dir;
  RecordingNotice notice;
  CZorbApp app;
  CMainFrame* frame = nullptr;
  int questions = 0;
  // Cancel is the starting answer, so a close that a test did not prepare for keeps the window
  // open.
  CChildFrame::SaveAnswer answer = CChildFrame::kCancel;

 private:
  std::function<std::uint32_t()> m_oldClock;
};

TEST_F(ZorbAppTest, FileNewGivesTheOneLayerDocumentInItsOwnWindow) {
  frame->RunCommand(kCmdFileNew);
  ASSERT_EQ(frame->GetChildFrames().size(), 1);
  CChildFrame* child = frame->GetActiveChild();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetDocument().GetLayers().GetLayerCount(), 1);
  EXPECT_EQ(child->GetTitle(), QStringLiteral("Untitled"));
  EXPECT_FALSE(child->IsModified());
  // The snapshot file is there from the beginning, although Undo stays disabled until there is
  // something to take back.
  EXPECT_TRUE(child->GetView().GetController().GetUndoManager().IsSnapshotFileAvailable());
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdEditUndo));
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdZoomIn));
}

TEST_F(ZorbAppTest, AScriptFileBecomesANewDocumentDrawnWhereTheModelHasItsBoxes) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(BoxTexts(*child).contains(QStringLiteral("Ship it.")));
  EXPECT_TRUE(child->GetPathName().isEmpty());
  DviewBase& view = child->GetView();
  // Scrolled to the origin, the scaled rectangle of a box can be used directly as pixel positions
  // in the image.
  view.ScrollToPosition(Point(0, 0));
  const QImage image = view.RenderClientImage();
  const QRgb background = view.palette().color(QPalette::Base).rgb();
  Box* box = FindBox(*child, QStringLiteral("Receive order."));
  ASSERT_NE(box, nullptr);
  Rect r = box->GetRect();
  view.GetController().GetZoom().ScaleRect(r);
  int drawn = 0;
  // The loops are clamped to the image, so a box partly outside counts with its visible part, and
  // one wholly outside yields 0 and fails.
  for (int y = std::max(0, r.top); y < std::min(r.bottom, image.height()); ++y)
    for (int x = std::max(0, r.left); x < std::min(r.right, image.width()); ++x)
      drawn += image.pixel(x, y) != background;
  EXPECT_GT(drawn, 0);
}

// The boxes' places and sizes and every line's route, as text.
QString Geometry(DiagramModel& model) {
  // Two models give the same text only if boxes and lines agree in number, order and position,
  // which turns a comparison of layouts into one of strings.
  QString out;
  for (Box* box : model.GetBoxList()->GetBoxes())
    out += QStringLiteral("%1 %2 %3 %4\n")
               .arg(box->GetCenter().x)
               .arg(box->GetCenter().y)
               .arg(box->GetHalfSize().cx)
               .arg(box->GetHalfSize().cy);
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (ListElement* e = lines->GetFirst(); e; e = e->GetNext()) {
      for (const Point& p : static_cast<ConnectorLine*>(e)->GetPoints())
        out += QStringLiteral("%1,%2 ").arg(p.x).arg(p.y);
      out += u'\n';
    }
  }
  return out;
}

TEST_F(ZorbAppTest, AScriptOpensWithOneLayoutWhichASecondWouldNotChange) {
  int layouts = 0;
  // The destructor resets the runner even when an ASSERT leaves the test early; otherwise later
  // tests would call a lambda whose counter no longer exists.
  struct DefaultLayoutAfterwards {
    ~DefaultLayoutAfterwards() { ViewController::SetLayoutRunner(nullptr); }
  } restore;
  // The runner takes the place of the layout, so besides counting it has to do the work itself.
  // The model is bound first, a start box is set if there is one, and Prepare comes before Run.
  ViewController::SetLayoutRunner([&layouts](DiagramModel& model, Box* start) {
    ++layouts;
    LayoutEngine engine;
    engine.BindModel(&model);
    if (start) engine.SetStartBox(start);
    engine.Prepare();
    engine.Run();
  });
  const QString script = bench::MakeProcedureScript(300);
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("procedure.txt"), script.toUtf8()));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(layouts, 1);
  CZorbDoc& document = child->GetDocument();
  DiagramModel& model = *document.GetCurrentModel();
  EXPECT_GE(model.GetBoxList()->GetCount(), 300);
  // Goto lines have to be present, or the comparison of geometry would say nothing about their
  // routes.
  EXPECT_GT(model.GetGotoLines()->GetCount(), 0);
  ASSERT_NE(document.GetEditView(), nullptr);
  EXPECT_TRUE(document.GetEditView()->ReadScriptText().contains(QStringLiteral("[GOTO")));
  // What the open did before: the Editor's apply rebuilding and laying out
  // the diagram once more.
  const QString opened = Geometry(model);
  ViewController& controller = child->GetView().GetController();
  // Marking the model makes RefreshModel rebuild it although nothing has changed. The count of 2
  // proves that the second layout really ran before the geometries are compared.
  controller.SetNeedsRebuild();
  controller.RefreshModel();
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(Geometry(model), opened);
}

TEST_F(ZorbAppTest, ADocumentSavedOpensAgainIdentically) {
  CChildFrame* made = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(made, nullptr);
  const QString path = dir.filePath(QStringLiteral("order.vrd"));
  // A document made from a script has no path until it is saved. SaveAs gives it one, takes the
  // file name as title and clears the modified flag.
  ASSERT_TRUE(made->SaveAs(path));
  EXPECT_FALSE(made->IsModified());
  EXPECT_EQ(made->GetTitle(), QStringLiteral("order.vrd"));

  CChildFrame* opened = app.OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr) << notice.messages.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(BoxTexts(*opened), BoxTexts(*made));
  EXPECT_EQ(FindBox(*opened, QStringLiteral("Archive."))->GetRect(),
            FindBox(*made, QStringLiteral("Archive."))->GetRect());
  EXPECT_EQ(opened->GetDocument().GetCurrentModel()->GetScriptText(),
            made->GetDocument().GetCurrentModel()->GetScriptText());
  EXPECT_FALSE(opened->IsModified());
  // The document is open already under that name: it is brought forward,
  // not read a second time.
  EXPECT_EQ(opened, made);
  EXPECT_EQ(frame->GetChildFrames().size(), 1);
}

// Unreadable content and a missing file each add one message, so the count goes from 1 to 2. An
// unsupported extension only beeps. None of them leaves a window behind.
TEST_F(ZorbAppTest, RefusedFilesOpenNothingAndSayWhy) {
  EXPECT_EQ(app.OpenDocumentFile(Write(QStringLiteral("damaged.vrd"), "not a document at all")), nullptr);
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(app.OpenDocumentFile(dir.filePath(QStringLiteral("missing.vrd"))), nullptr);
  EXPECT_EQ(notice.messages.size(), 2);
  EXPECT_EQ(app.OpenDocumentFile(Write(QStringLiteral("picture.png"), "png")), nullptr);
  EXPECT_EQ(notice.beeps, 1);
  EXPECT_TRUE(frame->GetChildFrames().isEmpty());
}

// Mixed line ends still build a document; a zero byte makes the file no
// text, which is refused with a message instead of becoming a document.
TEST_F(ZorbAppTest, AScriptOfMixedLineEndsBuildsADocumentAndOneOfBinaryBytesIsRefused) {
  QByteArray bytes("Title\n\r\nOne.\rTwo.\r\n");
  // The first part is 19 bytes long, so with these 5000 the zero byte added later lies at offset
  // 5019, where a check of only the beginning of the file would miss it.
  bytes.append(QByteArray(5000, 'x'));
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("odd.txt"), bytes + "\r\nThree.\n"));
  ASSERT_NE(child, nullptr);
  const QString script = child->GetDocument().GetCurrentModel()->GetScriptText();
  EXPECT_TRUE(script.contains(QStringLiteral("Two."))) << script.left(200).toStdString();
  EXPECT_TRUE(script.contains(QStringLiteral("Three.")));

  const auto documents = app.GetDocumentFrames().size();
  // The length has to be passed, because the text starts with a zero byte and would otherwise be
  // taken as empty.
  bytes.append("\x00\xff\xfe\x80\r\nThree.\n", 14);
  // Cleared so that the single message expected below can only come from the refused file.
  notice.messages.clear();
  EXPECT_EQ(app.OpenDocumentFile(Write(QStringLiteral("binary.txt"), bytes)), nullptr);
  EXPECT_EQ(app.GetDocumentFrames().size(), documents);
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.at(0).contains(QStringLiteral("is not a text file")));
}

TEST_F(ZorbAppTest, ZoomInAndOutChangeThePercentAndTheScrollRangeAndKeepTheCentre) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  DviewBase& view = child->GetView();
  // Lets the window finish its pending layout, so that the client area and the total size are
  // measured in their settled state.
  QCoreApplication::processEvents();
  const int percent = view.GetController().GetZoom().GetPercent();
  const Size total = view.GetTotalSize();
  const Rect client = view.GetClientRect();
  Point before = client.CenterPoint();
  // Converts in place: the point now holds the diagram position under the middle of the window, to
  // be compared with the one after zooming.
  view.DeviceToDiagram(before);
  frame->RunCommand(kCmdZoomIn);
  EXPECT_EQ(view.GetController().GetZoom().GetPercent(), percent + 10);
  EXPECT_GT(view.GetTotalSize().cy, total.cy);
  EXPECT_GT(view.GetTotalSize().cx, total.cx);
  Point after = client.CenterPoint();
  view.DeviceToDiagram(after);
  // At the top edge the view cannot scroll far enough to hold the centre, so the check applies
  // only when it is scrolled down. The tolerance of 2 allows for rounding.
  if (view.verticalScrollBar()->value() > 0) {
    EXPECT_NEAR(after.y, before.y, 2);
  }
  frame->RunCommand(kCmdZoomOut);
  EXPECT_EQ(view.GetController().GetZoom().GetPercent(), percent);
  EXPECT_EQ(view.GetTotalSize(), total);
}

TEST_F(ZorbAppTest, ABoxDraggedWithTheMouseMovesAndEditUndoPutsItBack) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  // Cleared so that the modified flag checked after the drag is the drag's own doing.
  child->SetModifiedFlag(false);
  DviewBase& view = child->GetView();
  // At 100 percent and scrolled to the origin, diagram and device units coincide, so the box's
  // centre serves directly as the mouse position.
  view.GetController().GetZoom().SetPercent(100);
  view.GetController().UpdateViewExtent();
  view.ScrollToPosition(Point(0, 0));
  QCoreApplication::processEvents();
  Box* box = FindBox(*child, QStringLiteral("Archive."));
  ASSERT_NE(box, nullptr);
  const Rect before = box->GetRect();
  const QPoint from(before.CenterPoint().x, before.CenterPoint().y);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
  // The test clock stands still by itself; without this step the moves would carry the same tick
  // as the press.
  now += 100;
  QTest::mouseMove(view.viewport(), from + QPoint(3, 3));
  QTest::mouseMove(view.viewport(), from + QPoint(50, 20));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(50, 20));
  // Delivers messages posted during the drag before the result is read.
  QCoreApplication::sendPostedEvents();
  box = FindBox(*child, QStringLiteral("Archive."));
  EXPECT_NE(box->GetRect(), before);
  EXPECT_TRUE(child->IsModified());
  ASSERT_TRUE(frame->IsCommandEnabled(kCmdEditUndo));
  frame->RunCommand(kCmdEditUndo);
  box = FindBox(*child, QStringLiteral("Archive."));
  EXPECT_EQ(box->GetRect(), before);
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdEditRedo));
}

// A nudge with an arrow key changes no selection, so no selection message
// brings the menus up to date: the Undo item follows the nudge all the same
// once the event loop is back.
TEST_F(ZorbAppTest, TheUndoItemFollowsAKeyboardNudgeOnceTheEventLoopIsBack) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  DviewBase& view = child->GetView();
  Box* box = FindBox(*child, QStringLiteral("Archive."));
  ASSERT_NE(box, nullptr);
  view.GetController().GetSelection().SelectObject(box, 0);
  // Lets the menus catch up with the selection first, so that Undo is known to be disabled before
  // the nudge.
  QCoreApplication::processEvents();
  QAction* undo = frame->GetAction(kCmdEditUndo);
  ASSERT_NE(undo, nullptr);
  ASSERT_FALSE(undo->isEnabled());
  const Rect before = box->GetRect();
  QTest::keyPress(&view, Qt::Key_Right);
  QTest::keyRelease(&view, Qt::Key_Right);
  // Keeps the event loop running until the item is enabled, and gives up after Qt's default
  // timeout.
  EXPECT_TRUE(QTest::qWaitFor([undo] { return undo->isEnabled(); }));
  EXPECT_NE(FindBox(*child, QStringLiteral("Archive."))->GetRect(), before);
}

TEST_F(ZorbAppTest, ClosingAChangedDocumentAsksAndCancelKeepsItOpen) {
  frame->RunCommand(kCmdFileNew);
  CChildFrame* child = frame->GetActiveChild();
  // A new document starts unmodified, so the flag is set by hand to give the close a reason to
  // ask.
  child->SetModifiedFlag(true);
  answer = CChildFrame::kCancel;
  frame->RunCommand(kCmdFileClose);
  // Qt deletes a closed window through a DeferredDelete event, which a plain processEvents call
  // leaves waiting outside an event loop. It is sent explicitly so that the windows counted next
  // are the ones that remain.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(frame->GetChildFrames().size(), 1);

  // The program's own close asks too.
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(questions, 2);

  answer = CChildFrame::kDiscard;
  frame->RunCommand(kCmdFileClose);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(questions, 3);
  EXPECT_TRUE(frame->GetChildFrames().isEmpty());
}

TEST_F(ZorbAppTest, AFailedSaveIsShownAndKeepsTheOldFile) {
  frame->RunCommand(kCmdFileNew);
  CChildFrame* child = frame->GetActiveChild();
  child->SetModifiedFlag(true);
  // The folder does not exist, so the file cannot be created. The document has to stay modified,
  // because its changes are still unsaved.
  const QString path = dir.filePath(QStringLiteral("missing-folder/doc.vrd"));
  EXPECT_FALSE(child->SaveAs(path));
  EXPECT_TRUE(child->IsModified());
  EXPECT_FALSE(QFile::exists(path));
}

// A long generated procedure lays its head far across the page: the window
// opens on the head, not on an empty stretch of grid beside the title.
TEST_F(ZorbAppTest, ALongProcedureOpensShowingItsFirstBoxAtTheTopLeft) {
  const QString script = bench::MakeProcedureScript(1000);
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("procedure.txt"), script.toUtf8()));
  ASSERT_NE(child, nullptr);
  QCoreApplication::processEvents();
  DviewBase& view = child->GetView();
  Box* first = FindBox(*child, QStringLiteral("Step 0."));
  ASSERT_NE(first, nullptr);
  Rect r = first->GetRect();
  view.GetController().GetZoom().ScaleRect(r);
  const QSize client = view.viewport()->size();
  // The case this guards: the head beyond the first screen.
  ASSERT_GT(r.right, client.width());
  // The scroll maximum plus the window's width is the farthest pixel that can be shown, so the box
  // has to end within it to be reachable at all.
  EXPECT_LE(r.right, view.horizontalScrollBar()->maximum() + client.width());
  EXPECT_LE(r.bottom, view.verticalScrollBar()->maximum() + client.height());
  // The top of the diagram stays in sight.
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
  // Subtracting the scroll position turns the rectangle from page pixels into window pixels, as
  // needed for the checks and the image below.
  r.OffsetRect(-view.horizontalScrollBar()->value(), -view.verticalScrollBar()->value());
  EXPECT_GE(r.left, 0);
  EXPECT_LE(r.right, client.width() / 2);
  EXPECT_LE(r.bottom, client.height() / 2);
  const QImage image = view.RenderClientImage();
  const QRgb background = view.palette().color(QPalette::Base).rgb();
  int drawn = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) drawn += image.pixel(x, y) != background;
  // More than half of the box's pixels have to differ from the background; a few grid lines
  // crossing the place would not be enough.
  EXPECT_GT(drawn, (r.Width() * r.Height()) / 2);
}

}  // namespace
}  // namespace vorrel::test

namespace vorrel::test {

TEST_F(ZorbAppTest, TheMainWindowCarriesTheToolBarsTitledAndNumbered) {
  struct Bar {
    int resource;
    int controlId;
    const char* title;
  };
  // The bars are looked up by their resource number, while the control id and the title are what
  // each one is expected to carry.
  const Bar bars[] = {{105, 0xE800, "Standard"}, {174, 0x804A, "DrawingTools"},   {175, 0x804B, "DiagramTools"},
                      {209, 0x807F, "Objects"},  {197, 0x8075, "Layers"},         {225, 0x80B8, "Deployment Table"},
                      {266, 0x80F1, "Connect"},  {267, 0x80F6, "Box Information"}};
  for (const Bar& bar : bars) {
    QToolBar* toolBar = frame->GetToolBar(bar.resource);
    ASSERT_NE(toolBar, nullptr) << bar.resource;
    EXPECT_EQ(ControlIdOf(toolBar), bar.controlId) << bar.resource;
    EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(bar.title)) << bar.resource;
    EXPECT_TRUE(toolBar->isVisible()) << bar.resource;
  }
  // This bar is created along with the others but starts hidden, with its buttons in two rows.
  QToolBar* palette = frame->GetToolBar(269);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GetToolBarRows(palette), 2);
  EXPECT_FALSE(palette->isVisible());
  // The frame's own commands are the bars' buttons.
  EXPECT_EQ(FindToolBarButton(frame->GetToolBar(105), kCmdFileOpen), frame->GetAction(kCmdFileOpen));
}

TEST_F(ZorbAppTest, TheZoomBoxFollowsTheDocumentAndZoomsIt) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  QCoreApplication::processEvents();
  auto* standard = qobject_cast<FrameToolBar*>(frame->GetToolBar(105));
  ASSERT_NE(standard, nullptr);
  ZoomComboBox* zoom = standard->GetZoomBox();
  ASSERT_NE(zoom, nullptr);
  ViewController& controller = child->GetView().GetController();
  const int percent = controller.GetZoom().GetPercent();
  frame->RunCommand(kCmdZoomIn);
  // Handling one event can post another, so several passes are made before the box is read.
  for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
  EXPECT_EQ(zoom->GetCurrent(), percent + 10);
  EXPECT_EQ(zoom->currentText(), QStringLiteral("%1%").arg(percent + 10));
  // A percent chosen in the box reaches the document through the bar.
  zoom->setCurrentIndex(5);
  // Setting the index from code does not emit activated, which Qt reserves for a user's choice, so
  // the signal is sent by hand. Entry 5 stands for 150 percent.
  emit zoom->activated(5);
  for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
  EXPECT_EQ(controller.GetZoom().GetPercent(), 150);
}

// The zoom box's "Fit in Window" and Diagram > Fit in Window zoom alike,
// below 1 % where the pages are too large for 1 %, and show the whole page
// area from its start; the box then shows the percent the view has.
TEST_F(ZorbAppTest, TheZoomBoxFitInWindowZoomsAsTheDiagramMenuDoes) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  QCoreApplication::processEvents();
  auto* standard = qobject_cast<FrameToolBar*>(frame->GetToolBar(105));
  ASSERT_NE(standard, nullptr);
  ZoomComboBox* box = standard->GetZoomBox();
  ASSERT_NE(box, nullptr);
  DviewBase& view = child->GetView();
  ViewController& controller = view.GetController();
  PageGrid& grid = controller.GetModel()->GetPageGrid();
  QAction* fitCommand = frame->findChild<QAction*>(CommandObjectName(kDocCmdFitInWindow));
  ASSERT_NE(fitCommand, nullptr);
  ASSERT_TRUE(fitCommand->isEnabled());
  const auto settle = [] {
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
  };
  // The page area is made 1, 3 and 250 windows wide. The last needs about 1/250, or 0.4 percent,
  // and so covers the range below 1 percent.
  for (const int times : {1, 3, 250}) {
    SCOPED_TRACE(times);
    const QSize client = view.viewport()->size();
    grid.SetPageSize(client.width() * times, client.height());
    grid.SetColumnsRows(1, 1);
    controller.UpdateViewExtent();
    // Starting from 150 percent gives the fit something to change; the same start is set again
    // before the menu command, so that its result is its own.
    view.ZoomAroundCentre(150);
    box->setCurrentIndex(ZoomComboBox::kFitInWindowIndex);
    emit box->activated(ZoomComboBox::kFitInWindowIndex);
    settle();
    // A copy, because the controller's zoom is overwritten when the menu command is tried.
    const ViewZoom fromBox = controller.GetZoom();
    EXPECT_EQ(box->GetCurrent(), fromBox.GetPercent());
    view.ZoomAroundCentre(150);
    settle();
    fitCommand->trigger();
    settle();
    EXPECT_TRUE(controller.GetZoom().SameScale(fromBox));
    EXPECT_EQ(box->GetCurrent(), fromBox.GetPercent());
    // The whole page area in view, from its start.
    EXPECT_LE(fromBox.ToDevice(client.width() * times), view.viewport()->width());
    // Together with the check before, this holds the area between half and the full width of the
    // window: a fit that shrinks too far fails as well.
    EXPECT_GT(fromBox.ToDevice(client.width() * times), view.viewport()->width() / 2);
    EXPECT_EQ(view.GetScrollPosition(), Point());
  }
}

TEST_F(ZorbAppTest, TheViewCommandsReachTheActiveDocumentWindow) {
  CChildFrame* child = app.OpenDocumentFile(Write(QStringLiteral("order.txt"), kScriptFile));
  ASSERT_NE(child, nullptr);
  QAction* horizontal = frame->findChild<QAction*>(CommandObjectName(CChildFrame::kCmdHorizontal));
  ASSERT_NE(horizontal, nullptr);
  EXPECT_TRUE(horizontal->isEnabled());
  // Triggers the menu's own action rather than calling the window, so the path from the main frame
  // to the active document is tested too. Horizontal leads to the stacked arrangement and Vertical
  // to side by side.
  horizontal->trigger();
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kStacked);
  EXPECT_TRUE(horizontal->isChecked());
  frame->findChild<QAction*>(CommandObjectName(CChildFrame::kCmdVertical))->trigger();
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kSideBySide);
  EXPECT_FALSE(horizontal->isChecked());
  QAction* editor = frame->findChild<QAction*>(CommandObjectName(kCmdEditorView));
  ASSERT_NE(editor, nullptr);
  // The editor item is checked without having been triggered, so it reflects the state in which
  // the document opened.
  EXPECT_TRUE(editor->isChecked());
}

TEST_F(ZorbAppTest, UndoingAViewSwitchShowsTheViewBeforeAgain) {
  CChildFrame* child = app.OnFileNew();
  ASSERT_NE(child, nullptr);
  QAction* outline = frame->findChild<QAction*>(CommandObjectName(CChildFrame::kCmdOutlineView));
  ASSERT_NE(outline, nullptr);
  outline->trigger();
  outline->trigger();
  EXPECT_EQ(child->GetRightViewId(), child->GetOutlineViewId());
  EXPECT_TRUE(outline->isChecked());
  // After the two triggers the right pane shows the outline; a single undo has to bring back the
  // editor and take the check mark off the menu item.
  frame->RunCommand(kCmdEditUndo);
  EXPECT_EQ(child->GetRightViewId(), child->GetEditorViewId());
  EXPECT_FALSE(outline->isChecked());
}

}  // namespace vorrel::test
