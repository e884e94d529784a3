// Where lines meet shape outlines, and text areas drawn over boxes.

#include "engine/view/shape_fixtures.h"

#include <gtest/gtest.h>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The built-in diamond's corners on a box of 200 by 100 at the origin.
constexpr int kDiamond = 2;

}  // namespace

TEST(ShapeOutline, SegmentsTowardsABoxEndOnTheOutlineOfItsShape) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  const Rect box(0, 0, 200, 100);
  const struct {
    int code;
    Point from;
    Point to;
    Point expected;
  } cases[] = {
      // The rectangle: the nearest edge of the box.
      {1, {100, -50}, {100, 50}, {100, 0}},
      {1, {-50, 50}, {100, 50}, {0, 50}},
      {1, {100, 300}, {100, 50}, {100, 100}},
      // The diamond: its corners straight on, its slanted edge at an angle.
      {kDiamond, {100, -50}, {100, 50}, {100, 0}},
      {kDiamond, {-50, 50}, {100, 50}, {0, 50}},
      {kDiamond, {50, -50}, {100, 50}, {80, 10}},
      // A segment that misses every outline and edge gives its second end.
      {1, {300, 300}, {400, 400}, {400, 400}},
      {kDiamond, {300, 300}, {400, 400}, {400, 400}},
      // User shapes and codes outside the library clip nowhere.
      {1000, {100, -50}, {100, 50}, {100, 50}},
      {-1, {100, -50}, {100, 50}, {100, 50}},
      {453, {100, -50}, {100, 50}, {100, 50}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(library.GetOutlinePoint(c.code, box, c.from.x, c.from.y, c.to.x, c.to.y), c.expected)
        << c.code << " from " << c.from.x << "," << c.from.y;
  }
}

namespace {

// What each element gives on its own, the farthest of those answers, then
// the fitted rectangle's edges, then the second end: the rule the shape's
// own query must keep however it scales and skips.
Point OutlinePointElementByElement(const Shape& shape, const Rect& target, Point p1, Point p2) {
  const Rect fitted = shape.FitRect(target);
  std::vector<Point> hits;
  for (const ShapeElement& e : shape.GetElements()) {
    const Point hit = e.GetOutlinePoint(fitted, shape.GetBounds(), p1, p2);
    if (hit != Point()) hits.push_back(hit);
  }
  if (const Point farthest = FarthestPoint(fitted.CenterPoint(), hits); farthest != Point()) return farthest;
  const Point corners[] = {
      fitted.TopLeft(), {fitted.right, fitted.top}, fitted.BottomRight(), {fitted.left, fitted.bottom}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Point hit = SegmentIntersection(p1, p2, corners[i], corners[(i + 1) % 4]);
    if (hit != Point()) return hit;
  }
  return p2;
}

}  // namespace

TEST(ShapeOutline, EveryBuiltInShapeMeetsSegmentsWhereItsElementsDoAtEverySizeAndPlace) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  // More box sizes than a shape keeps scaled copies of, visited in turn and
  // again, at places near the origin and far out.
  const Rect boxes[] = {{0, 0, 200, 100}, {40, 20, 136, 68}, {-300, 10, -100, 410},   {5000, 7000, 5120, 7030},
                        {0, 0, 200, 100}, {1, 2, 3, 4},      {700000, 0, 700240, 90}, {40, 20, 136, 68}};
  for (int code = 1; code < library.GetShapeCount(); ++code) {
    const Shape& shape = *library.GetShape(code);
    for (const Rect& box : boxes) {
      const Point c = box.CenterPoint();
      for (int i = 0; i < 12; ++i) {
        // From outside in every direction towards the centre or off it.
        const Point from(c.x + (i * 53) % 301 - 150, c.y + (i * 31) % 201 - 100);
        const Point to = i % 3 == 0 ? Point(c.x + box.Width() / 5, c.y) : c;
        EXPECT_EQ(shape.GetOutlinePoint(box, from, to), OutlinePointElementByElement(shape, box, from, to))
            << "code " << code << " box " << box.left << "," << box.top << " segment " << i;
      }
    }
  }
}

TEST(ShapeOutline, AChangedShapeMeetsSegmentsOnItsNewOutline) {
  Shape shape = BuiltIn(2, Rect(0, 0, 200, 100));
  const Rect box(0, 0, 200, 100);
  const Point from(50, -50), to(100, 50);
  EXPECT_EQ(shape.GetOutlinePoint(box, from, to), Point(80, 10));
  // A stroke above the diamond, at the same box size: the copy scaled for
  // the first question must not answer the second.
  shape.AddElement(Element(kShapePolyline, {{0, -20}, {200, -20}}));
  EXPECT_EQ(shape.GetOutlinePoint(box, from, to), Point(65, -20));
  const Point square[] = {{20, 20}, {180, 20}, {180, 80}, {20, 80}};
  shape.SetTextArea(box, square);
  EXPECT_EQ(shape.GetOutlinePoint(box, from, to), OutlinePointElementByElement(shape, box, from, to));
  shape.Resize(Rect(0, 0, 400, 100));
  EXPECT_EQ(shape.GetOutlinePoint(box, from, to), OutlinePointElementByElement(shape, box, from, to));
}

TEST(ShapeOutline, AShapeWithoutCrossingsFallsBackToItsFittedRectangle) {
  // A lone stroke in the middle: a line from above misses it and meets the
  // top edge of the fitted rectangle, a centred square here.
  const Shape stroke = ShapeOf(Rect(0, 0, 100, 100), {Element(kShapePolyline, {{40, 50}, {60, 50}})});
  EXPECT_EQ(stroke.GetOutlinePoint(Rect(0, 0, 200, 100), {20, -50}, {20, 50}), Point(20, 50));
  EXPECT_EQ(stroke.GetOutlinePoint(Rect(0, 0, 200, 100), {130, -50}, {130, 80}), Point(130, 0));
  // An element of one point has no outline.
  const ShapeElement dot = Element(kShapePolyline, {{5, 5}});
  EXPECT_EQ(dot.GetOutlinePoint(Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), {5, -5}, {5, 5}), Point());
}

TEST(ShapeOutline, FarthestPointKeepsTheFirstOfEqualsAndNeverTheCentre) {
  const Point centre(10, 10);
  EXPECT_EQ(FarthestPoint(centre, {}), Point());
  const Point onlyCentre[] = {{10, 10}};
  EXPECT_EQ(FarthestPoint(centre, onlyCentre), Point());
  const Point ties[] = {{10, 0}, {0, 10}, {12, 12}};
  EXPECT_EQ(FarthestPoint(centre, ties), Point(10, 0));
}

TEST(ShapeOutline, TheLineSpanUsesTheTextAreaEvenOutsideTheBounds) {
  Shape shape =
      ShapeOf(Rect(0, 0, 200, 100), {Element(kShapePolygon, {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}})});
  int left = -7;
  EXPECT_EQ(shape.GetLineSpan(150, &left), 0);
  EXPECT_EQ(left, -7);
  shape.AddElement(Element(kShapeTextArea, {{20, 90}, {180, 90}, {180, 180}, {20, 180}, {20, 90}}));
  EXPECT_EQ(shape.GetLineSpan(150, &left), 160);
  EXPECT_EQ(left, 20);
}

TEST(ShapeOutline, ATextAreaDrawnOpenIsClosedAndClampedIntoTheBox) {
  const auto areaOf = [](const Rect& box, std::vector<Point> drawn) {
    Shape shape = ShapeOf(Rect(0, 0, 200, 100), {Element(kShapePolygon, {{0, 0}, {200, 0}, {200, 100}, {0, 0}})});
    shape.SetTextArea(box, drawn);
    return shape.GetElements().back();
  };
  // Drawn open over a box at the origin of half the design size: closed,
  // the points left of and above the box moved to 1, then scaled.
  const ShapeElement open = areaOf(Rect(0, 0, 100, 50), {{-5, -5}, {50, 0}, {50, 25}});
  EXPECT_EQ(open.kind, kShapeTextArea);
  EXPECT_EQ(open.points, (std::vector<Point>{{2, 2}, {100, 2}, {100, 50}, {2, 2}}));
  EXPECT_EQ(open.rect, Rect(2, 2, 100, 50));

  // Points far outside a box elsewhere stay on its edge: the area never
  // reaches past the shape, and huge values do not overflow.
  const ShapeElement wild = areaOf(Rect(1000, 500, 1100, 550), {{1010, 510}, {2000000000, 510}, {1010, -2000000000}});
  for (const Point& p : wild.points) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 200);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 100);
  }
  EXPECT_EQ(wild.points.size(), 4u);

  // No points leave an empty text area, replacing the one there was.
  Shape shape = ShapeOf(Rect(0, 0, 200, 100), {});
  const Point some[] = {{10, 10}, {50, 10}, {50, 40}};
  shape.SetTextArea(Rect(0, 0, 100, 50), some);
  shape.SetTextArea(Rect(0, 0, 100, 50), {});
  ASSERT_EQ(shape.GetElements().size(), 1u);
  EXPECT_TRUE(shape.GetElements()[0].points.empty());
}

TEST(ShapeOutline, TheSameSegmentAskedAtOtherPlacesMeetsTheOutlineWhereItsElementsDo) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  // Boxes of odd and even sizes, and slanted segments whose crossings fall
  // between whole units, asked first at one place and then again moved
  // across the page, into negative coordinates and back: an answer kept
  // for one place must be the one the rule gives at every other.
  const Rect sizes[] = {{0, 0, 201, 101}, {0, 0, 96, 48}, {0, 0, 37, 113}};
  const Point offsets[] = {{1, 1}, {250, 90}, {7, 30001}, {-120, 40}, {250, 90}, {99999, 3}, {-5, -5}, {1, 1}};
  for (const int code : {1, 2, 3, 4, 5, 9}) {
    const Shape& shape = *library.GetShape(code);
    for (const Rect& size : sizes) {
      for (const Point& offset : offsets) {
        Rect box = size;
        box.OffsetRect(offset.x, offset.y);
        const Point c = box.CenterPoint();
        for (int i = 0; i < 8; ++i) {
          const Point from(c.x + (i * 47) % 171 - 85, c.y - 60 - (i * 13) % 41);
          const Point to = i % 2 ? c : Point(c.x + 3, c.y + 1);
          EXPECT_EQ(shape.GetOutlinePoint(box, from, to), OutlinePointElementByElement(shape, box, from, to))
              << "code " << code << " box " << box.left << "," << box.top << " segment " << i;
        }
      }
    }
  }
}
