// The slabs of rectangles along each axis: every rectangle an axis segment
// runs through the inside of is among the candidates, each at most once.

#include "engine/routing/axis_slab_index.h"

#include "engine/routing/clear_way_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

using namespace vorrel;

namespace {

// The rectangles whose inside the segment passes through, by the slabs.
std::set<std::size_t> ThroughBySlabs(const AxisSlabIndex& slabs, const std::vector<Rect>& rects, Point a, Point b) {
  std::set<std::size_t> offered;
  std::set<std::size_t> found;
  const auto visit = [&](std::size_t n) {
    EXPECT_TRUE(offered.insert(n).second) << "offered twice: " << n;
    if (PassesThroughInside(rects[n], a, b)) found.insert(n);
    return false;
  };
  if (a.x == b.x)
    slabs.ForEachAcrossX(a.x, std::min(a.y, b.y), std::max(a.y, b.y), visit);
  else
    slabs.ForEachAcrossY(a.y, std::min(a.x, b.x), std::max(a.x, b.x), visit);
  return found;
}

std::set<std::size_t> ThroughByScan(const std::vector<Rect>& rects, Point a, Point b) {
  std::set<std::size_t> found;
  for (std::size_t n = 0; n < rects.size(); ++n)
    if (PassesThroughInside(rects[n], a, b)) found.insert(n);
  return found;
}

TEST(AxisSlabIndex, OffersEveryRectangleASegmentRunsThrough) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(-2000, 2000);
  std::uniform_int_distribution<int> size(0, 60);
  // Columns of equal boxes, boxes of any size, one across everything and
  // boxes given with their edges swapped.
  std::vector<Rect> rects;
  for (int i = 0; i < 20; ++i) rects.push_back({40, i * 30, 100, i * 30 + 20});
  for (int i = 0; i < 200; ++i) {
    const int x = at(random);
    const int y = at(random);
    rects.push_back({x, y, x + size(random), y + size(random)});
  }
  rects.push_back({-3000, -10, 3000, 10});
  rects.push_back({50, 50, 10, 20});
  const AxisSlabIndex slabs(rects);
  ASSERT_TRUE(slabs.IsFiled());
  for (int i = 0; i < 2000; ++i) {
    const Point a(at(random), at(random));
    const Point b = i % 2 ? Point(a.x, at(random)) : Point(at(random), a.y);
    EXPECT_EQ(ThroughBySlabs(slabs, rects, a, b), ThroughByScan(rects, a, b))
        << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
  // Segments of no length (points) at every rectangle's corners, edge
  // middles and centre, and segments along each edge and just inside it:
  // the slabs across x offer every rectangle that holds a point inside.
  for (const Rect& r : rects) {
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    for (const Point p : {Point(r.left, r.top), Point(r.right, r.bottom), Point(midX, r.top), Point(r.left, midY),
                          Point(midX, midY), Point(midX + 1, midY - 1)})
      EXPECT_EQ(ThroughBySlabs(slabs, rects, p, p), ThroughByScan(rects, p, p)) << p.x << "," << p.y;
    for (const auto& [a, b] : {std::pair{Point(r.left, r.top), Point(r.right, r.top)},
                               std::pair{Point(r.left, r.top), Point(r.left, r.bottom)},
                               std::pair{Point(r.left + 1, r.top - 5), Point(r.left + 1, r.bottom + 5)},
                               std::pair{Point(r.left - 5, r.bottom - 1), Point(r.right + 5, r.bottom - 1)}})
      EXPECT_EQ(ThroughBySlabs(slabs, rects, a, b), ThroughByScan(rects, a, b))
          << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
  // Along the column's edge and through it.
  EXPECT_TRUE(ThroughBySlabs(slabs, rects, {40, -5}, {40, 700}).count(0) == 0);
  EXPECT_TRUE(ThroughBySlabs(slabs, rects, {70, -5}, {70, 700}).count(0) == 1);
}

TEST(AxisSlabIndex, AnEmptySetOffersNothing) {
  const std::vector<Rect> none;
  const AxisSlabIndex slabs(none);
  EXPECT_FALSE(slabs.ForEachAcrossX(0, -10, 10, [](std::size_t) { return true; }));
  EXPECT_FALSE(slabs.ForEachAcrossY(0, -10, 10, [](std::size_t) { return true; }));
}

}  // namespace
