/*
 * Checks page layout arithmetic: a new model's grid is a single 800 by 1000 tile, the page count
 * follows columns times rows, and rectangles too big for a page are scaled down.
 */
#include "document/diagram_model.h"
#include "output/page_grid.h"

#include <gtest/gtest.h>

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
  // One scale serves both sides and the top-left corner stays put. Rect(10, 20, 410, 2020) is 400
  // by 2000; the height needs 1000/2000, so it becomes 200 by 1000. A rectangle that already fits
  // is not enlarged.
  const Case cases[] = {
      {Rect(10, 10, 200, 200), Rect(10, 10, 200, 200)},
      {Rect(0, 0, 1600, 400), Rect(0, 0, 800, 200)},
      {Rect(10, 20, 410, 2020), Rect(10, 20, 210, 1020)},
      {Rect(0, 0, 1000, 1000), Rect(0, 0, 800, 800)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitRectToPage(c.rect, Size(800, 1000)), c.fitted);
}
