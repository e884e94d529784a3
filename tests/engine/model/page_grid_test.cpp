#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"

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

TEST(GeometryUtilities, FitRectToSizeScalesTheWidthFirstThenTheHeight) {
  struct Case {
    Rect rect;
    Size most;
    Rect fitted;
  };
  const Case cases[] = {
      {Rect(0, 0, 400, 300), {200, 200}, Rect(0, 0, 200, 150)},
      {Rect(0, 0, 300, 400), {200, 200}, Rect(0, 0, 150, 200)},
      {Rect(10, 10, 200, 200), {800, 1000}, Rect(10, 10, 200, 200)},
      {Rect(0, 0, 1600, 400), {800, 1000}, Rect(0, 0, 800, 200)},
      // Too wide, and after scaling still too high: both steps.
      {Rect(0, 0, 1600, 4000), {800, 1000}, Rect(0, 0, 400, 1000)},
      {Rect(0, 0, 0, 5000), {800, 1000}, Rect(0, 0, 0, 1000)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitRectToSize(c.rect, c.most.cx, c.most.cy), c.fitted);
  // Bands of rectangles at different heights meet when their widths do.
  Rect overlap;
  EXPECT_TRUE(overlap.IntersectRect(HorizontalBand(Rect(0, 0, 50, 10)), HorizontalBand(Rect(40, 500, 90, 600))));
  EXPECT_FALSE(overlap.IntersectRect(HorizontalBand(Rect(0, 0, 50, 10)), HorizontalBand(Rect(50, 0, 90, 10))));
  EXPECT_EQ(TransposePoint(3, 7), Point(7, 3));
}

namespace {

struct GridLines {
  std::vector<int> across;  // x of each vertical grid line
  std::vector<int> down;    // y of each horizontal grid line
  std::vector<int> breaksAcross;
  std::vector<int> breaksDown;
  int others = 0;
};

GridLines DrawnGridLines(const PageGrid& grid, const Rect& device) {
  RecordingDC dc({96, 96}, device);
  grid.Draw(&dc);
  GridLines lines;
  for (const DrawRecord& r : dc.Records()) {
    if (r.op != DrawOp::LineTo) {
      ++lines.others;
      continue;
    }
    const bool pageBreak = r.pen.style == PenStyle::Dash;
    EXPECT_EQ(r.pen.color, pageBreak ? PageGrid::kPageBreakColour : PageGrid::kGridLineColour);
    EXPECT_EQ(r.pen.style, pageBreak ? PenStyle::Dash : PenStyle::Solid);
    if (r.points[0].x == r.points[1].x)
      (pageBreak ? lines.breaksAcross : lines.across).push_back(r.points[0].x);
    else
      (pageBreak ? lines.breaksDown : lines.down).push_back(r.points[0].y);
  }
  return lines;
}

}  // namespace

TEST(PageGrid, DrawsTheGridLinesAndPageBreaksInsideThePages) {
  PageGrid grid;
  grid.SetColumnsRows(2, 2);
  grid.SetPageSize(100, 60);
  grid.SetGridSpacing({24, 20});
  GridLines lines = DrawnGridLines(grid, RecordingDC::Unbounded());
  EXPECT_EQ(lines.across, (std::vector<int>{0, 24, 48, 72, 96, 120, 144, 168, 192}));
  EXPECT_EQ(lines.down, (std::vector<int>{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(lines.breaksAcross.empty()) << "page breaks are off";
  EXPECT_EQ(lines.others, 0) << "the backgrounds are drawn apart";

  // Page breaks between the pages, never on the outer edges; inside a clip
  // box only the lines within it, the grid from one step before its edge.
  grid.SetShowPageBreaks(1);
  lines = DrawnGridLines(grid, RecordingDC::Unbounded());
  EXPECT_EQ(lines.breaksAcross, (std::vector<int>{100}));
  EXPECT_EQ(lines.breaksDown, (std::vector<int>{60}));
  lines = DrawnGridLines(grid, Rect(110, 65, 150, 90));
  EXPECT_EQ(lines.across, (std::vector<int>{72, 96, 120, 144}));
  EXPECT_EQ(lines.down, (std::vector<int>{40, 60, 80}));
  EXPECT_TRUE(lines.breaksAcross.empty());
  EXPECT_TRUE(lines.breaksDown.empty());
  grid.SetShowGrid(0);
  lines = DrawnGridLines(grid, Rect(90, 0, 200, 50));
  EXPECT_TRUE(lines.across.empty());
  EXPECT_EQ(lines.breaksAcross, (std::vector<int>{100}));
}

TEST(PageGrid, DrawsOnlyWhatTheDeviceShowsOfAHugeGrid) {
  // The largest grid a file can give, with the finest spacing: a paint must
  // follow the visible area, and no step may pass the int limit.
  PageGrid grid;
  grid.SetColumnsRows(PageGrid::kMostTilesAcross, PageGrid::kMostTilesAcross);
  grid.SetPageSize(PageGrid::kMostPageSide, PageGrid::kMostPageSide);
  grid.SetGridSpacing({1, 1});
  grid.SetShowPageBreaks(1);
  GridLines lines = DrawnGridLines(grid, Rect(0, 0, 300, 200));
  EXPECT_EQ(lines.across.size(), 300u);
  EXPECT_EQ(lines.down.size(), 200u);
  EXPECT_EQ(lines.across.front(), 0);
  EXPECT_EQ(lines.down.back(), 199);

  // Near the far corner, with a spacing that does not divide it.
  grid.SetGridSpacing({1000, 1000});
  const int edge = PageGrid::kMostPageSide * PageGrid::kMostTilesAcross;
  lines = DrawnGridLines(grid, Rect(edge - 3500, edge - 3500, std::numeric_limits<int>::max(), edge));
  ASSERT_EQ(lines.across.size(), 5u);
  for (int x : lines.across) EXPECT_EQ(x % 1000, 0);
  EXPECT_LT(lines.across.back(), edge);
  EXPECT_EQ(lines.down, lines.across);
  EXPECT_TRUE(lines.breaksAcross.empty()) << "no break on the outer edge";

  // Pages filled one by one: only those in sight.
  DiagramModel model;
  PageGrid& owned = model.GetPageGrid();
  owned.SetColumnsRows(PageGrid::kMostTilesAcross, PageGrid::kMostTilesAcross);
  owned.SetPageSize(100, 100);
  model.GetProperties().fillOn = 0;
  RecordingDC dc({96, 96}, Rect(0, 0, 250, 150));
  owned.DrawBackground(&dc, 0);
  EXPECT_EQ(dc.Records().size(), 6u);  // 3 x 2 tiles
}

TEST(PageGrid, DrawsThePageBackgroundsInThreeWays) {
  DiagramModel model;
  PageGrid& grid = model.GetPageGrid();
  grid.SetColumnsRows(2, 1);
  grid.SetPageSize(100, 60);
  ModelProperties& properties = model.GetProperties();
  properties.backgroundColour = 5;
  const COLORREF page = GetPaletteColor(5);

  // Without the fill style: each tile in the page colour, inset by the
  // border's width.
  properties.fillOn = 0;
  RecordingDC plain({96, 96}, RecordingDC::Unbounded());
  grid.DrawBackground(&plain, 3);
  ASSERT_EQ(plain.Records().size(), 2u);
  EXPECT_EQ(plain.Records()[0].rect, Rect(3, 3, 97, 57));
  EXPECT_EQ(plain.Records()[1].rect, Rect(103, 3, 197, 57));
  for (const DrawRecord& r : plain.Records()) EXPECT_EQ(r.brush.color, page);

  // With the fill style over all pages: the page colour once, then the fill.
  properties.fillOn = 1;
  properties.fillWholeDiagram = 1;
  RecordingDC whole({96, 96}, RecordingDC::Unbounded());
  grid.DrawBackground(&whole, 3);
  ASSERT_GE(whole.Records().size(), 1u);
  EXPECT_EQ(whole.Records()[0].op, DrawOp::FillRect);
  EXPECT_EQ(whole.Records()[0].rect, Rect(0, 0, 200, 60));
  EXPECT_EQ(whole.Records()[0].brush.color, page);

  // Per page: each whole tile, not inset.
  properties.fillWholeDiagram = 0;
  RecordingDC perPage({96, 96}, RecordingDC::Unbounded());
  grid.DrawBackground(&perPage, 3);
  std::vector<Rect> filled;
  for (const DrawRecord& r : perPage.Records())
    if (r.op == DrawOp::FillRect) filled.push_back(r.rect);
  EXPECT_EQ(filled, (std::vector<Rect>{Rect(0, 0, 100, 60), Rect(100, 0, 200, 60)}));
}
