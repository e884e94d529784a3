// The Editor's commands as the main window reaches them: the menu items and
// keys go to the Editor of the active document window.

#include "engine/model/diagram_model.h"
#include "engine/view/view_controller.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/script/edit_view.h"
#include "windows/script/editor_command_ids.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(MainFrameEditor, TheEditorsCommandsReachTheActiveEditor) {
  CursorTable::Global().Load();
  CMainFrame frame;
  frame.show();
  auto* child = new CChildFrame;
  frame.AddChildFrame(child);
  child->OnInitialUpdate();
  QCoreApplication::sendPostedEvents();
  EditView* editor = frame.GetActiveEditor();
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  child->GetView().GetController().SetActiveWindow(editor);
  ASSERT_EQ(frame.GetFocusedEditor(), editor);

  // Show Outline carries the Editor's check mark (enabled while no edit is pending).
  frame.UpdateCommands();
  EXPECT_TRUE(frame.GetAction(kCmdToggleShowOutline)->isChecked());
  frame.RunCommand(kCmdToggleShowOutline);
  EXPECT_FALSE(editor->IsShowOutline());
  EXPECT_FALSE(frame.GetAction(kCmdToggleShowOutline)->isChecked());
  // Bold from its key's command, on the first word of the text.
  QTextCursor cursor(editor->document());
  cursor.setPosition(0);
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
  frame.UpdateCommands();
  ASSERT_TRUE(frame.IsCommandEnabled(kCmdEditorBold));
  frame.GetAction(kCmdEditorBold)->trigger();
  cursor.setPosition(1);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
  // Copy goes to the Editor while it is the pane in use.
  EXPECT_TRUE(frame.IsCommandEnabled(kCmdEditorCopy));
  // The Tools menu holds Spelling, and the Fonts bar exists.
  bool tools = false;
  for (QAction* action : frame.menuBar()->actions())
    if (action->menu() && action->menu()->objectName() == "toolsMenu") tools = true;
  EXPECT_TRUE(tools);
  EXPECT_NE(frame.GetToolBar(33170), nullptr);
}

}  // namespace
}  // namespace vorrel
