// The Box Information window as the program's main window reaches it: the
// Diagram menu's Box Information submenu, a click on a box's notes marker,
// the Insert URL command and the box context menu's submenu; an applied
// note goes into the saved document.

#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/dialogs/attachments_page.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/dialogs/notes_page.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/editable_grid.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Opens the Box Information window by several routes and checks the page and the box it shows,
// then follows a note through Apply, save and reopen. ClickBox turns a box's number into a
// viewport point and clicks there to select the box; a command is triggered next, and Window
// fetches the dialog. The window follows the selection, so the click has to come before the
// command.
class MainFrameBoxInfoTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameBoxInfoTest() : MainFrameToolWindowFixture(kBoxInformationWindow, RegisterBoxInformationWindow) {}

  void ClickAt(QPoint point) {
    QWidget* viewport = child->GetView().viewport();
    // The simulated click only sends events to the viewport, so the real cursor is moved there too
    // for code that asks for the cursor's position.
    QCursor::setPos(viewport->mapToGlobal(point));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
  }
  void ClickBox(int n) { ClickAt(ClientPoint(BoxNumber(n)->GetRect().CenterPoint())); }
  BoxInfoDialog* Window() { return OpenToolWindow<BoxInfoDialog>(); }
  void CloseWindow() {
    WindowList::Global().Close(kBoxInformationWindow);
    // The closed dialog is destroyed by a deferred delete, which is run here so that the next
    // Window() cannot find the old dialog.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(MainFrameBoxInfoTest, TheMenuTheNotesMarkerAndInsertUrlOpenTheWindowAtTheirPage) {
  QAction* notes = frame.CommandAction(kDocCmdNotes, true);
  ASSERT_NE(notes, nullptr);
  bool inMenu = false;
  // An action can sit in menus and tool bars at once, so one QMenu among its holders is enough.
  for (QObject* holder : notes->associatedObjects())
    if (qobject_cast<QMenu*>(holder)) inMenu = true;
  EXPECT_TRUE(inMenu);
  ClickBox(2);
  frame.UpdateCommands();
  ASSERT_TRUE(notes->isEnabled());
  notes->trigger();
  BoxInfoDialog* dlg = Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetPage(), BoxInfoDialog::kNotesPage);
  EXPECT_EQ(dlg->GetBox(), BoxNumber(2));
  CloseWindow();

  // A box with notes shows its marker; a click on it opens the window.
  BoxNumber(3)->SetNotes(QStringLiteral("Ring first"));
  // The notes were set straight on the box, so the view is painted at once, without waiting for
  // the event loop, before the marker's rectangle is read and clicked.
  child->GetView().viewport()->repaint();
  const Rect marker = BoxNumber(3)->GetMarkerRect(kNotesMarker);
  ClickAt(ClientPoint(marker.CenterPoint()));
  dlg = Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetPage(), BoxInfoDialog::kNotesPage);
  EXPECT_EQ(dlg->GetBox(), BoxNumber(3));
  EXPECT_EQ(dlg->GetNotesPage().GetEditor()->toPlainText(), "Ring first");

  QAction* url = frame.CommandAction(static_cast<CommandId>(AttachmentsPage::kAttachUrlCommand), true);
  ASSERT_NE(url, nullptr);
  frame.UpdateCommands();
  // The window from the marker click is still open on the notes page, so this shows the command
  // turning an open window to another page.
  url->trigger();
  dlg = Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetPage(), BoxInfoDialog::kAttachmentPage);
  ASSERT_EQ(dlg->GetAttachmentsPage().GetList()->rowCount(), 1);
  EXPECT_EQ(dlg->GetAttachmentsPage().GetList()->GetCellText(0, 0), "HTTP://");
}

TEST_F(MainFrameBoxInfoTest, TheBoxContextMenuReachesEachPage) {
  ClickBox(1);
  auto* view = dynamic_cast<DiagramView*>(&child->GetView());
  ASSERT_NE(view, nullptr);
  // The menu is built but not shown, and its actions are triggered directly. The submenu found
  // below belongs to it, so the menu has to live until the loop ends.
  const std::unique_ptr<QMenu> menu = view->BuildContextMenu();
  ASSERT_NE(menu, nullptr);
  QMenu* info = nullptr;
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == "Box Information") info = action->menu();
  ASSERT_NE(info, nullptr);
  // Listed in the submenu's order, so entry i must lead to pages[i]; the size check keeps the
  // indexes 0 to 3 valid.
  const int pages[] = {BoxInfoDialog::kNotesPage, BoxInfoDialog::kDataPage, BoxInfoDialog::kAttachmentPage,
                       BoxInfoDialog::kProcessInformationPage};
  ASSERT_EQ(info->actions().size(), 4);
  for (int i = 0; i < 4; ++i) {
    info->actions()[i]->trigger();
    // The window is not closed between passes, so after the first one each entry has to switch the
    // page of a window already open.
    BoxInfoDialog* dlg = Window();
    ASSERT_NE(dlg, nullptr) << i;
    EXPECT_EQ(dlg->GetPage(), pages[i]);
    EXPECT_EQ(dlg->GetBox(), BoxNumber(1));
  }
}

TEST_F(MainFrameBoxInfoTest, AnAppliedNoteIsInTheSavedAndReopenedDocument) {
  ClickBox(2);
  frame.UpdateCommands();
  frame.CommandAction(kDocCmdNotes, true)->trigger();
  BoxInfoDialog* dlg = Window();
  ASSERT_NE(dlg, nullptr);
  dlg->GetNotesPage().GetEditor()->setPlainText(QStringLiteral("Count the pallets"));
  // Events posted by the edit are delivered before Apply is clicked, because click() does nothing
  // on a button that is still disabled.
  QCoreApplication::sendPostedEvents();
  dlg->GetButton(BoxInfoDialog::kApplyButton)->click();
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(BoxNumber(2)->GetNotes(), "Count the pallets");
  EXPECT_TRUE(child->GetDocument().IsModified());

  // Declared before the reopened document and so destroyed after it; the folder and the saved file
  // go when the test ends.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("noted.vrd"));
  ASSERT_TRUE(child->GetDocument().OnSaveDocument(path));
  CZorbDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(path));
  const std::vector<Box*> boxes = reopened.GetCurrentModel()->GetBoxList()->GetBoxes();
  ASSERT_GE(boxes.size(), 2u);
  // The vector counts from zero and BoxNumber from one, so boxes[1] is the box edited as number 2.
  // The plain and the formatted notes are checked apart, since one could come back without the
  // other.
  EXPECT_EQ(boxes[1]->GetNotes(), "Count the pallets");
  EXPECT_FALSE(boxes[1]->GetFormattedNotes().IsEmpty());
}

}  // namespace
}  // namespace vorrel
