#include "engine/layout/overlap_sweep.h"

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

// A chart's levels: rows of hundreds of boxes side by side in list order,
// each row below the one before, with one box moved onto another in a row,
// across rows, only against another or none.
TEST(OverlapSweep, FindsTheOneOverlapInWideRowsOfBoxes) {
  struct Case {
    const char* name;
    int row;     // the moved box's row and place in it, -1 for none
    int place;
    Point move;  // how far it moves
    bool overlap;
  };
  const Case cases[] = {
      {"none moved", -1, 0, {}, false},
      {"onto its right neighbour", 1, 150, {15, 0}, true},
      {"onto its left neighbour", 2, 299, {-15, 0}, true},
      {"the first of a row onto the second", 0, 0, {25, 0}, true},
      {"down into the next row", 0, 77, {0, 25}, true},
      {"up into the row before", 2, 200, {3, -25}, true},
      {"against its right neighbour, touching", 1, 240, {10, 0}, false},
      {"against the row below, touching", 0, 120, {0, 10}, false},
  };
  constexpr int kRows = 3;
  constexpr int kPerRow = 300;
  for (const Case& c : cases) {
    std::vector<Rect> rects;
    for (int row = 0; row < kRows; ++row) {
      for (int place = 0; place < kPerRow; ++place) {
        // 20 wide with 10 between them, 20 high with 10 between rows.
        Rect r{30 * place, 30 * row, 30 * place + 20, 30 * row + 20};
        if (row == c.row && place == c.place) r.OffsetRect(c.move.x, c.move.y);
        rects.push_back(r);
      }
    }
    EXPECT_EQ(AnyRectanglesOverlap(rects), c.overlap) << c.name;
  }
}

}  // namespace
}  // namespace vorrel
