// Geometry of the bands, the parts a selected table reports under the
// mouse, their cursors and feedback, and header clicks.

#include "engine/model/cursor_table_data.h"
#include "engine/model/deployment_part_codes.h"
#include "engine/model/deployment_table.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// A new 3 x 3 table: table (50, 70, 486, 362), lanes (99, 119, 486, 362)
// for layout 0, columns of 129 and rows of 81.
std::unique_ptr<DeploymentTable> MakeTable(int layout = 0, bool selected = true) {
  auto table = std::make_unique<DeploymentTable>();
  table->SetHeaderLayout(layout);
  table->BuildDefaultLanes();
  table->SetSelected(selected ? 1 : 0);
  return table;
}

TEST(DeploymentTableGeometry, SwitchingBandsMovesTheTableEdgesByTheirThickness) {
  auto table = MakeTable(1);
  const Rect lanes = table->GetLanesRect();
  table->SetBands(false, false, false, false);
  EXPECT_EQ(table->GetTableRect(), lanes);
  table->SetBands(true, true, true, true);
  EXPECT_EQ(table->GetTableRect(), Rect(lanes.left - 47, lanes.top - 47, lanes.right + 49, lanes.bottom + 49));
  EXPECT_EQ(table->GetLanesRect(), lanes);
  EXPECT_EQ(table->GetRect(), table->GetTableRect());
  // Only the side that changes moves: the first build's 49 stays on the left.
  auto fresh = MakeTable(0);
  fresh->SetBands(true, false, false, false);
  EXPECT_EQ(fresh->GetTableRect(), Rect(50, 119, 486, 362));
  fresh->SetBands(true, true, false, false);
  EXPECT_EQ(fresh->GetTableRect().top, 119 - 47);
}

TEST(DeploymentTableGeometry, CellsOfBothBandsOfColumnsAndRows) {
  auto table = MakeTable(1);
  const Rect lanes = table->GetLanesRect();
  const Rect t = table->GetTableRect();
  const HeaderCells column = table->GetColumnHeaders().GetColumnCells(129, 258, lanes, t);
  EXPECT_EQ(column.first, Rect(228, 70, 357, 119));
  EXPECT_EQ(column.second, Rect(228, 362, 357, 411));
  const HeaderCells row = table->GetRowHeaders().GetRowCells(81, 162, lanes, t);
  EXPECT_EQ(row.first, Rect(50, 200, 99, 281));
  EXPECT_EQ(row.second, Rect(486, 200, 535, 281));
  // A band that is not shown has no cell.
  auto plain = MakeTable(3);
  EXPECT_TRUE(plain->GetColumnHeaders().GetColumnCells(0, 129, lanes, t).second.IsRectEmpty());
  EXPECT_TRUE(plain->GetRowHeaders().GetRowCells(0, 81, lanes, t).first.IsRectEmpty());
}

TEST(DeploymentTableParts, HitTestsEdgesAndBoundariesByTheBandsShown) {
  struct Case {
    int layout;
    Point p;
    int code;
  };
  const Case cases[] = {
      // Layout 0: top and left bands; lanes (99, 119, 486, 362).
      {0, {200, 71}, kTopBandEdge},
      {0, {51, 200}, kLeftBandEdge},
      {0, {200, 120}, kLanesTopEdge},
      {0, {200, 116}, kLanesTopEdge},
      {0, {200, 122}, 8},  // the strip's bottom limit is outside
      {0, {100, 200}, kLanesLeftEdge},
      {0, {228, 200}, 300},
      {0, {230, 200}, 300},
      {0, {357, 90}, 301},
      {0, {485, 250}, 8},  // the last column has no boundary
      {0, {300, 200}, 400},
      {0, {300, 281}, 401},
      {0, {300, 300}, 8},
      {0, {300, 361}, 8},  // no bottom band: the bottom is no part
      // Layout 1: all four bands.
      {1, {200, 409}, kBottomBandEdge},
      {1, {533, 200}, kRightBandEdge},
      {1, {200, 362}, kLanesBottomEdge},
      {1, {486, 200}, kLanesRightEdge},
      // Layout 5: the bottom band only; no rows shown, so no row boundaries.
      {5, {200, 361}, kBottomBandEdge},
      {5, {200, 313}, kLanesBottomEdge},
      {5, {200, 151}, 8},
      {5, {179, 200}, 300},
      // Layout 9: no bands; only the inside.
      {9, {179, 200}, 8},
      {9, {51, 71}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at " << c.p.x << "," << c.p.y);
    auto table = MakeTable(c.layout);
    EXPECT_EQ(table->HitTestHandle(c.p.x, c.p.y), c.code);
  }
}

TEST(DeploymentTableParts, GripsAnUnselectedTableAndASuperHeader) {
  auto table = MakeTable(1);
  for (int grip = 0; grip < RectObject::kGripCount; ++grip) {
    const Point p = table->GetGripRect(grip).CenterPoint();
    EXPECT_EQ(table->HitTestHandle(p.x, p.y), grip) << grip;
  }
  auto unselected = MakeTable(1, false);
  for (const Point p : {Point(200, 71), Point(300, 200), Point(228, 200), unselected->GetGripRect(0).CenterPoint()})
    EXPECT_EQ(unselected->HitTestHandle(p.x, p.y), RectObject::kNoHandle);

  // A horizontal super header: (50, 70, 437, 119), lanes on its bottom edge.
  DeploymentTable super(1, 3);
  super.SetHeaderLayout(3);
  super.SetSuperHeader(true);
  super.BuildDefaultLanes();
  super.SetSelected(1);
  EXPECT_EQ(super.GetLanesRect(), Rect(50, 119, 437, 119));
  EXPECT_EQ(super.HitTestHandle(200, 71), 8) << "its top edge meets its table";
  EXPECT_EQ(super.HitTestHandle(200, 117), 8);
  EXPECT_EQ(super.HitTestHandle(179, 90), 300);
  EXPECT_EQ(super.HitTestHandle(308, 90), 301);
}

TEST(DeploymentTableParts, CursorsAndFeedbackOfEachKindOfPart) {
  auto table = MakeTable(1);
  const Rect t = table->GetTableRect();
  struct Case {
    int code;
    int cursor;
    Rect track;
    int edge;
  };
  const Case cases[] = {
      {3, kArrowCursor, t, 0},
      {kTopBandEdge, kLaneBorderCursor1, {50, 70, 535, 119}, 1},
      {kBottomBandEdge, kLaneBorderCursor1, {50, 362, 535, 411}, 5},
      {kLeftBandEdge, kLaneBorderCursor2, {50, 70, 99, 411}, 7},
      {kRightBandEdge, kLaneBorderCursor2, {486, 70, 535, 411}, 3},
      {kLanesTopEdge, kLaneBorderCursor1, {50, 70, 535, 119}, 5},
      {kLanesBottomEdge, kLaneBorderCursor1, {50, 362, 535, 411}, 1},
      {kLanesLeftEdge, kLaneBorderCursor2, {50, 70, 99, 411}, 3},
      {kLanesRightEdge, kLaneBorderCursor2, {486, 70, 535, 411}, 7},
      {301, kLaneBorderCursor2, {228, 70, 357, 411}, 3},
      {401, kLaneBorderCursor1, {50, 200, 535, 281}, 5},
      {305, kArrowCursor, t, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(table->GetPartCursor(c.code), c.cursor);
    EXPECT_EQ(table->GetPartTrackRect(c.code), c.track);
    EXPECT_EQ(table->GetTrackedEdge(), c.edge);
  }
}

TEST(DeploymentTableParts, ColumnBoundariesPastTheHundredthKeepCodesOfTheirOwn) {
  DeploymentTable wide(1, 150);
  wide.SetHeaderLayout(3);
  wide.BuildDefaultLanes();
  wide.SetSelected(1);
  const int x = wide.GetLanesRect().left + 120 * 129;
  const int code = wide.HitTestHandle(x, wide.GetLanesRect().top + 5);
  EXPECT_EQ(code, ColumnBoundaryCode(119));
  EXPECT_GE(code, kFirstBoundaryPart);
  EXPECT_EQ(DecodeLaneBoundary(code).column, true);
  EXPECT_EQ(DecodeLaneBoundary(code).index, 119);
  EXPECT_NE(DecodeLaneBoundary(RowBoundaryCode(19)).column, true);
  EXPECT_EQ(wide.GetPartCursor(code), kLaneBorderCursor2);
  EXPECT_EQ(wide.GetPartTrackRect(code).left, wide.GetLanesRect().left + 119 * 129);
  EXPECT_TRUE(wide.HasBoundary(code));
  EXPECT_FALSE(wide.HasBoundary(ColumnBoundaryCode(149)));
}

TEST(DeploymentTableParts, HeaderClicksSelectPlainWithShiftAndWithCtrl) {
  auto table = MakeTable(1);
  DeploymentHeaderList& columns = table->GetColumnHeaders();
  DeploymentHeaderList& rows = table->GetRowHeaders();
  auto selected = [&columns] {
    std::vector<int> s;
    int i = 0;
    for (const DeploymentHeader* h = columns.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h), ++i)
      if (h->IsSelected()) s.push_back(i);
    return s;
  };
  // A click on the second column's bottom cell.
  EXPECT_EQ(table->SelectPartAt(300, 380, 0), 1);
  EXPECT_EQ(selected(), std::vector<int>{1});
  EXPECT_EQ(table->GetSelectedHeader(), columns.GetHeaderAt(1));
  EXPECT_EQ(table->GetActiveHeaderSide(), 5);
  EXPECT_EQ(table->GetActiveLaneRect(), Rect(228, 119, 357, 362));
  EXPECT_TRUE(table->CanEditHeaderText());
  // Shift on the first column's top cell: the range from the anchor.
  table->SelectPartAt(400, 90, DeploymentTableBase::kShiftKey);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(table->GetActiveHeaderSide(), 3);
  table->SelectPartAt(120, 90, DeploymentTableBase::kShiftKey);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
  // Ctrl on a selected header deselects it and leaves no anchor.
  table->SelectPartAt(120, 90, DeploymentTableBase::kCtrlKey);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(columns.GetAnchorHeader(), nullptr);
  EXPECT_EQ(table->GetSelectedHeader(), columns.GetHeaderAt(1));
  EXPECT_FALSE(table->CanEditHeaderText()) << "two headers are selected";
  // A row cell clears the columns.
  table->SelectPartAt(500, 300, 0);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(table->GetActiveHeaderSide(), 8);
  EXPECT_EQ(table->GetActiveLaneRect(), Rect(99, 281, 486, 362));
  // Inside the lanes: the selection goes, once.
  EXPECT_EQ(table->SelectPartAt(300, 300, 0), 1);
  EXPECT_EQ(rows.GetFirstSelectedHeader(), nullptr);
  EXPECT_EQ(table->GetSelectedHeader(), nullptr);
  EXPECT_EQ(table->GetActiveHeaderSide(), -1);
  EXPECT_FALSE(table->CanEditHeaderText());
  EXPECT_EQ(table->SelectPartAt(300, 300, 0), 0);
}

}  // namespace
}  // namespace vorrel
