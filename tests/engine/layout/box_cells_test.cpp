#include "engine/layout/box_cells.h"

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

// Cells fitted to rectangles where they stand, then filed one cluster at a
// time after each was moved far off, even to negative coordinates, as the
// placed clusters are: every answer between the clusters is a scan's of
// those filed so far.
TEST(BoxCells, AnswerAsAScanWhenFiledAfterMoves) {
  std::mt19937 random(56);
  const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int layer = 0; layer < 20; ++layer) {
    std::vector<std::vector<Rect>> clusters(static_cast<std::size_t>(pick(1, 8)));
    std::vector<Rect> sample;
    for (std::vector<Rect>& cluster : clusters) {
      const int count = pick(1, 60);
      for (int i = 0; i < count; ++i) {
        const int cx = 10 * pick(0, 40);
        const int cy = 10 * pick(0, 20);
        const int hw = 5 * pick(1, 4);
        const int hh = 5 * pick(1, 3);
        cluster.emplace_back(cx - hw, cy - hh, cx + hw, cy + hh);
        sample.push_back(cluster.back());
      }
    }
    BoxCells cells;
    cells.Plan(sample);
    std::vector<Rect> filed;
    for (std::vector<Rect>& cluster : clusters) {
      const int dx = pick(-3, 3) * (layer % 2 == 0 ? 150 : 2000000);
      const int dy = pick(-1, 1) * 100;
      for (Rect& r : cluster) {
        r.OffsetRect(dx, dy);
        cells.Add(r);
        filed.push_back(r);
      }
      for (int q = 0; q < 100; ++q) {
        const Rect& near = filed[static_cast<std::size_t>(pick(0, static_cast<int>(filed.size()) - 1))];
        const int x1 = near.left + 10 * pick(-6, 6);
        const int y1 = near.top + 10 * pick(-6, 6);
        const Rect area(x1, y1, x1 + 5 * pick(0, 12), y1 + 5 * pick(0, 12));
        bool scanned = false;
        for (const Rect& r : filed) scanned = scanned || Overlap(r, area);
        ASSERT_EQ(cells.AnyOverlaps(area), scanned) << "layer " << layer << " area " << x1 << "," << y1;
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
