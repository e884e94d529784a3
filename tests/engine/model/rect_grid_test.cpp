/*
 * Compares a grid of rectangles with a plain scan over the same rectangles. Build or Holds fills
 * the grid through a callback that returns the rectangle for an index, and ForEachNear then hands
 * out indexes of candidates. Those may include rectangles that miss the area, so the caller
 * applies the exact test itself. The visitor returns true to stop and false to go on.
 */
#include "engine/model/rect_grid.h"

#include "engine/model/random_rects.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vorrel {
namespace {

using test::Meets;
using test::RandomRects;
using test::ScanAnswer;

// What the grid hands out, each once, kept when the exact test holds.
std::set<std::size_t> GridAnswer(RectGrid& grid, const std::vector<Rect>& rects, const Rect& area) {
  std::vector<std::size_t> candidates;
  // Returning false keeps the search going, so every candidate is collected and an index handed
  // out twice can be noticed before the set removes it.
  grid.ForEachNear(area, [&](std::size_t n) {
    candidates.push_back(n);
    return false;
  });
  const std::set<std::size_t> distinct(candidates.begin(), candidates.end());
  EXPECT_EQ(distinct.size(), candidates.size()) << "a rectangle handed out twice";
  std::set<std::size_t> met;
  for (std::size_t n : distinct)
    if (Meets(rects[n], area)) met.insert(n);
  return met;
}

TEST(RectGrid, FindsWhatAScanFindsOnRandomLayers) {
  // The fixed seed repeats the same layers on each run. They grow from 1 to 1 + 39 * 25 = 976
  // rectangles, and switch between a wide range and a crowded one.
  std::mt19937 random(19);
  for (int layer = 0; layer < 40; ++layer) {
    const int range = layer % 2 ? 60 : 4000;
    const std::vector<Rect> rects = RandomRects(random, 1 + layer * 25, range, 1, false);
    RectGrid grid;
    grid.Build(rects.size(), [&](std::size_t n) { return rects[n]; });
    std::uniform_int_distribution<int> coordinate(-range - 10, range + 10);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int q = 0; q < 300; ++q) {
      int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
      // Segments across and down as the route pass asks, in either
      // direction, points, and areas.
      if (shape(random) == 0)
        x2 = x1;
      else if (shape(random) == 1)
        y2 = y1;
      else if (shape(random) == 2) {
        // Exactly on an edge of a rectangle.
        const Rect& r = rects[static_cast<std::size_t>(q) % rects.size()];
        x1 = x2 = r.right;
      }
      const Rect area(x1, y1, x2, y2);
      ASSERT_EQ(GridAnswer(grid, rects, area), ScanAnswer(rects, area))
          << "layer " << layer << " area " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
}

TEST(RectGrid, StopsWhenTheVisitSaysSo) {
  const std::vector<Rect> rects{{0, 0, 10, 10}, {5, 5, 20, 20}, {100, 100, 110, 110}};
  RectGrid grid;
  grid.Build(rects.size(), [&](std::size_t n) { return rects[n]; });
  int visits = 0;
  // Two rectangles meet this area, but the first visit returns true, so there is no second one and
  // ForEachNear itself returns true.
  EXPECT_TRUE(grid.ForEachNear({0, 0, 30, 30}, [&](std::size_t) { return ++visits == 1; }));
  EXPECT_EQ(visits, 1);
  EXPECT_FALSE(grid.ForEachNear({200, 200, 300, 300}, [](std::size_t) { return true; }));
}

TEST(RectGrid, FilesAVersionOnlyOnceItIsSearchedOftenAndForgetsAChangedOne) {
  std::vector<Rect> rects{{0, 0, 10, 10}};
  RectGrid grid;
  // The capture by reference lets the same callback see the rectangle added later.
  const auto rectAt = [&](std::size_t n) { return rects[n]; };
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(grid.Holds(1, rects.size(), rectAt));
  rects.push_back({50, 50, 60, 60});
  EXPECT_FALSE(grid.Holds(2, rects.size(), rectAt)) << "a new version is searched by scans first";
  // With the call above these make four for version 2, and the fourth files it, just as for
  // version 1.
  for (int i = 0; i < 3; ++i) grid.Holds(2, rects.size(), rectAt);
  int found = 0;
  grid.ForEachNear({55, 55, 55, 55}, [&](std::size_t) { return ++found, false; });
  EXPECT_EQ(found, 1);
  grid.Forget();
  EXPECT_FALSE(grid.Holds(2, rects.size(), rectAt));
}

}  // namespace
}  // namespace vorrel
