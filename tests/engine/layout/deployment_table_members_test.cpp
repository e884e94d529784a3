// Member boxes of deployment tables: associating, following them after a
// layout, Adjust Table, Select Boxes and Center Boxes, and moves.

#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "layout_fixture.h"

#include "lane_offsets.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class DeploymentTableMembers : public test::LayoutFixture {
 protected:
  // Refers into the base fixture's model, which is built before this member, so tables added here
  // belong to the diagram under test.
  DeploymentTableList& tables = *model.GetDeploymentTables();

  // A table with top and left bands: lanes (99, 119, 486, 362), columns of
  // 129 and rows of 81.
  DeploymentTable* AddTable() { return tables.AddTable(0, 3, 3); }
  // A box placed by hand.
  Box* Place(Box* parent, Point centre, Size half = {20, 10}) {
    // The size is given in halves: {20, 10} at (200, 60) spans x 180 to 220 and y 50 to 70.
    Box* box = Add(parent, half);
    box->SetCenter(centre);
    return box;
  }
  Rect SubtreeRect(Box* head) { return head->GetSubtreeRect(); }
};

using test::Offsets;

// The margin is 23 on both sides. The subtree starts 10 left of the lanes and 5 above them, so
// associating has to shift it by 33 and 28. The layout afterwards shows that the new place is kept
// and that the table does not move instead.
TEST_F(DeploymentTableMembers, AssociatingMovesTheSubtreeInsideTheLanesByTheMargins) {
  Box* head = Fan(0, 2);
  Layout();
  const Rect before = SubtreeRect(head);
  DeploymentTable* table = AddTable();
  // The lanes start 10 right of the subtree and 5 below its top.
  table->MoveBy(before.left + 10 - 99, before.top + 5 - 119, 0);
  const Rect lanes = table->GetLanesRect();
  ASSERT_TRUE(tables.FindTableContaining(head));
  EXPECT_EQ(tables.GetCurrent(), table);
  EXPECT_TRUE(tables.AssociateBox(head));
  EXPECT_TRUE(table->ContainsMember(head));
  Layout();
  const Rect after = SubtreeRect(head);
  EXPECT_EQ(after.left, lanes.left + 23);
  EXPECT_EQ(after.top, lanes.top + 23);
  EXPECT_EQ(table->GetLanesRect().left, lanes.left) << "the members fit, so the table keeps its place";
}

// Both tables start with their lanes' top at 119, below the box's bottom at 70. Moving them up by
// 118 and 60 puts the tops at 1 and 59, so both lanes reach the box. One RemoveBox then has to
// clear both memberships.
TEST_F(DeploymentTableMembers, ABoxTouchingTwoTablesBelongsToBothAndLeavesBoth) {
  Box* head = Place(nullptr, {200, 60});
  DeploymentTable* first = AddTable();
  DeploymentTable* second = AddTable();
  second->MoveBy(0, -118, 0);
  EXPECT_FALSE(first->LanesIntersect(head));
  first->MoveBy(0, -60, 0);
  EXPECT_TRUE(tables.AssociateBox(head));
  EXPECT_TRUE(first->ContainsMember(head));
  EXPECT_TRUE(second->ContainsMember(head));
  EXPECT_TRUE(tables.ContainsBox(head));
  tables.RemoveBox(head);
  EXPECT_FALSE(first->ContainsMember(head) || second->ContainsMember(head));
  Box* elsewhere = Place(nullptr, {2000, 2000});
  EXPECT_FALSE(tables.AssociateBox(elsewhere));
  EXPECT_FALSE(tables.FindTableContaining(elsewhere));
}

// The head at (20, 20) lies outside the lanes and is passed over. Of the two inside, the earlier
// one is taken, and one call adds no more than that.
TEST_F(DeploymentTableMembers, AddingWithoutABoxTakesTheFirstHeadInTheLanes) {
  Place(nullptr, {20, 20});
  Box* inside = Place(nullptr, {300, 300});
  Place(nullptr, {310, 310});
  DeploymentTable* table = AddTable();
  table->AddMember();
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>{inside});
  EXPECT_EQ(inside->GetCenter(), Point(300, 300)) << "already inside: it does not move";
}

// a and b stand next to each other ahead of c in the member list, so a removal that skipped the
// entry after an erased one would leave b behind.
TEST_F(DeploymentTableMembers, MembersThatStopBeingHeadBoxesAreDroppedAfterTheNextLayout) {
  Box* c = Fan(0, 1);
  Box* a = Fan(0, 1);
  Box* b = Fan(0, 1);
  Layout();
  DeploymentTable* table = AddTable();
  for (Box* box : {a, b, c}) table->AppendMember(box);
  // a and b are hung under c's child, as a drag onto another box does.
  Box* under = c->GetFirstChild();
  for (Box* box : {a, b}) {
    box->DetachFromParent();
    under->AddChild(box);
  }
  Layout();
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>{c});
}

TEST_F(DeploymentTableMembers, FittingGrowsTheLastColumnByTheOverhangAndNeverShrinks) {
  DeploymentTable* table = AddTable();
  // A box 40 beyond the lanes' right edge; the members rectangle keeps half
  // the layer's GOTO-line distances (13 and 13) around it: the last column
  // grows by 40 + 6 + 1.
  const Size room{6, 6};
  ASSERT_EQ(model.GetGotoLineDistance(), Size(13, 13));
  Box* box = Place(nullptr, {486 + 40 - 20, 200});
  table->AppendMember(box);
  const Rect table0 = table->GetTableRect();
  table->FitMembers();
  const int grown = 47;
  EXPECT_EQ(Offsets(table->GetColumnHeaders()), (std::vector<int>{129, 258, 387 + grown}));
  EXPECT_EQ(table->GetTableRect(), Rect(table0.left, table0.top, table0.right + grown, table0.bottom));
  // Left of and above the lanes: the first lanes widen, the boundaries stay.
  box->SetCenter({99 - 30, 119 - 30});
  table->FitMembers();
  const Rect lanes = table->GetLanesRect();
  EXPECT_EQ(lanes.left, 99 - 30 - 20 - room.cx - 1);
  EXPECT_EQ(lanes.top, 119 - 30 - 10 - room.cy - 1);
  EXPECT_EQ(table->GetTableRect().left, lanes.left - 49);
  // The box's left edge is 49 and its top 79, so the lanes now start at 49 - 6 - 1 = 42 and 79 - 6
  // - 1 = 72. Offsets count from there: the first column becomes 186 and the first row 128, which
  // keeps their boundaries at x 228 and y 200.
  EXPECT_EQ(Offsets(table->GetColumnHeaders())[0], 129 + 99 - lanes.left);
  EXPECT_EQ(Offsets(table->GetRowHeaders())[0], 81 + 119 - lanes.top);
  const Rect grownRect = table->GetTableRect();
  // Back well inside the lanes, the box needs less room, yet the grown table has to stay.
  box->SetCenter({300, 250});
  table->FitMembers();
  EXPECT_EQ(table->GetTableRect(), grownRect);
}

TEST_F(DeploymentTableMembers, AdjustTableFitsEqualLanesAroundTheMembers) {
  DeploymentTable* table = AddTable();
  // Members rectangle (200, 300)-(500, 400): the box grown by half the
  // GOTO-line distances.
  const Size room{model.GetGotoLineDistance().cx / 2, model.GetGotoLineDistance().cy / 2};
  table->AppendMember(Place(nullptr, {350, 350}, {150 - room.cx, 50 - room.cy}));
  table->FitToDiagram();
  // The members rectangle widened by the margin of 23 on each side. The lanes are 346 by 146,
  // divided by three and rounded down to 115 and 48; the last column and row take the remainder,
  // 116 and 50. The bands keep their 49.
  EXPECT_EQ(table->GetLanesRect(), Rect(177, 277, 523, 423));
  EXPECT_EQ(table->GetTableRect(), Rect(128, 228, 523, 423));
  EXPECT_EQ(Offsets(table->GetColumnHeaders()), (std::vector<int>{115, 230, 346}));
  EXPECT_EQ(Offsets(table->GetRowHeaders()), (std::vector<int>{48, 96, 146}));
  DeploymentTable* empty = AddTable();
  empty->FitToDiagram();
  EXPECT_EQ(empty->GetLanesRect(), Rect(99, 119, 486, 362));
}

TEST_F(DeploymentTableMembers, SelectAndCenterTheMembersOfAColumnAndOfARow) {
  DeploymentTable* table = AddTable();
  table->SetSelected(1);
  // Column 0 spans x 99 to 228, row 1 y 200 to 281.
  Box* a = Place(nullptr, {150, 150});
  Box* b = Place(a, {160, 235});
  Box* across = Place(a, {230, 150});
  Box* outsider = Place(nullptr, {120, 300});
  table->AppendMember(a);
  table->SelectPartAt(120, 90, 0);
  // Both a and b are selected although the result is 1, so it is no count of boxes. The box across
  // sticks out past x 228, and outsider fits the column but belongs to no member's subtree.
  EXPECT_EQ(table->SelectLaneBoxes(), 1);
  EXPECT_TRUE(a->IsSelected() && b->IsSelected());
  EXPECT_FALSE(across->IsSelected() || outsider->IsSelected());

  // The union of a and b, x 130 to 180, centred on the column's 163.
  EXPECT_EQ(table->CenterLaneBoxes(), 1);
  EXPECT_EQ(a->GetCenter(), Point(158, 150));
  EXPECT_EQ(b->GetCenter(), Point(168, 235));
  EXPECT_EQ(across->GetCenter(), Point(230, 150));
  EXPECT_EQ(outsider->GetCenter(), Point(120, 300));

  // A row header centres vertically only: b goes from y 235 to 240, the middle of 200 to 281, and
  // keeps its x.
  table->SelectPartAt(60, 220, 0);
  EXPECT_EQ(table->CenterLaneBoxes(), 1);
  EXPECT_EQ(b->GetCenter(), Point(168, 240));
  EXPECT_EQ(a->GetCenter(), Point(158, 150));
  // The outsider does lie in this row, but it is no member, so there is nothing to centre.
  table->SelectPartAt(60, 300, 0);
  EXPECT_EQ(table->CenterLaneBoxes(), 0) << "no member lies in the last row";
}

TEST_F(DeploymentTableMembers, MovingATableMovesItsMembersSubtrees) {
  Box* head = Fan(0, 2);
  Layout();
  DeploymentTable* table = AddTable();
  const Rect subtree = SubtreeRect(head);
  // Puts the subtree exactly at the margins before it becomes a member, so this move shifts the
  // table alone and the shift measured below comes from the second MoveBy.
  table->MoveBy(subtree.left - 23 - 99, subtree.top - 23 - 119, 0);
  table->AppendMember(head);
  const Rect lanes = table->GetLanesRect();
  table->MoveBy(40, 30, 0);
  EXPECT_EQ(table->GetLanesRect(), Rect(lanes.left + 40, lanes.top + 30, lanes.right + 40, lanes.bottom + 30));
  Layout();
  EXPECT_EQ(SubtreeRect(head), Rect(subtree.left + 40, subtree.top + 30, subtree.right + 40, subtree.bottom + 30));
}

// The first layout after associating may still move boxes and grow the table, so the reference
// values are taken after it.
TEST_F(DeploymentTableMembers, ASecondLayoutOfTheSameDiagramChangesNothing) {
  Box* first = Fan(0, 3);
  Box* second = Fan(0, 2);
  Layout();
  DeploymentTable* table = AddTable();
  table->MoveBy(SubtreeRect(first).left + 10 - 99, SubtreeRect(first).top - 119, 0);
  tables.AssociateBox(first);
  tables.AssociateBox(second);
  Layout();
  const Rect members = table->GetMembersRect();
  Rect inside;
  // The intersection equals the members rectangle just when that rectangle lies wholly within the
  // lanes.
  inside.IntersectRect(members, table->GetLanesRect());
  EXPECT_EQ(inside, members) << "the table holds its members";
  const Rect tableRect = table->GetTableRect();
  const std::vector<Point> centres = Centres();
  Layout();
  EXPECT_EQ(table->GetTableRect(), tableRect);
  EXPECT_EQ(Centres(), centres);
}

}  // namespace
}  // namespace vorrel
