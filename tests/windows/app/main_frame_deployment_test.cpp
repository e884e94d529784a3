// The deployment-table property commands as the main window's Diagram menu
// runs them: "Row/Col..." on the selected header and "Table..." on the
// selected table, each opening its dialog and applying on OK.

#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/view/undo_manager.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/view/deployment_hdr_properties_dlg.h"
#include "windows/view/deployment_hdr_style_dlg.h"
#include "windows/view/deployment_properties_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Drives two property commands through the real menu actions and checks when each is enabled,
// which dialog it opens and what it leaves behind. One table carries the whole scenario: a header
// is selected and changed with OK, then deselected so that the table's own dialog can be opened
// and cancelled. Each dialog is answered by a zero timer queued before the action is triggered,
// and the results are read once the trigger returns. The undo count taken before the first dialog
// serves both halves.
constexpr CommandId kRowColCommand = 32957;
constexpr CommandId kTableCommand = 32958;
// No tool window belongs to these commands.
constexpr int kNoToolWindow = 0;

class MainFrameDeploymentTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameDeploymentTest() : MainFrameToolWindowFixture(kNoToolWindow, [](WindowList&) {}) {}

  static bool InMenu(QAction* action) {
    for (QObject* holder : action->associatedObjects())
      if (qobject_cast<QMenu*>(holder)) return true;
    return false;
  }
};

TEST_F(MainFrameDeploymentTest, RowColAndTableItemsOpenTheirDialogsOnTheSelection) {
  DeploymentTable* table = Controller().GetModel()->GetDeploymentTables()->AddTable(1, 3, 3);
  // Both header lists are cleared first, so the disabled state checked below comes from having no
  // header selected, whatever AddTable leaves selected.
  table->GetColumnHeaders().ClearSelection();
  table->GetRowHeaders().ClearSelection();
  Controller().GetSelection().SelectObject(table, 0);
  QAction* rowCol = frame.CommandAction(kRowColCommand, false);
  QAction* tableItem = frame.CommandAction(kTableCommand, false);
  ASSERT_TRUE(rowCol && tableItem);
  EXPECT_TRUE(InMenu(rowCol));
  EXPECT_TRUE(InMenu(tableItem));
  EXPECT_FALSE(frame.IsCommandEnabled(kRowColCommand)) << "no header is selected";
  EXPECT_TRUE(frame.IsCommandEnabled(kTableCommand));

  DeploymentHeader* header = table->GetRowHeaders().GetHeaderAt(2);
  header->SetSelected(1);
  ASSERT_TRUE(frame.IsCommandEnabled(kRowColCommand));
  const int steps = Controller().GetUndoManager().GetUndoCount();
  bool gridLinesOn = false;
  // The timer must be queued before trigger(), which does not return until the dialog closes; the
  // lambda runs inside the dialog's own event loop. Capturing by reference works because the
  // locals outlive that loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<DEPLOYMENT_HDR_PROPERTIES_DLG*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    gridLinesOn = !dialog->AreGridLinesDisabled();
    static_cast<QAbstractButton*>(dialog->GetStylePage().GetControl(DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio))->click();
    dialog->accept();
  });
  frame.UpdateCommands();
  rowCol->trigger();
  EXPECT_TRUE(gridLinesOn);
  EXPECT_EQ(header->GetVerticalText(), 1);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);

  header->SetSelected(0);
  bool tableDialog = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<DEPLOYMENT_PROPERTIES_DLG*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Comparing addresses shows that the dialog edits this very table and not a copy.
    tableDialog = &dialog->GetTable() == table;
    dialog->reject();
  });
  frame.UpdateCommands();
  tableItem->trigger();
  EXPECT_TRUE(tableDialog);
  // Cancelling adds no step, so the count still holds just the header change.
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
}

}  // namespace
}  // namespace vorrel
