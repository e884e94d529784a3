#include "engine/routing/squeezed_axes.h"

#include "engine/model/random_rects.h"
#include "engine/model/rect_grid.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vorrel {
namespace {

using test::Meets;
using test::RandomRects;
using test::ScanAnswer;

std::vector<Rect> Ordered(std::vector<Rect> rects) {
  for (Rect& r : rects) r.NormalizeRect();
  return rects;
}

// Narrow columns of boxes far apart, as a previous-version document keeps
// its runs, or the same turned into rows.
std::vector<Rect> FarApartRuns(int runs, int perRun, bool columns) {
  std::vector<Rect> rects;
  for (int run = 0; run < runs; ++run) {
    for (int k = 0; k < perRun; ++k) {
      const Rect box(run * 300000 + (run % 3) * 7, k * 60, run * 300000 + 96, k * 60 + 48);
      rects.push_back(columns ? box : Rect(box.top, box.left, box.bottom, box.right));
    }
  }
  return rects;
}

TEST(SqueezedAxes, CutsOnlyTheEmptyStretchesLongerThanTheKeptLength) {
  SqueezedAxes map;
  // Along x: a stretch of 990 and one of 3990 are cut to 20, one of 15
  // stays; along y nothing is empty.
  map.Build({{0, 0, 10, 50}, {1000, 0, 1010, 50}, {5000, 0, 5010, 50}, {5025, 0, 5030, 50}}, Size(20, 20));
  struct Case {
    Rect given;
    Rect mapped;
  };
  const Case cases[] = {
      {{0, 0, 10, 50}, {0, 0, 10, 50}},
      {{1000, 0, 1010, 50}, {30, 0, 40, 50}},
      {{5000, 0, 5010, 50}, {60, 0, 70, 50}},
      {{5025, 0, 5030, 50}, {85, 0, 90, 50}},
      // Within a cut stretch: as far as the kept length, then no further.
      {{15, 0, 500, 50}, {15, 0, 30, 50}},
      // Before the first box and beyond the last.
      {{-40, -5, 6000, 70}, {-40, -5, 1060, 70}},
  };
  for (const Case& c : cases) {
    const Rect mapped = map.Map(c.given);
    EXPECT_EQ(mapped, c.mapped) << c.given.left << " " << c.given.right << " -> " << mapped.left << " " << mapped.right;
  }
}

// A grid over the mapped rectangles, searched with mapped areas and its
// answer tested against the rectangles themselves, finds what a scan does.
TEST(SqueezedAxes, GridOverMappedRectanglesFindsWhatAScanFinds) {
  std::mt19937 random(23);
  std::vector<std::vector<Rect>> layers{FarApartRuns(40, 50, true), FarApartRuns(40, 50, false),
                                        FarApartRuns(3, 400, true)};
  for (int layer = 0; layer < 12; ++layer)
    layers.push_back(Ordered(RandomRects(random, 1 + layer * 40, layer % 2 ? 60 : 40000, 1 + layer % 5, false)));
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    const std::vector<Rect>& rects = layers[layer];
    SqueezedAxes map;
    map.Build(rects, Size(50, 50));
    RectGrid grid;
    grid.Build(rects.size(), [&](std::size_t n) { return map.Map(rects[n]); });
    Rect bounds = rects.front();
    for (const Rect& r : rects)
      bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                std::max(bounds.bottom, r.bottom)};
    std::uniform_int_distribution<int> x(bounds.left - 100, bounds.right + 100);
    std::uniform_int_distribution<int> y(bounds.top - 100, bounds.bottom + 100);
    std::uniform_int_distribution<int> extent(0, 400);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int q = 0; q < 400; ++q) {
      Rect area(x(random), y(random), 0, 0);
      const Rect& some = rects[static_cast<std::size_t>(q) % rects.size()];
      switch (shape(random)) {
        case 0:  // a point
          area.right = area.left;
          area.bottom = area.top;
          break;
        case 1:  // on a box's corner, out to one side
          area = {some.right, some.bottom, some.right + extent(random), some.bottom};
          break;
        default:
          area.right = area.left + extent(random) * (shape(random) == 3 ? 1000 : 1);
          area.bottom = area.top + extent(random);
          break;
      }
      std::set<std::size_t> found;
      grid.ForEachNear(map.Map(area), [&](std::size_t n) {
        if (Meets(rects[n], area)) found.insert(n);
        return false;
      });
      ASSERT_EQ(found, ScanAnswer(rects, area))
          << "layer " << layer << " area " << area.left << "," << area.top << " " << area.right << "," << area.bottom;
    }
  }
}

}  // namespace
}  // namespace vorrel
