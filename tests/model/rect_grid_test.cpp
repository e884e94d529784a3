#include "model/rect_grid.h"

#include "lines/rects_overlap.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vorrel {
namespace {

bool Meets(const Rect& r, const Rect& q) {
  return RectsOverlap(r.left, r.top, r.right, r.bottom, q.left, q.top, q.right, q.bottom);
}

// Coordinates from a small range, so that rectangles often touch a search
// area exactly, share an edge or lie on one point; a few are of no width or
// height and a few have their edges the wrong way round.
std::vector<Rect> RandomRects(std::mt19937& random, int count, int range) {
  std::uniform_int_distribution<int> coordinate(-range, range);
  std::uniform_int_distribution<int> size(0, range / 8);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<Rect> rects;
  for (int i = 0; i < count; ++i) {
    const int x = coordinate(random);
    const int y = coordinate(random);
    switch (kind(random)) {
      case 0:
        rects.emplace_back(x, y, x, y);
        break;
      case 1:
        rects.emplace_back(x, y, x + size(random), y);
        break;
      case 2:
        rects.emplace_back(x + size(random), y + size(random), x, y);
        break;
      case 3:
        // Wide: filed aside rather than in its cells.
        rects.emplace_back(x - range, y, x + range, y + size(random));
        break;
      default:
        rects.emplace_back(x, y, x + size(random), y + size(random));
        break;
    }
  }
  return rects;
}

std::set<std::size_t> ScanAnswer(const std::vector<Rect>& rects, const Rect& area) {
  std::set<std::size_t> hits;
  for (std::size_t n = 0; n < rects.size(); ++n)
    if (Meets(rects[n], area)) hits.insert(n);
  return hits;
}

// What the grid hands out, each once, kept when the exact test holds.
std::set<std::size_t> GridAnswer(RectGrid& grid, const std::vector<Rect>& rects, const Rect& area) {
  std::vector<std::size_t> candidates;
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
  std::mt19937 random(19);
  for (int layer = 0; layer < 40; ++layer) {
    const int range = layer % 2 ? 60 : 4000;
    const std::vector<Rect> rects = RandomRects(random, 1 + layer * 25, range);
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
  EXPECT_TRUE(grid.ForEachNear({0, 0, 30, 30}, [&](std::size_t) { return ++visits == 1; }));
  EXPECT_EQ(visits, 1);
  EXPECT_FALSE(grid.ForEachNear({200, 200, 300, 300}, [](std::size_t) { return true; }));
}

TEST(RectGrid, FilesAVersionOnlyOnceItIsSearchedOftenAndForgetsAChangedOne) {
  std::vector<Rect> rects{{0, 0, 10, 10}};
  RectGrid grid;
  const auto rectAt = [&](std::size_t n) { return rects[n]; };
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(grid.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(grid.Holds(1, rects.size(), rectAt));
  rects.push_back({50, 50, 60, 60});
  EXPECT_FALSE(grid.Holds(2, rects.size(), rectAt)) << "a new version is searched by scans first";
  for (int i = 0; i < 3; ++i) grid.Holds(2, rects.size(), rectAt);
  int found = 0;
  grid.ForEachNear({55, 55, 55, 55}, [&](std::size_t) { return ++found, false; });
  EXPECT_EQ(found, 1);
  grid.Forget();
  EXPECT_FALSE(grid.Holds(2, rects.size(), rectAt));
}

}  // namespace
}  // namespace vorrel
