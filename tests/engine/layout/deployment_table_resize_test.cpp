// Resizing a table by grips, band edges, lanes edges and lane boundaries.

#include "engine/model/deployment_part_codes.h"
#include "engine/model/deployment_table.h"
#include "engine/platform/recording_dc.h"

#include "lane_offsets.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::Offsets;

// One drag on a default table of three by three lanes and the state expected after it. The two
// rectangles and the lane offsets are checked separately because a drag may move the table, the
// lanes, both or just one boundary.
struct ResizeCase {
  const char* name;
  int layout;
  int code;
  // The lanes' own edges take the opposite sign to the table's: +100 on the lanes' right edge
  // heads from 486 to 586 and stops at 525, 10 inside 535, while +100 on the right band edge heads
  // from 535 to 435 and stops at 496.
  Point delta;
  // Ctrl gives the whole change to the lane beside the grip, unless that leaves it too narrow.
  // Dragging the left grip by 110 would cut the first column from 129 to 19, so the columns are
  // scaled instead: 129 * 277 / 387 gives 92.
  int keys;
  Rect table;
  Rect lanes;
  // Lane ends counted from the lanes' left edge, not widths, so the last one equals the lanes'
  // width. When that left edge moves, the offsets shift the other way to hold the boundaries in
  // place: 99 to 199 turns 129 into 29.
  std::vector<int> columns;
  std::vector<int> rows;
};

// Layout 0: table (50, 70, 486, 362), lanes (99, 119, 486, 362); layout 1
// adds 49 at the right and bottom. Columns 129, 258, 387; rows 81, 162, 243.
// The delta moves a top or left edge by +d, a bottom or right edge by -d.
const ResizeCase kCases[] = {
    {"right grip scales every column",
     0,
     3,
     {-30, 0},
     0,
     {50, 70, 516, 362},
     {99, 119, 516, 362},
     {139, 278, 417},
     {81, 162, 243}},
    {"right grip with Ctrl widens the last column",
     0,
     3,
     {-30, 0},
     DeploymentTableBase::kCtrlKey,
     {50, 70, 516, 362},
     {99, 119, 516, 362},
     {129, 258, 417},
     {81, 162, 243}},
    {"left grip with Ctrl narrows the first column",
     0,
     7,
     {30, 0},
     DeploymentTableBase::kCtrlKey,
     {80, 70, 486, 362},
     {129, 119, 486, 362},
     {99, 228, 357},
     {81, 162, 243}},
    {"left grip with Ctrl keeps a first column over 23",
     0,
     7,
     {110, 0},
     DeploymentTableBase::kCtrlKey,
     {160, 70, 486, 362},
     {209, 119, 486, 362},
     {92, 185, 277},
     {81, 162, 243}},
    {"left grip scales", 0, 7, {30, 0}, 0, {80, 70, 486, 362}, {129, 119, 486, 362}, {119, 238, 357}, {81, 162, 243}},
    {"bottom grip with Ctrl lengthens the last row",
     0,
     5,
     {0, -19},
     DeploymentTableBase::kCtrlKey,
     {50, 70, 486, 381},
     {99, 119, 486, 381},
     {129, 258, 387},
     {81, 162, 262}},
    {"a far drag stops at the bands plus 24 a column",
     0,
     3,
     {1000, 0},
     0,
     {50, 70, 171, 362},
     {99, 119, 171, 362},
     {24, 48, 72},
     {81, 162, 243}},
    {"and at 24 a row", 0, 5, {0, 1000}, 0, {50, 70, 486, 191}, {99, 119, 486, 191}, {129, 258, 387}, {24, 48, 72}},
    {"top band edge",
     0,
     kTopBandEdge,
     {0, -20},
     0,
     {50, 50, 486, 362},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
    {"top band edge stays 10 above the lanes",
     0,
     kTopBandEdge,
     {0, 100},
     0,
     {50, 109, 486, 362},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
    {"right band edge stays 10 right of the lanes",
     1,
     kRightBandEdge,
     {100, 0},
     0,
     {50, 70, 496, 411},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
    {"left band edge",
     0,
     kLeftBandEdge,
     {-10, 0},
     0,
     {40, 70, 486, 362},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
    {"bottom band edge",
     1,
     kBottomBandEdge,
     {0, -10},
     0,
     {50, 70, 535, 421},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
    {"lanes top stays 10 below the table top",
     0,
     kLanesTopEdge,
     {0, 200},
     0,
     {50, 70, 486, 362},
     {99, 80, 486, 362},
     {129, 258, 387},
     {120, 201, 282}},
    {"lanes top stays 10 above the first row's end",
     0,
     kLanesTopEdge,
     {0, -100},
     0,
     {50, 70, 486, 362},
     {99, 190, 486, 362},
     {129, 258, 387},
     {10, 91, 172}},
    {"lanes left",
     0,
     kLanesLeftEdge,
     {-100, 0},
     0,
     {50, 70, 486, 362},
     {199, 119, 486, 362},
     {29, 158, 287},
     {81, 162, 243}},
    {"lanes right stays 10 inside the table",
     1,
     kLanesRightEdge,
     {100, 0},
     0,
     {50, 70, 535, 411},
     {99, 119, 525, 362},
     {129, 258, 426},
     {81, 162, 243}},
    {"lanes right stays 10 past the last boundary",
     1,
     kLanesRightEdge,
     {-300, 0},
     0,
     {50, 70, 535, 411},
     {99, 119, 367, 362},
     {129, 258, 268},
     {81, 162, 243}},
    {"lanes bottom stays 10 past the last boundary",
     1,
     kLanesBottomEdge,
     {0, -300},
     0,
     {50, 70, 535, 411},
     {99, 119, 486, 291},
     {129, 258, 387},
     {81, 162, 172}},
    {"column boundary stops 10 before the next",
     0,
     300,
     {-200, 0},
     0,
     {50, 70, 486, 362},
     {99, 119, 486, 362},
     {248, 258, 387},
     {81, 162, 243}},
    {"column boundary stops 10 after the previous",
     0,
     301,
     {200, 0},
     0,
     {50, 70, 486, 362},
     {99, 119, 486, 362},
     {129, 139, 387},
     {81, 162, 243}},
    {"row boundary", 0, 401, {0, -10}, 0, {50, 70, 486, 362}, {99, 119, 486, 362}, {129, 258, 387}, {81, 172, 243}},
    {"the last column has no boundary to move",
     0,
     302,
     {-10, 0},
     0,
     {50, 70, 486, 362},
     {99, 119, 486, 362},
     {129, 258, 387},
     {81, 162, 243}},
};

TEST(DeploymentTableResize, GripsEdgesAndBoundariesWithinTheirLimits) {
  for (const ResizeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new table for each case, since the drag changes it in place and the expected numbers count
    // from the default position.
    DeploymentTable table;
    // The layout decides on which sides the bands lie, so it is set before the lanes are built.
    table.SetHeaderLayout(c.layout);
    table.BuildDefaultLanes();
    table.GetPartTrackRect(c.code);
    table.ResizeByHandle(c.delta, c.code, c.keys);
    EXPECT_EQ(table.GetTableRect(), c.table);
    EXPECT_EQ(table.GetLanesRect(), c.lanes);
    EXPECT_EQ(Offsets(table.GetColumnHeaders()), c.columns);
    EXPECT_EQ(Offsets(table.GetRowHeaders()), c.rows);
    EXPECT_EQ(table.GetRect(), c.table);
    EXPECT_EQ(table.GetTrackedEdge(), 0);
    // Must hold even for code 302, which moves nothing.
    EXPECT_TRUE(table.IsTextLayoutPending());
  }
}

// With its single band the table has lanes of no thickness: a zero-height rectangle on the bottom
// edge when horizontal, a zero-width one on the right edge when vertical. Moving that edge must
// carry the lanes along.
TEST(DeploymentTableResize, ASuperHeaderKeepsItsLanesOnItsInnerEdge) {
  DeploymentTable horizontal(1, 3);
  horizontal.SetHeaderLayout(3);
  horizontal.SetSuperHeader(true);
  horizontal.BuildDefaultLanes();
  horizontal.ResizeByHandle({0, -20}, 5);
  EXPECT_EQ(horizontal.GetTableRect(), Rect(50, 70, 437, 139));
  EXPECT_EQ(horizontal.GetLanesRect(), Rect(50, 139, 437, 139));
  // Starts from the result of the first drag: the right edge goes from 437 to 450, so the last
  // column ends at 450 - 50 = 400.
  horizontal.ResizeByHandle({-13, 0}, 3);
  EXPECT_EQ(horizontal.GetLanesRect(), Rect(50, 139, 450, 139));
  EXPECT_EQ(Offsets(horizontal.GetColumnHeaders()).back(), 400);

  DeploymentTable vertical(3, 1);
  vertical.SetHeaderLayout(6);
  vertical.SetSuperHeader(true);
  vertical.BuildDefaultLanes();
  EXPECT_EQ(vertical.GetTableRect(), Rect(50, 70, 99, 313));
  vertical.ResizeByHandle({-11, 0}, 3);
  EXPECT_EQ(vertical.GetLanesRect(), Rect(110, 70, 110, 313));
}

TEST(DeploymentTableResize, DamagedLanesResizeWithoutDividingByZero) {
  // Lanes of zero size, a last offset of 0 and offsets out of order, as a
  // damaged file may hold them.
  DeploymentTable table;
  table.SetHeaderLayout(1);
  table.BuildDefaultLanes();
  // Column offsets become 300, 0, 0, which is out of order with a last offset of 0.
  int k = 0;
  for (DeploymentHeader* h = table.GetColumnHeaders().GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
    h->SetLaneOffset(k++ == 0 ? 300 : 0);
  for (DeploymentHeader* h = table.GetRowHeaders().GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
    h->SetLaneOffset(0);
  table.SetLanesRect(Rect(99, 119, 99, 119));
  table.SetSelected(1);
  // The table is shared by all codes, so each drag works on what the earlier ones left. There are
  // no expectations in the loop: getting through it is the test.
  for (int code : {0, 3, 5, 7, 201, 203, 211, 213, 215, 217, 300, 301, 400, 401}) {
    SCOPED_TRACE(code);
    table.HitTestHandle(120, 140);
    table.GetPartTrackRect(code);
    table.GetPartCursor(code);
    table.ResizeByHandle({7, 7}, code, DeploymentTableBase::kCtrlKey);
    table.ResizeByHandle({-7, -7}, code);
  }
  RecordingDC dc;
  table.Draw(&dc);
  table.RotateLanes(1);
  table.Draw(&dc);
  table.EqualizeHeaders(0);
  // Scaling must end at the requested width whatever offsets came before.
  table.GetColumnHeaders().ScaleTo(50);
  EXPECT_EQ(Offsets(table.GetColumnHeaders()).back(), 50);
}

}  // namespace
}  // namespace vorrel
