/*
 * Checks how a page layout turns a layer's page grid into printed pages. The fixture sets up the
 * grid and a matching layout, each test places shapes by rectangle, and Paginate then fills
 * pageMap with one entry per tile: a page number counted from 1, or -1 for a tile that gets no
 * page. The last test leaves pagination and follows the header band from screen units to a
 * printer.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

// A layer of 3 x 2 pages of 100 x 100 with free shapes on some tiles.
class Pagination : public ::testing::Test {
 protected:
  void SetUp() override {
    model.GetPageGrid().SetPageSize(100, 100);
    model.GetPageGrid().SetColumnsRows(3, 2);
    layout.SetLayer(&model);
    // A layout in pixels whose body is the grid's page.
    layout.printableSize = Size(100, 100);
    // Must follow the change to printableSize, since tileSize is brought up to date here.
    layout.UpdatePageSize();
  }
  void AddShape(const Rect& rect) { GetFreeShapes(&model)->AddShape(new FreeShape(rect)); }

  DiagramModel model;
  PageLayout layout;
};

TEST_F(Pagination, NumbersTilesThatHoldAnythingAndSkipsEmptyOnes) {
  AddShape(Rect(120, 20, 180, 80));    // tile 1
  // Crosses x = 100 in the lower row, so it marks columns 0 and 1 there: 1 * 3 + 0 = 3 and 1 * 3 +
  // 1 = 4.
  AddShape(Rect(80, 150, 120, 180));   // tiles 3 and 4
  AddShape(Rect(250, 150, 260, 160));  // tile 5
  EXPECT_EQ(layout.Paginate(false), 4);
  EXPECT_EQ(layout.pageMap, (std::vector<qint32>{-1, 1, -1, 2, 3, 4}));
  EXPECT_EQ(layout.FindTileOfPage(3), 4);
  // Four pages exist, so page 5 has no tile.
  EXPECT_EQ(layout.FindTileOfPage(5), -1);
}

TEST_F(Pagination, PrintingEmptyPagesNumbersEveryTile) {
  AddShape(Rect(120, 20, 180, 80));
  EXPECT_EQ(layout.Paginate(true), 6);
  EXPECT_EQ(layout.pageMap, (std::vector<qint32>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Pagination, ALayerWithOnlyEmptyTilesHasNoPage) {
  // Outside the grid, touching its edge from outside, or left of the origin.
  AddShape(Rect(300, 0, 340, 40));
  AddShape(Rect(-50, -50, 0, 0));
  EXPECT_EQ(layout.Paginate(false), 0);
  EXPECT_EQ(layout.pageMap, (std::vector<qint32>(6, -1)));
}

TEST_F(Pagination, AnAbsurdGridFromAFileMapsABoundedNumberOfTiles) {
  // The product, 10^12, does not fit in 32 bits, so the map has to be capped without relying on a
  // plain int multiplication.
  model.GetPageGrid().SetColumnsRows(1000000, 1000000);
  AddShape(Rect(120, 20, 180, 80));
  EXPECT_EQ(layout.Paginate(false), 1);
  EXPECT_EQ(layout.pageMap.size(), static_cast<size_t>(PageLayout::kMaxPageTiles));
  model.GetPageGrid().SetColumnsRows(-4, 7);
  EXPECT_EQ(layout.Paginate(true), 0);
  EXPECT_TRUE(layout.pageMap.empty());
  layout.AllocPageMap(INT_MAX);
  EXPECT_EQ(layout.pageMap.size(), static_cast<size_t>(PageLayout::kMaxPageTiles));
  layout.FreePageMap();
  EXPECT_TRUE(layout.pageMap.empty());
}

TEST_F(Pagination, APageIsEmptyWhenNoObjectLiesInIt) {
  AddShape(Rect(120, 20, 180, 80));
  EXPECT_FALSE(layout.IsPageEmpty(Rect(100, 0, 200, 100)));
  EXPECT_TRUE(layout.IsPageEmpty(Rect(0, 0, 100, 100)));
  // Starts at x = 180, exactly where the shape ends; a shared edge is not content.
  EXPECT_TRUE(layout.IsPageEmpty(Rect(180, 0, 280, 100)));
}

TEST_F(Pagination, TheHeaderBandScalesToThePrinter) {
  EXPECT_EQ(layout.tileSize, Size(100, 100));
  layout.options.header.SetLineTexts(0, QStringLiteral("Left"), QString(), QString());
  Size body;
  layout.GetBodySize(&body, 0);
  const Size header = layout.GetHeaderBandSize(nullptr, false);
  EXPECT_EQ(header.cy, layout.GetHeaderBandHeight());
  EXPECT_GT(header.cy, 0);
  EXPECT_EQ(body.cy, 100 - header.cy);
  RecordingDC printer(Size(300, 300));
  const Size converted = layout.GetHeaderBandSize(&printer, true);
  // A height of 32 at 96 per inch would become 32 * 300 / 96 = 100.
  EXPECT_EQ(converted.cy, MulDiv(header.cy, 300, 96));
}

}  // namespace
}  // namespace vorrel
