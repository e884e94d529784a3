// The Box Properties window and the Text Editor as the program's main window
// reaches them: the Properties command from the built menu and from its
// tool-bar button, the selection following the clicks on the diagram, and a
// double click on a box.

#include "engine/document/document_commands.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/view/box_properties_dialog.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

constexpr int kPropertiesToolBar = 209;

class MainFrameBoxPropertiesTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameBoxPropertiesTest() : MainFrameToolWindowFixture(kBoxPropertiesWindow, RegisterBoxPropertiesWindow) {}

  QPoint ClientCentre(const Box& box) { return ClientPoint(box.GetRect().CenterPoint()); }
  void ClickBox(int n) {
    QTest::mouseClick(child->GetView().viewport(), Qt::LeftButton, {}, ClientCentre(*BoxNumber(n)));
    QCoreApplication::sendPostedEvents();
  }
  BoxPropertiesDialog* OpenWindow() { return OpenToolWindow<BoxPropertiesDialog>(); }
};

TEST_F(MainFrameBoxPropertiesTest, TheMenuAndTheToolBarButtonOpenTheWindowThatFollowsTheSelection) {
  QAction* action = frame.CommandAction(kDocCmdBoxProperties, true);
  ASSERT_NE(action, nullptr);
  // The command stands in a menu of the built menu bar.
  bool inMenu = false;
  for (QObject* holder : action->associatedObjects())
    if (qobject_cast<QMenu*>(holder)) inMenu = true;
  EXPECT_TRUE(inMenu);

  ClickBox(2);
  ASSERT_EQ(Controller().GetSelection().GetCurrentObject(), BoxNumber(2));
  frame.UpdateCommands();
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  BoxPropertiesDialog* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->GetCurrentObject(), BoxNumber(2));
  ClickBox(3);
  EXPECT_EQ(dlg->GetCurrentObject(), BoxNumber(3));
  WindowList::Global().Close(kBoxPropertiesWindow);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(OpenWindow(), nullptr);

  QToolBar* bar = frame.GetToolBar(kPropertiesToolBar);
  ASSERT_NE(bar, nullptr);
  QWidget* button = nullptr;
  for (QAction* a : bar->actions())
    if (a == action || a->data().toInt() == kDocCmdBoxProperties) button = bar->widgetForAction(a);
  ASSERT_NE(button, nullptr);
  ClickBox(1);
  frame.UpdateCommands();
  QTest::mouseClick(button, Qt::LeftButton);
  dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCurrentObject(), BoxNumber(1));
}

TEST_F(MainFrameBoxPropertiesTest, ADoubleClickOnABoxOpensTheTextEditorOnlyWhileTheEditorPaneShows) {
  // Answers the Text Editor, whenever it opens, with a new text and OK.
  int editors = 0;
  QString answer;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&editors, &answer] {
    auto* dialog = qobject_cast<TextEditorDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    ++editors;
    TEXT_EDITOR_CTRL* editor = dialog->GetEditor();
    editor->selectAll();
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(answer);
    editor->setTextCursor(cursor);
    dialog->GetOkButton()->click();
  });
  watcher.start();
  const auto answerEditor = [&answer](const QString& text) { answer = text; };
  QWidget* viewport = child->GetView().viewport();
  answerEditor(QStringLiteral("Renamed"));
  ClickBox(2);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, ClientCentre(*BoxNumber(2)));
  QTest::qWait(50);
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(BoxNumber(2)->GetText(), "Renamed.");
  // With the Editor shown the new text goes through the Editor's script,
  // whose step carries the same name.
  const QStringList steps = Controller().GetUndoManager().GetStepNames(0);
  ASSERT_FALSE(steps.isEmpty());
  EXPECT_EQ(steps.front(), "Type Text");

  // With the Outline in the right pane the Editor is hidden.
  child->OnFrameCommand(CChildFrame::kCmdOutlineView);
  QCoreApplication::sendPostedEvents();
  answerEditor(QStringLiteral("Not this"));
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, ClientCentre(*BoxNumber(3)));
  QTest::qWait(50);
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(BoxNumber(3)->GetText(), "Three.");
}

}  // namespace
}  // namespace vorrel
