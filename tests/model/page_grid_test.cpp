/*
 * Checks the page grid twice over: its arithmetic through getters and FitRectToPage, and its
 * painting through what it sends to a device. For painting, DrawnGridLines lets the grid draw on a
 * RecordingDC with a chosen visible area and sorts the records into vertical lines, horizontal
 * lines and the rest. Most tests set tiles, page size and spacing on a free-standing grid; the
 * fill test needs one owned by a model, whose properties hold the fill settings.
 */
#include "model/diagram_model.h"
#include "model/model_properties.h"
#include "model/page_grid.h"
#include "platform/recording_dc.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace vorrel;

TEST(PageGrid, StartsWithOnePageOfEightHundredByThousand) {
  DiagramModel model;
  const PageGrid& grid = model.GetPageGrid();
  EXPECT_EQ(grid.GetOwner(), &model);
  EXPECT_EQ(grid.GetPageSizeAsSize(), Size(800, 1000));
  int columns = 0;
  int rows = 0;
  grid.GetColumnsRows(&columns, &rows);
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(grid.GetPageCount(), 1);
}

TEST(PageGrid, KeepsThePageCountEqualToTheTiles) {
  PageGrid grid;
  grid.SetColumnsRows(3, 2);
  EXPECT_EQ(grid.GetPageCount(), 6);
  grid.SetPageSize(816, 1056);
  int width = 0;
  int height = 0;
  grid.GetPageSize(&width, &height);
  EXPECT_EQ(width, 816);
  EXPECT_EQ(height, 1056);
}

TEST(PageGrid, RectanglesLargerThanThePageShrinkToFit) {
  struct Case {
    Rect rect;
    Rect fitted;
  };
  // The smaller of the two ratios scales both sides, and the top left corner stays put. For 400 by
  // 2000 on an 800 by 1000 page the height decides: 1000 / 2000 halves it to 200 by 1000, so the
  // corner at 10, 20 gives 210 and 1020. Only the size has to fit, not the position.
  const Case cases[] = {
      {Rect(10, 10, 200, 200), Rect(10, 10, 200, 200)},
      {Rect(0, 0, 1600, 400), Rect(0, 0, 800, 200)},
      {Rect(10, 20, 410, 2020), Rect(10, 20, 210, 1020)},
      {Rect(0, 0, 1000, 1000), Rect(0, 0, 800, 800)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitRectToPage(c.rect, Size(800, 1000)), c.fitted);
}

namespace {

struct GridLines {
  std::vector<int> across;  // x of each vertical line
  std::vector<int> down;    // y of each horizontal line
  int others = 0;
};

GridLines DrawnGridLines(const PageGrid& grid, const Rect& device) {
  RecordingDC dc({96, 96}, device);
  grid.Draw(&dc, true);
  GridLines lines;
  for (const DrawRecord& r : dc.Records()) {
    if (r.op != DrawOp::LineTo) {
      ++lines.others;
      continue;
    }
    if (r.points[0].x == r.points[1].x) lines.across.push_back(r.points[0].x);
    else lines.down.push_back(r.points[0].y);
  }
  return lines;
}

}  // namespace

TEST(PageGrid, DrawsTheGridLinesInsideThePages) {
  PageGrid grid;
  grid.SetColumnsRows(2, 1);
  grid.SetPageSize(100, 60);
  grid.SetGridSpacing({24, 20});
  const GridLines lines = DrawnGridLines(grid, RecordingDC::Unbounded());
  // The spacing runs on across the page border at 100, from 96 to 120, rather than starting anew
  // on the second page. The outer edges at 0 and 200 get no line.
  EXPECT_EQ(lines.across, (std::vector<int>{24, 48, 72, 96, 120, 144, 168, 192}));
  EXPECT_EQ(lines.down, (std::vector<int>{20, 40}));
  EXPECT_EQ(lines.others, 1);  // the page background
}

TEST(PageGrid, DrawsOnlyWhatTheDeviceShowsOfAHugeGrid) {
  // The largest grid a file can give, with the finest spacing: a paint must
  // follow the visible area, and no step may pass the int limit.
  PageGrid grid;
  grid.SetColumnsRows(PageGrid::kMostTilesAcross, PageGrid::kMostTilesAcross);
  grid.SetPageSize(PageGrid::kMostPageSide, PageGrid::kMostPageSide);
  grid.SetGridSpacing({1, 1});
  GridLines lines = DrawnGridLines(grid, Rect(0, 0, 300, 200));
  // Lines at 1 to 299: the one at 0 is the grid's edge, and 300 is already outside the device
  // area.
  EXPECT_EQ(lines.across.size(), 299u);
  EXPECT_EQ(lines.down.size(), 199u);
  EXPECT_EQ(lines.across.front(), 1);
  EXPECT_EQ(lines.down.back(), 199);

  // Near the far corner, with a spacing that does not divide it.
  grid.SetGridSpacing({1000, 1000});
  const int edge = PageGrid::kMostPageSide * PageGrid::kMostTilesAcross;
  // The right side lies at the int limit and the bottom exactly on the grid's edge; both must give
  // the same lines, so the pages bound the drawing when the device reaches further.
  lines = DrawnGridLines(grid, Rect(edge - 3500, edge - 3500, std::numeric_limits<int>::max(), edge));
  ASSERT_EQ(lines.across.size(), 3u);
  for (int x : lines.across) EXPECT_EQ(x % 1000, 0);
  EXPECT_LT(lines.across.back(), edge);
  EXPECT_EQ(lines.down, lines.across);

  // Pages filled one by one: only those in sight.
  DiagramModel model;
  PageGrid& owned = model.GetPageGrid();
  owned.SetColumnsRows(PageGrid::kMostTilesAcross, PageGrid::kMostTilesAcross);
  owned.SetPageSize(100, 100);
  model.GetProperties().fillOn = 1;
  model.GetProperties().fillWholeDiagram = 0;
  RecordingDC dc({96, 96}, Rect(0, 0, 250, 150));
  owned.Draw(&dc, false);
  EXPECT_EQ(dc.Records().size(), 6u);  // 3 x 2 tiles
}
