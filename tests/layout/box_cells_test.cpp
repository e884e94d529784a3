#include "layout/box_cells.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vorrel {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Clusters of boxes far apart or side by side, boxes sharing edges, a few
// wide ones and a few of no width or with their edges the wrong way round,
// and areas inside a cluster, across several and on edges: every answer is
// a scan's.
TEST(BoxCells, AnswerAsAScanOfTheRectanglesDoes) {
  std::mt19937 random(55);
  const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int layer = 0; layer < 60; ++layer) {
    const int clusterGap = layer % 3 == 0 ? 0 : layer % 3 == 1 ? 5000 : 3000000;
    std::vector<Rect> rects;
    const int count = pick(1, 400);
    for (int i = 0; i < count; ++i) {
      const int cx = pick(0, 6) * clusterGap + 10 * pick(0, 40);
      const int cy = 10 * pick(0, 60);
      const int hw = 5 * pick(0, 4);
      const int hh = 5 * pick(0, 3);
      switch (pick(0, 15)) {
        case 0:
          rects.emplace_back(cx - 3000, cy - hh, cx + 3000, cy + hh);
          break;
        case 1:
          rects.emplace_back(cx + hw, cy + hh, cx - hw, cy - hh);
          break;
        default:
          rects.emplace_back(cx - hw, cy - hh, cx + hw, cy + hh);
          break;
      }
    }
    // Filed from the middle of the list, as a run of the placed boxes.
    const std::size_t first = static_cast<std::size_t>(pick(0, count - 1));
    const std::size_t filed = rects.size() - first;
    BoxCells cells;
    cells.Build(&rects, first, filed);
    for (int q = 0; q < 300; ++q) {
      int x1 = pick(0, 6) * clusterGap + 10 * pick(-2, 42);
      int y1 = 10 * pick(-2, 62);
      int x2 = x1 + 5 * pick(0, 12);
      int y2 = y1 + 5 * pick(0, 12);
      if (q % 10 == 0) x2 += pick(1, 6) * clusterGap;
      const Rect area(x1, y1, x2, y2);
      bool scanned = false;
      for (std::size_t n = first; n < rects.size(); ++n) scanned = scanned || Overlap(rects[n], area);
      ASSERT_EQ(cells.AnyOverlaps(area), scanned)
          << "layer " << layer << " area " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
}

}  // namespace
}  // namespace vorrel
