#include "engine/routing/rect_split_tree.h"

#include "engine/model/random_rects.h"
#include "engine/routing/clear_way_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vorrel {
namespace {

using test::RandomRects;

// What the tree hands out, each once, kept when the segment passes through.
std::set<std::size_t> TreeAnswer(RectSplitTree& tree, const std::vector<Rect>& rects, Point a, Point b) {
  std::vector<std::size_t> candidates;
  tree.ForEachNearSegment(a, b, [&](std::size_t n) {
    candidates.push_back(n);
    return false;
  });
  const std::set<std::size_t> distinct(candidates.begin(), candidates.end());
  EXPECT_EQ(distinct.size(), candidates.size()) << "a rectangle handed out twice";
  std::set<std::size_t> through;
  for (std::size_t n : distinct)
    if (PassesThroughInside(rects[n], a, b)) through.insert(n);
  return through;
}

std::set<std::size_t> ScanAnswer(const std::vector<Rect>& rects, Point a, Point b) {
  std::set<std::size_t> through;
  for (std::size_t n = 0; n < rects.size(); ++n)
    if (PassesThroughInside(rects[n], a, b)) through.insert(n);
  return through;
}

// Boxes in a row down and to the right, each a step from the last, as the
// bones of a fishbone drawn as one chain stand.
std::vector<Rect> DiagonalRow(int count, Point step) {
  std::vector<Rect> rects;
  for (int k = 0; k < count; ++k) rects.emplace_back(k * step.x, k * step.y, k * step.x + 48, k * step.y + 24);
  return rects;
}

TEST(RectSplitTree, FindsEveryRectangleASegmentPassesThroughAsAScanDoes) {
  std::mt19937 random(29);
  std::vector<std::vector<Rect>> layers{DiagonalRow(300, {71, 20}), DiagonalRow(300, {-40, 30})};
  for (int layer = 0; layer < 16; ++layer) {
    std::vector<Rect> rects = RandomRects(random, 1 + layer * 30, layer % 2 ? 60 : 4000, 1 + layer % 4, false);
    for (Rect& r : rects) r.NormalizeRect();
    layers.push_back(rects);
  }
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    const std::vector<Rect>& rects = layers[layer];
    RectSplitTree tree;
    tree.Build(rects);
    std::uniform_int_distribution<std::size_t> some(0, rects.size() - 1);
    std::uniform_int_distribution<int> coordinate(-12000, 12000);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int q = 0; q < 300; ++q) {
      Point a(coordinate(random), coordinate(random));
      Point b(coordinate(random), coordinate(random));
      const Rect& r = rects[some(random)];
      const Rect& s = rects[some(random)];
      switch (shape(random)) {
        case 0:  // corner to corner: through corners exactly, or along edges
          a = r.TopLeft();
          b = shape(random) < 2 ? s.BottomRight() : Point(s.right, s.top);
          break;
        case 1:  // from inside one box out across the layer
          a = r.CenterPoint();
          break;
        case 2:  // along an edge, or a point
          a = r.TopLeft();
          b = shape(random) < 2 ? Point(r.right, r.top) : a;
          break;
        default:
          break;
      }
      ASSERT_EQ(TreeAnswer(tree, rects, a, b), ScanAnswer(rects, a, b))
          << "layer " << layer << " segment " << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
  }
}

TEST(RectSplitTree, HandsOutOnlyTheBoxesNearALongSegmentBesideADiagonalRow) {
  // A rib that leaves the row at the corner of its first box and falls a
  // little less steeply than the row: its area holds nearly the whole row,
  // the boxes it comes near are a few at its start.
  const std::vector<Rect> rects = DiagonalRow(4000, {71, 20});
  RectSplitTree tree;
  tree.Build(rects);
  const Point a(48, 0);
  const Point b(a.x + 4000 * 71, a.y + 4000 * 20 - 8000);
  int candidates = 0;
  EXPECT_FALSE(tree.ForEachNearSegment(a, b, [&](std::size_t n) {
    ++candidates;
    return PassesThroughInside(rects[n], a, b);
  }));
  EXPECT_LT(candidates, 200);
}

TEST(RectSplitTree, StopsWhenTheVisitSaysSoAndFindsNothingInAnEmptyLayer) {
  const std::vector<Rect> rects = DiagonalRow(40, {50, 50});
  RectSplitTree tree;
  tree.Build(rects);
  int visits = 0;
  EXPECT_TRUE(tree.ForEachNearSegment({0, 0}, {2000, 2000}, [&](std::size_t) { return ++visits == 3; }));
  EXPECT_EQ(visits, 3);
  RectSplitTree empty;
  empty.Build({});
  EXPECT_FALSE(empty.ForEachNearSegment({0, 0}, {10, 10}, [](std::size_t) { return true; }));
}

}  // namespace
}  // namespace vorrel
