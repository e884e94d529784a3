#include "engine/platform/geometry.h"

#include <gtest/gtest.h>

using vorrel::MulDiv;
using vorrel::Point;
using vorrel::Rect;

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
  struct Case { int a, b, c, expected; };
  const Case cases[] = {
      {10, 96, 72, 13},    // 13.33
      {9, 96, 72, 12},     // exactly 12
      {3, 1, 2, 2},        // 1.5 rounds up
      {-3, 1, 2, -2},      // -1.5 rounds away from zero
      {3, -1, 2, -2},
      {-3, -1, 2, 2},
      {5, 5, 0, -1},       // no divisor
      {0x40000000, 4, 1, -1},  // does not fit
      {0x40000000, 4, 2, -1},  // 2^31 does not fit either
      {-0x40000000, 4, 2, -2147483647 - 1},  // -2^31 does
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Rect, KeepsRightAndBottomEdgesOutside) {
  const Rect r(0, 0, 10, 20);
  EXPECT_TRUE(r.PtInRect({0, 0}));
  EXPECT_TRUE(r.PtInRect({9, 19}));
  EXPECT_FALSE(r.PtInRect({10, 5}));
  EXPECT_FALSE(r.PtInRect({5, 20}));
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 20);
}

TEST(Rect, CentreIsTheIntegerHalfTruncatedTowardZero) {
  EXPECT_EQ(Rect(0, 0, 11, 11).CenterPoint(), Point(5, 5));
  EXPECT_EQ(Rect(-11, -11, 0, 0).CenterPoint(), Point(-5, -5));
  EXPECT_EQ(Rect(2, 2, 6, 6).CenterPoint(), Point(4, 4));
}

TEST(Rect, NormalizeInflateOffset) {
  Rect r(10, 20, 0, 5);
  EXPECT_TRUE(r.IsRectEmpty());
  r.NormalizeRect();
  EXPECT_EQ(r, Rect(0, 5, 10, 20));
  r.InflateRect(2, 3);
  EXPECT_EQ(r, Rect(-2, 2, 12, 23));
  r.OffsetRect(2, -2);
  EXPECT_EQ(r, Rect(0, 0, 14, 21));
}

TEST(Rect, IntersectAndUnionFollowEmptiness) {
  Rect out;
  EXPECT_TRUE(out.IntersectRect({0, 0, 10, 10}, {5, 5, 15, 15}));
  EXPECT_EQ(out, Rect(5, 5, 10, 10));
  // Touching edges share no area.
  EXPECT_FALSE(out.IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}));
  EXPECT_TRUE(out.IsRectNull());

  EXPECT_TRUE(out.UnionRect({0, 0, 10, 10}, {20, 20, 30, 30}));
  EXPECT_EQ(out, Rect(0, 0, 30, 30));
  // An empty rectangle adds nothing, even far away.
  EXPECT_TRUE(out.UnionRect({0, 0, 10, 10}, {100, 100, 100, 200}));
  EXPECT_EQ(out, Rect(0, 0, 10, 10));
  EXPECT_FALSE(out.UnionRect({}, {}));
  // Two empty rectangles away from the origin leave the all-zero one, and
  // an empty first one gives the second whole; the bounds a pass gathers
  // start from such a rectangle and are united into themselves.
  out = Rect(5, 5, 5, 9);
  EXPECT_FALSE(out.UnionRect(out, {7, 3, 2, 3}));
  EXPECT_TRUE(out.IsRectNull());
  out = Rect(9, 9, 1, 1);
  EXPECT_TRUE(out.UnionRect(out, {-4, 2, 10, 8}));
  EXPECT_EQ(out, Rect(-4, 2, 10, 8));
  out = Rect(0, 0, 10, 10);
  EXPECT_TRUE(out.UnionRect(out, {5, -5, 20, 6}));
  EXPECT_EQ(out, Rect(0, -5, 20, 10));
}

TEST(Rect, ConvertsToQtWithOutsideEdges) {
  const Rect r(1, 2, 11, 22);
  EXPECT_EQ(r.toQRect().width(), 10);
  EXPECT_EQ(r.toQRect().right(), 10);
  EXPECT_EQ(Rect::fromQRect(r.toQRect()), r);
}
