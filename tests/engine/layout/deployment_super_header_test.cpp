// Super headers: standing alone, added to a side of a table or of another
// super header, following, resizing through the parent, turning, deleting,
// and the walks over long chains of them.

#include "engine/model/deployment_part_codes.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_beep.h"

#include "lane_offsets.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorrel {
namespace {

using test::Offsets;

// Tests start from an empty model. A super header goes on the side of the table's active header
// cell, so the steps have a fixed order: make the table and select it, pick a cell by a point
// inside it, then ask the list for the super header. AddTable and AddOnSide cover those steps.
class SuperHeaders : public ::testing::Test {
 protected:
  SuperHeaders() {
    // The handler holds a pointer to this fixture, so the destructor has to put the old handler
    // back; a later beep would otherwise reach a fixture that is gone.
    m_oldBeep = SetBeepHandler([this](unsigned) { ++beeps; });
  }
  ~SuperHeaders() override { SetBeepHandler(m_oldBeep); }

  // Layout 1: table (50, 70, 535, 411), lanes (99, 119, 486, 362).
  DeploymentTable* AddTable() {
    // The lanes are 387 wide and 243 high, which gives three columns of 129 and three rows of 81.
    // With bands of 49 on all four sides the outer rectangle follows: 99 - 49 is 50, and 486 + 49
    // is 535.
    DeploymentTable* table = tables.AddTable(1, 3, 3);
    table->SetSelected(1);
    return table;
  }
  DeploymentTable* AddOnSide(DeploymentTable* table, Point cell) {
    table->SelectPartAt(cell.x, cell.y, 0);
    return tables.AddSuperHeaderFor(table);
  }

  DiagramModel model;
  // Bound to the list that the model owns, so it has to be declared after the model.
  DeploymentTableList& tables = *model.GetDeploymentTables();
  int beeps = 0;

 private:
  std::function<void(unsigned)> m_oldBeep;
};

// Nothing but the header band is left of such a table. Three cells of 129 reach from 50 to 437 and
// two of 81 from 70 to 232, while the lanes rectangle shrinks to a line on the band's lower or
// right edge.
TEST_F(SuperHeaders, StandAloneOfBothKinds) {
  DeploymentTable* horizontal = tables.AddSuperHeader(3, 3);
  EXPECT_TRUE(horizontal->IsSuperHeader());
  EXPECT_EQ(horizontal->GetTableRect(), Rect(50, 70, 437, 119));
  EXPECT_EQ(horizontal->GetLanesRect(), Rect(50, 119, 437, 119));
  EXPECT_EQ(Offsets(horizontal->GetColumnHeaders()), (std::vector<int>{129, 258, 387}));
  DeploymentTable* vertical = tables.AddSuperHeader(6, 2);
  EXPECT_EQ(vertical->GetTableRect(), Rect(50, 70, 99, 232));
  EXPECT_EQ(vertical->GetLanesRect(), Rect(99, 70, 99, 232));
  EXPECT_EQ(vertical->GetParentTable(), nullptr);
  EXPECT_TRUE(vertical->CanAddSuperHeader());
}

// A super header spans the lanes and not the outer rectangle, so the top one runs from 99 to 486.
// It sits on the table's outer edge with a thickness of 49: 70 - 49 is 21 above, 411 + 49 is 460
// below.
TEST_F(SuperHeaders, AddSuperheadFromACellOfEachSide) {
  struct Case {
    Point cell;
    int side;
    Rect table;
    std::vector<int> offsets;
  };
  const Case cases[] = {
      {{300, 90}, 3, {99, 21, 486, 70}, {129, 258, 387}},
      {{300, 400}, 5, {99, 411, 486, 460}, {129, 258, 387}},
      {{60, 200}, 6, {1, 119, 50, 362}, {81, 162, 243}},
      {{500, 200}, 8, {535, 119, 584, 362}, {81, 162, 243}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    // Each round begins with an empty list, so the side under test is still free.
    tables.RemoveAll();
    DeploymentTable* table = AddTable();
    EXPECT_FALSE(table->CanAddSuperHeader()) << "no active header yet";
    DeploymentTable* super = AddOnSide(table, c.cell);
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->GetSide(), c.side);
    EXPECT_TRUE(super->IsSynchronized());
    EXPECT_EQ(super->GetParentTable(), table);
    EXPECT_EQ(table->GetSuperHeaders(), std::vector<DeploymentTable*>{super});
    EXPECT_EQ(super->GetTableRect(), c.table);
    const bool horizontal = c.side == 3 || c.side == 5;
    EXPECT_EQ(Offsets(horizontal ? super->GetColumnHeaders() : super->GetRowHeaders()), c.offsets);
    EXPECT_FALSE(table->CanAddSuperHeader()) << "that side has one";
    // Moves the active cell to a side without a super header: the bottom band when the top was
    // used, otherwise the top band. The refusal above holds for one side, not for the whole table.
    table->SelectPartAt(c.side == 3 ? 300 : 120, c.side == 3 ? 400 : 90, 0);
    EXPECT_TRUE(table->CanAddSuperHeader());
  }
}

TEST_F(SuperHeaders, AddSuperheadOnASuperHeaderStacksOnItsSide) {
  DeploymentTable* table = AddTable();
  DeploymentTable* first = AddOnSide(table, {300, 400});
  EXPECT_TRUE(first->CanAddSuperHeader());
  DeploymentTable* second = tables.AddSuperHeaderFor(first);
  EXPECT_FALSE(first->CanAddSuperHeader());
  EXPECT_EQ(second->GetSide(), 5) << "a super header passes its own side on";
  EXPECT_EQ(second->GetParentTable(), first);
  // Starts at 460, where the first one ends, and keeps the same width, so stacked headers grow
  // outwards from the table.
  EXPECT_EQ(second->GetTableRect(), Rect(99, 460, 486, 509));
  EXPECT_EQ(tables.AddSuperHeaderFor(nullptr), nullptr);
  table->SetSelected(0);
  EXPECT_EQ(tables.AddSuperHeaderFor(table), nullptr) << "without an active header nothing is added";
}

TEST_F(SuperHeaders, FollowTheParentOnMoveResizeAndBoundaries) {
  DeploymentTable* table = AddTable();
  DeploymentTable* top = AddOnSide(table, {300, 90});
  DeploymentTable* left = AddOnSide(table, {60, 200});
  table->MoveBy(10, 20, 0);
  EXPECT_EQ(top->GetTableRect(), Rect(109, 41, 496, 90));
  EXPECT_EQ(left->GetTableRect(), Rect(11, 139, 60, 382));
  // Dragging a super header drags its table.
  top->MoveBy(-10, -20, 0);
  EXPECT_EQ(table->GetTableRect(), Rect(50, 70, 535, 411));
  EXPECT_EQ(top->GetTableRect(), Rect(99, 21, 486, 70));
  // The right grip of the table: the super header takes the new width.
  table->ResizeByHandle({-30, 0}, 3);
  EXPECT_EQ(top->GetTableRect().right, 516);
  EXPECT_EQ(Offsets(top->GetColumnHeaders()), Offsets(table->GetColumnHeaders()));
  // Its boundary and its outer grips are the parent's.
  top->ResizeByHandle({-10, 0}, 300);
  EXPECT_EQ(Offsets(table->GetColumnHeaders())[0], 149);
  EXPECT_EQ(Offsets(top->GetColumnHeaders())[0], 149);
  top->ResizeByHandle({-10, 0}, 3);
  EXPECT_EQ(table->GetTableRect().right, 575);
  EXPECT_EQ(top->GetTableRect().right, 526);
  EXPECT_EQ(beeps, 0);
  // Corners and the edge that meets the table are refused.
  const Rect before = top->GetTableRect();
  for (int code : {0, 2, 4, 6, 5}) top->ResizeByHandle({5, 5}, code);
  // One beep for each of the five codes. The check for zero beeps before them makes sure that the
  // count belongs to these calls alone.
  EXPECT_EQ(beeps, 5);
  EXPECT_EQ(top->GetTableRect(), before);
  // Its own outer edge is its own.
  top->ResizeByHandle({0, -10}, 1);
  EXPECT_EQ(top->GetTableRect(), Rect(before.left, before.top - 10, before.right, before.bottom));
  // Unsynchronized, it keeps its own boundaries.
  top->SetSynchronized(false);
  top->ResizeByHandle({-10, 0}, 301);
  EXPECT_NE(Offsets(top->GetColumnHeaders())[1], Offsets(table->GetColumnHeaders())[1]);
}

TEST_F(SuperHeaders, MatchBoundariesWithFewerAndMoreCells) {
  DeploymentHeaderList parent;
  parent.CreateLanes(2, 100);  // 100, 200
  DeploymentHeaderList own;
  own.CreateLanes(3, 50);  // 50, 100, 150
  own.MatchBoundaries(parent);
  // The first boundary is the parent's; the other two cells share the
  // parent's second column as they shared 50 to 150.
  EXPECT_EQ(Offsets(own), (std::vector<int>{100, 150, 200}));

  DeploymentHeaderList few;
  few.CreateLanes(2, 30);
  DeploymentHeaderList many;
  many.CreateLanes(4, 25);  // 25, 50, 75, 100
  // With fewer cells than the parent, the last cell takes all that remains: the first boundary is
  // copied as 25, and the second cell runs on to 100 across the parent's boundaries at 50 and 75.
  few.MatchBoundaries(many);
  EXPECT_EQ(Offsets(few), (std::vector<int>{25, 100}));
  DeploymentHeaderList same;
  same.CreateLanes(4, 10);
  same.MatchBoundaries(many);
  EXPECT_EQ(Offsets(same), Offsets(many));
}

// Clockwise, side 3 becomes 8; counter-clockwise, 8 becomes 3, 3 becomes 6 and 6 becomes 5. A
// super header that turns upright also changes from its column headers to its row headers, and the
// stacked one must turn along with the one that carries it.
TEST_F(SuperHeaders, RotatingATableTurnsItsSuperHeadersToTheirNewSides) {
  DeploymentTable* table = AddTable();
  DeploymentTable* top = AddOnSide(table, {300, 90});
  DeploymentTable* stacked = tables.AddSuperHeaderFor(top);
  table->Rotate(1);
  EXPECT_EQ(top->GetSide(), 8);
  EXPECT_EQ(stacked->GetSide(), 8);
  EXPECT_TRUE(top->GetRowHeaders().GetFirstBandShown());
  EXPECT_FALSE(top->GetColumnHeaders().GetFirstBandShown());
  const Rect t = table->GetTableRect();
  EXPECT_EQ(top->GetTableRect().left, t.right);
  EXPECT_EQ(top->GetTableRect().top, table->GetLanesRect().top);
  EXPECT_EQ(top->GetTableRect().Height(), table->GetLanesRect().Height());
  EXPECT_EQ(stacked->GetTableRect().left, top->GetTableRect().right);
  table->Rotate(-1);
  EXPECT_EQ(top->GetSide(), 3);
  EXPECT_EQ(top->GetTableRect().bottom, table->GetTableRect().top);
  // The side map of a counter-clockwise turn.
  DeploymentTable* left = AddOnSide(table, {60, 200});
  table->Rotate(-1);
  EXPECT_EQ(left->GetSide(), 5);
  EXPECT_EQ(top->GetSide(), 6);
}

TEST_F(SuperHeaders, DeletingOneHandsItsSuperHeadersToItsParent) {
  DeploymentTable* table = AddTable();
  DeploymentTable* first = AddOnSide(table, {300, 400});
  DeploymentTable* second = tables.AddSuperHeaderFor(first);
  // PrepareDelete comes before delete. Afterwards the second super header hangs from the table
  // itself and moves up from 460 to 411, closing the gap.
  first->PrepareDelete();
  delete first;
  EXPECT_EQ(second->GetParentTable(), table);
  EXPECT_EQ(table->GetSuperHeaders(), std::vector<DeploymentTable*>{second});
  EXPECT_EQ(second->GetTableRect().top, table->GetTableRect().bottom);
}

TEST_F(SuperHeaders, LongChainsFollowTurnAndDeleteWithoutRecursion) {
  // As deep as a hostile file could stack them.
  DeploymentTable* table = AddTable();
  DeploymentTable* parent = AddOnSide(table, {300, 90});
  // Each link is another 49 up, so the last top lies at 21 - 5000 * 49. One call frame for each
  // link would make the stack grow with the chain.
  for (int i = 0; i < 5000; ++i) parent = tables.AddSuperHeaderFor(parent);
  const Rect last = parent->GetTableRect();
  table->MoveBy(5, 0, 0);
  EXPECT_EQ(parent->GetTableRect().left, last.left + 5);
  parent->MoveBy(-5, 0, 0);
  EXPECT_EQ(table->GetTableRect().left, 50);
  table->Rotate(1);
  EXPECT_EQ(parent->GetSide(), 8);
  // From here on no values are compared; the resize, the invalidation and the deletion only have
  // to get through the whole chain.
  parent->ResizeByHandle({0, -3}, 5);
  table->Invalidate(nullptr);
  table->PrepareDelete();
  tables.RemoveAll();
}

}  // namespace
}  // namespace vorrel
