/*
 * Checks the test for overlap among a set of rectangles and the sort of their starts by top. A
 * table of small sets fixes the edge cases; random sets are then held against plain reference
 * answers, a look at every pair and std::sort. The random engines have fixed seeds, so a failing
 * round comes back on the next run.
 */
#include "layout/overlap_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vorrel {
namespace {

TEST(OverlapSweep, TellsOverlapsFromRectanglesThatOnlyTouch) {
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    bool overlap;
  };
  // Rectangles are left, top, right, bottom, and a shared edge is no overlap. In "a column" the
  // last two share x 2 to 8 and y 45 to 50, which makes the answer true.
  const Case cases[] = {
      {"none", {}, false},
      {"one", {{0, 0, 10, 10}}, false},
      {"side by side, touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, false},
      {"one under the other, touching", {{0, 0, 10, 10}, {0, 10, 10, 20}}, false},
      {"corners touching", {{0, 0, 10, 10}, {10, 10, 20, 20}}, false},
      {"one spot", {{0, 0, 10, 10}, {0, 0, 10, 10}}, true},
      {"one inside the other", {{0, 0, 100, 100}, {40, 40, 50, 50}}, true},
      {"same top, across", {{20, 0, 30, 10}, {0, 0, 25, 5}}, true},
      {"no width or height", {{0, 0, 10, 10}, {5, 0, 5, 10}, {0, 5, 10, 5}}, false},
      // A box passed by the sweep stands between the two that overlap.
      {"passed box between", {{0, 0, 100, 10}, {40, 0, 50, 5}, {60, 8, 70, 20}}, true},
      {"a column", {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 40, 10, 50}, {2, 45, 8, 60}}, true},
      {"a row", {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnyRectanglesOverlap(c.rects), c.overlap) << c.name;
}

TEST(OverlapSweep, AgreesWithEveryPairLookedAt) {
  std::mt19937 random(7);
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 2000; ++round) {
    std::vector<Rect> rects;
    // The count is drawn once, 0 to 11 rectangles; sides run from 0 to 14, so empty rectangles
    // turn up as well.
    for (int n = pick(12); n > 0; --n) {
      const int x = pick(60);
      const int y = pick(60);
      rects.push_back({x, y, x + pick(15), y + pick(15)});
    }
    bool any = false;
    for (std::size_t a = 0; a < rects.size(); ++a)
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        const Rect& p = rects[a];
        const Rect& q = rects[b];
        // The emptiness checks are needed: a rectangle from x 5 to 5 inside one from 0 to 10
        // passes both x comparisons, 0 < 5 and 5 < 10.
        any = any || (!p.IsRectEmpty() && !q.IsRectEmpty() && p.left < q.right && q.left < p.right &&
                      p.top < q.bottom && q.top < p.bottom);
      }
    ASSERT_EQ(AnyRectanglesOverlap(rects), any) << "round " << round;
  }
}

// The starts of a large cluster are ordered in passes over the bytes of
// their tops: the order must be the one of the comparison by top and
// rectangle, for tops of either sign, far apart or all in one byte.
TEST(OverlapSweep, OrdersManyStartsAsTheComparisonByTopAndRectangle) {
  using overlap_sweep::Start;
  std::mt19937 random(11);
  const int spreads[] = {8, 200, 70000, 1 << 30};
  for (const int spread : spreads) {
    for (const std::size_t count : {std::size_t{255}, std::size_t{256}, std::size_t{5000}}) {
      std::vector<Start> starts;
      // Tops run from -spread / 2 up, -4 to 3 for spread 8, so that many are equal. The rectangle
      // numbers rise with the position, so starts with equal tops must keep their order.
      for (std::size_t n = 0; n < count; ++n)
        starts.push_back({static_cast<int>(random() % static_cast<unsigned>(spread)) - spread / 2,
                          static_cast<std::uint32_t>(n)});
      std::vector<Start> expected = starts;
      std::sort(expected.begin(), expected.end(),
                [](const Start& a, const Start& b) { return a.top != b.top ? a.top < b.top : a.rect < b.rect; });
      overlap_sweep::SortByTop(starts);
      ASSERT_TRUE(std::equal(starts.begin(), starts.end(), expected.begin(), expected.end(),
                             [](const Start& a, const Start& b) { return a.top == b.top && a.rect == b.rect; }))
          << "spread " << spread << ", count " << count;
    }
  }
}

}  // namespace
}  // namespace vorrel
