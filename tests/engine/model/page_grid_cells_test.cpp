#include "engine/model/page_grid.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(PageGridCells, APointLiesInThePageTileThatHoldsIt) {
  PageGrid grid;
  EXPECT_EQ(grid.PageAtPoint(0, 0), Point(0, 0));
  EXPECT_EQ(grid.PageAtPoint(799, 999), Point(0, 0));
  EXPECT_EQ(grid.PageAtPoint(800, 2100), Point(1, 2));
  // Left of or above the first tile counts as in it.
  EXPECT_EQ(grid.PageAtPoint(-900, -5), Point(0, 0));
  // A damaged page size puts every point on the first page.
  grid.SetPageSize(0, -10);
  EXPECT_EQ(grid.PageAtPoint(5000, 5000), Point(0, 0));
}

}  // namespace
}  // namespace vorrel
