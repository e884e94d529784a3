// The diagram view's deployment-table commands.

#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_fixture.h"

namespace vorrel::test {
namespace {

// Tests here compare undo counts before and after a command and choose headers directly, without
// mouse input.
class TableCommandTest : public ViewFixture {
 protected:
  DeploymentTableList& Tables() { return *Model().GetDeploymentTables(); }
  // A table of three columns and three rows whose lanes start just above
  // and left of the box, so that the box lies in the first lane each way.
  DeploymentTable* AddTableAround(Box* box) {
    DeploymentTable* table = Tables().AddTable(0, 3, 3);
    const Rect lanes = table->GetLanesRect();
    const Rect r = box->GetRect();
    // Shifts the table so that its lanes start 10 units left of and above the box. With the box at
    // 200 and the lanes at 50, the move is 200 - 10 - 50 = 140, which puts the lanes at 190.
    table->MoveBy(r.left - 10 - lanes.left, r.top - 10 - lanes.top, 0);
    return table;
  }
  // Selects the table and leaves exactly one header selected, or none when header is null. Both
  // header lists are cleared first, because a column left selected from an earlier call would
  // compete with a row chosen now.
  void MakeCurrent(DeploymentTable* table, DeploymentHeader* header) {
    Controller().GetSelection().SelectObject(table, 0);
    table->GetColumnHeaders().ClearSelection();
    table->GetRowHeaders().ClearSelection();
    if (header) header->SetSelected(1);
  }
  // Compare this with a count taken earlier in the same test; building the document may have
  // recorded steps of its own.
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }
  // The column whose lane holds the box, made the table's selected header.
  int SelectColumnOf(DeploymentTable* table, Box* box) {
    // Tries the columns in turn, since the active lane follows the selected header. The column
    // found is still selected on return, and callers rely on that. With no match the last column
    // stays selected and the result is -1.
    for (int i = 0; i < table->GetColumnHeaders().GetHeaderCount(); ++i) {
      MakeCurrent(table, table->GetColumnHeaders().GetHeaderAt(i));
      if (table->GetActiveLaneRect().PtInRect(box->GetRect().CenterPoint())) return i;
    }
    return -1;
  }
};

TEST_F(TableCommandTest, HeaderCommandsAreOfferedByThePlaceOfTheSelectedHeader) {
  DeploymentTable* table = Tables().AddTable(0, 3, 3);
  DeploymentHeaderList& columns = table->GetColumnHeaders();
  DeploymentHeaderList& rows = table->GetRowHeaders();
  struct Case {
    // Null stands for a current table with no header selected.
    DeploymentHeader* header;
    bool before;
    bool merge;
    bool column;
    bool row;
  };
  // Inserting before is offered at the first header only, and merging wherever a next header
  // exists, so the last one has neither. The column and row commands follow the list the header
  // belongs to, not its place in it.
  for (const Case& c :
       {Case{columns.GetHeaderAt(0), true, true, true, false}, Case{columns.GetHeaderAt(1), false, true, true, false},
        Case{columns.GetHeaderAt(2), false, false, true, false}, Case{rows.GetHeaderAt(0), true, true, false, true},
        Case{rows.GetHeaderAt(2), false, false, false, true}, Case{nullptr, false, false, false, false}}) {
    MakeCurrent(table, c.header);
    // A label for failure messages: columns are 0 to 2, rows 10 to 12, and -1 means no header. A
    // failure marked 12 is about the last row.
    const int at = c.header ? c.header->GetOwner() == &columns ? columns.IndexOfHeader(c.header)
                                                               : 10 + rows.IndexOfHeader(c.header)
                            : -1;
    EXPECT_EQ(view.IsCommandEnabled(kCmdInsertHeaderBefore), c.before) << at;
    EXPECT_EQ(view.IsCommandEnabled(kCmdMergeWithNext), c.merge) << at;
    EXPECT_EQ(view.IsCommandEnabled(kCmdInsertTableColumn), c.column) << at;
    EXPECT_EQ(view.IsCommandEnabled(kCmdDeleteTableColumn), c.column) << at;
    EXPECT_EQ(view.IsCommandEnabled(kCmdInsertTableRow), c.row) << at;
    EXPECT_EQ(view.IsCommandEnabled(kCmdDeleteTableRow), c.row) << at;
    // Insert Header works after the selected header: without one it would do
    // nothing, so it shows disabled.
    EXPECT_EQ(view.IsCommandEnabled(kCmdInsertHeader), c.header != nullptr) << at;
  }
  // Without a table current nothing of the table's own is offered.
  Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
  // Nor are the commands that would only record an empty undo step.
  for (CommandId id : {kCmdInsertHeaderBefore, kCmdMergeWithNext, kCmdFitTableToDiagram, kCmdRotateClockwise,
                       kCmdCenterLaneBoxes, kCmdSelectLaneBoxes, kCmdSyncSuperHeader, kCmdAddSuperHeader,
                       kCmdInsertHeader, kCmdRemoveHeader, kCmdSplitHeader, kCmdUnifyColumns, kCmdUnifyRows,
                       kCmdRotateCounterClockwise, kCmdReverseColumns, kCmdReverseRows, kCmdEqualizeSuperHeader,
                       kCmdReverseSuperHeader})
    EXPECT_FALSE(view.IsCommandEnabled(id)) << id;
}

TEST_F(TableCommandTest, InsertingAColumnRecordsAStepAndAddsALane) {
  DeploymentTable* table = Tables().AddTable(0, 3, 3);
  // The column commands need a selected column header, so one is chosen before the command runs.
  MakeCurrent(table, table->GetColumnHeaders().GetHeaderAt(1));
  const int steps = Steps();
  ASSERT_TRUE(view.RunCommand(kCmdInsertTableColumn));
  EXPECT_EQ(table->GetColumnHeaders().GetHeaderCount(), 4);
  EXPECT_EQ(Steps(), steps + 1);
  // The undo returns the kind of step it took back, which shows that the step on top was the
  // table's.
  ASSERT_EQ(Controller().UndoRedo(nullptr, 0), kUndoChangeTableProperty);
  // The table is fetched from the list again and the earlier pointer is not used, as an undo may
  // put another object in its place.
  EXPECT_EQ(static_cast<DeploymentTable*>(Tables().GetFirst())->GetColumnHeaders().GetHeaderCount(), 3);
}

TEST_F(TableCommandTest, RotatingSeveralTablesIsOneStepAndOneLayout) {
  DeploymentTable* first = Tables().AddTable(0, 2, 3);
  DeploymentTable* second = Tables().AddTable(0, 2, 3);
  second->MoveBy(0, 600, 0);
  Controller().GetSelection().SelectObject(first, 0);
  // The shift flag adds the second table to the selection; without it the first would be dropped
  // and only one table rotated.
  Controller().GetSelection().SelectObject(second, DviewBase::kShiftFlag);
  int layouts = 0;
  // Counts layout runs in place of doing them.
  ViewController::SetLayoutRunner([&layouts](DiagramModel&, Box*) { ++layouts; });
  const int steps = Steps();
  ASSERT_TRUE(view.RunCommand(kCmdRotateClockwise));
  // Delivers posted events now, so that a layout the command put off is counted before the runner
  // is taken away.
  QCoreApplication::sendPostedEvents();
  ViewController::SetLayoutRunner({});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(layouts, 1);
}

TEST_F(TableCommandTest, CenterBoxesOnAnEmptyLaneLeavesNoStep) {
  Box* box = FindBox(QStringLiteral("One."));
  DeploymentTable* table = AddTableAround(box);
  // Lying inside a lane is not enough: the box has to be associated before the lane counts it as
  // its own.
  ASSERT_TRUE(Tables().AssociateBox(box));
  const int column = SelectColumnOf(table, box);
  ASSERT_GE(column, 0);
  // Another column is empty.
  MakeCurrent(table, table->GetColumnHeaders().GetHeaderAt(column == 2 ? 0 : 2));
  // The command is offered for an empty lane as well; that nothing happened shows only in its
  // result and in the undo count.
  ASSERT_TRUE(view.IsCommandEnabled(kCmdCenterLaneBoxes));
  const int steps = Steps();
  // Called directly, not through RunCommand, to see the result: 0 for the empty lane, 1 once the
  // lane with the box is selected.
  EXPECT_EQ(view.OnCenterLaneBoxes(), 0);
  EXPECT_EQ(Steps(), steps);
  MakeCurrent(table, table->GetColumnHeaders().GetHeaderAt(column));
  EXPECT_EQ(view.OnCenterLaneBoxes(), 1);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(TableCommandTest, SelectBoxesSelectsTheBoxesOfTheLane) {
  Box* box = FindBox(QStringLiteral("One."));
  DeploymentTable* table = AddTableAround(box);
  ASSERT_TRUE(Tables().AssociateBox(box));
  // Also leaves the box's column selected, which is the lane the command works on.
  ASSERT_GE(SelectColumnOf(table, box), 0);
  ASSERT_TRUE(view.RunCommand(kCmdSelectLaneBoxes));
  // The box has taken the table's place as the current object.
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
}

TEST_F(TableCommandTest, AssociateHierarchyToggles) {
  Box* box = FindBox(QStringLiteral("One."));
  ASSERT_TRUE(box->IsTopLevel());
  Controller().GetSelection().SelectObject(box, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdAssociateHierarchy));  // no tables
  DeploymentTable* table = AddTableAround(box);
  // Selected once more, so that the command is asked about the box whatever adding the table did
  // to the selection.
  Controller().GetSelection().SelectObject(box, 0);
  ASSERT_TRUE(view.IsCommandEnabled(kCmdAssociateHierarchy));
  // The box already lies in the table's first lane but is not yet a member, so the command shows
  // unchecked.
  EXPECT_EQ(view.GetCommandCheck(kCmdAssociateHierarchy), 0);

  const int steps = Steps();
  ASSERT_TRUE(view.RunCommand(kCmdAssociateHierarchy));
  EXPECT_TRUE(table->ContainsMember(box));
  EXPECT_EQ(view.GetCommandCheck(kCmdAssociateHierarchy), 1);
  // Associating the box must not select the table along with it.
  EXPECT_FALSE(table->IsSelected());
  ASSERT_TRUE(view.RunCommand(kCmdAssociateHierarchy));
  EXPECT_FALSE(table->ContainsMember(box));
  EXPECT_EQ(view.GetCommandCheck(kCmdAssociateHierarchy), 0);
  // Associating and taking it back are two separate steps; the second does not cancel the first in
  // the undo list.
  EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(TableCommandTest, SuperHeadersAreAddedAndSynchronizedByToggle) {
  DeploymentTable* table = Tables().AddTable(0, 3, 3);
  MakeCurrent(table, table->GetColumnHeaders().GetHeaderAt(0));
  ASSERT_TRUE(view.IsCommandEnabled(kCmdAddSuperHeader));
  // A super header is a table in the same list, so adding one raises the object count by one and
  // puts it last, where it is picked up below.
  const int count = Tables().CountObjects();
  ASSERT_TRUE(view.RunCommand(kCmdAddSuperHeader));
  ASSERT_EQ(Tables().CountObjects(), count + 1);
  auto* superHeader = static_cast<DeploymentTable*>(Tables().GetLast());
  ASSERT_TRUE(superHeader->IsSuperHeader());
  Controller().GetSelection().SelectObject(superHeader, 0);
  ASSERT_TRUE(view.IsCommandEnabled(kCmdSyncSuperHeader));
  // The starting state is read, not assumed. The check is 0 or 1, so 1 - synced is the opposite
  // state.
  const int synced = view.GetCommandCheck(kCmdSyncSuperHeader);
  view.RunCommand(kCmdSyncSuperHeader);
  EXPECT_EQ(view.GetCommandCheck(kCmdSyncSuperHeader), 1 - synced);
  // Rotation is offered for ordinary tables but not for a super header.
  EXPECT_FALSE(view.IsCommandEnabled(kCmdRotateClockwise));
}

}  // namespace
}  // namespace vorrel::test
