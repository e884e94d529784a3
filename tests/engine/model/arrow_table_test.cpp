/*
 * Checks the arrow head figures twice: as a table of points and as drawing calls. Draw lets
 * DrawArrowHead work on a RecordingDC and returns the recorded calls as text, so a case compares
 * the whole list, order included. The half discs have too many points for that and are checked by
 * point count and bounds. With the tip at 100,100 and a line running right, subtracting 100 from a
 * drawn coordinate gives the scaled figure coordinate.
 */
#include "engine/model/arrow_table.h"

#include "engine/model/draw_calls.h"
#include "engine/model/geometry_print.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {
constexpr Point kTip(100, 100);
constexpr Point kRight(200, 100);

// The empty default rectangle stands for an ordinary line end; the combo sample test passes a real
// item rectangle.
QStringList Draw(Point tip, Point dir, int figure, int sizeClass, const Rect& sample = Rect()) {
  RecordingDC dc;
  DrawArrowHead(dc, tip, dir, figure, sizeClass, sample);
  return test::DrawCalls(dc);
}
}  // namespace

TEST(ArrowTable, HoldsTheTwentyTwoFiguresWithTheirTips) {
  const ArrowTable& table = GetArrowTable();
  ASSERT_EQ(table.GetCount(), 22);
  const int counts[] = {3, 4, 7, 8, 4, 6, 8, 10, 8, 8, 3, 3, 4, 9, 4, 7, 3, 7, 6, 3, 3, 3};
  for (int f = 0; f < 22; ++f) {
    EXPECT_EQ(static_cast<int>(table.GetFigure(f).size()), counts[f]) << f;
    EXPECT_EQ(table.GetFigure(f)[0], Point(0, 0)) << f;
  }
  // Point order matters here: the path runs from one wing to the head at 8,0, on to a bar at x 9,
  // up and down it, and back through 8,0 to the other wing. The repeated points are part of the
  // stroke.
  EXPECT_EQ(table.GetFigure(13), (PointArray{{0, 0}, {0, -4}, {8, 0}, {9, 0}, {9, -4}, {9, 4}, {9, 0}, {8, 0}, {0, 4}}));
  EXPECT_EQ(table.GetFigure(21), (PointArray{{0, 0}, {8, -4}, {8, 4}}));
}

// Size classes 0, 1 and 2 scale by 1, 1.5 and 2, so the corner 8,-4 lands at 108,96, then 112,94,
// then 116,92. Turning is a rotation: with the line pointing up the same corner becomes 96,92. The
// open heads do not draw the 0,0 that begins their figure; their polyline starts with the second
// point doubled.
TEST(ArrowTable, TurnsAndScalesFiguresAlongTheLineEnd) {
  const struct {
    const char* name;
    Point dir;
    int figure;
    int sizeClass;
    QStringList calls;
  } cases[] = {
      {"triangle, class 0", kRight, 0, 0, {"Polygon 100,100 108,96 108,104"}},
      {"triangle, class 2", kRight, 0, 2, {"Polygon 100,100 116,92 116,108"}},
      {"triangle, class 1", kRight, 0, 1, {"Polygon 100,100 112,94 112,106"}},
      {"figure past the table", kRight, 25, 0, {"Polygon 100,100 108,96 108,104"}},
      {"line end pointing up", {100, 0}, 0, 0, {"Polygon 100,100 96,92 104,92"}},
      {"line end pointing left", {0, 100}, 1, 0, {"Polygon 100,100 100,104 92,100 100,96"}},
      {"ball touches the tip", kRight, 19, 0, {"Ellipse 100,96,108,104"}},
      {"open head with ball, class 1", kRight, 14, 1, {"Polyline 100,94 100,94 112,100 100,106", "Ellipse 112,97,118,103"}},
      {"open head with ball, class 0", kRight, 14, 0, {"Polyline 100,96 100,96 108,100 100,104", "Ellipse 108,98,112,102"}},
      {"bar with ball", kRight, 16, 0, {"Polyline 103,96 103,96 103,104", "Ellipse 108,98,112,102"}},
      {"arc pair", kRight, 11, 0, {"Arc 97,96,111,110 90,110 118,110", "Arc 97,90,111,104 118,90 90,90"}},
      {"closed arc pair",
       kRight,
       10,
       0,
       {"Polygon 100,100 108,96 108,104", "Arc 97,96,111,110 90,110 118,110", "Arc 97,90,111,104 118,90 90,90"}},
      {"tip on the direction point", kTip, 0, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(kTip, c.dir, c.figure, c.sizeClass), c.calls) << c.name;
}

TEST(ArrowTable, HalfDiscsLieOnTheirSideOfTheTip) {
  RecordingDC dc;
  DrawArrowHead(dc, kTip, kRight, 21, 0);
  DrawArrowHead(dc, kTip, kRight, 20, 2);
  ASSERT_EQ(dc.Records().size(), 2u);
  const PointArray& nearDisc = dc.Records()[0].points;
  ASSERT_EQ(nearDisc.size(), 31u);
  EXPECT_EQ(nearDisc.front(), Point(100, 105));
  // The limits allow 6 units in class 0 and 12 in class 2, and neither disc may reach back past
  // the tip at x 100.
  for (const Point& p : nearDisc) {
    EXPECT_GE(p.x, 100);
    EXPECT_LE(p.x, 106);
    EXPECT_LE(std::abs(p.y - 100), 6);
  }
  const PointArray& farDisc = dc.Records()[1].points;
  ASSERT_EQ(farDisc.size(), 31u);
  for (const Point& p : farDisc) {
    EXPECT_GE(p.x, 100);
    EXPECT_LE(p.x, 112);
  }
}

TEST(ArrowTable, ComboSampleDrawsArcsAndDiscsInTheItemRectangle) {
  const Rect item(0, 0, 100, 20);
  EXPECT_EQ(Draw({0, 10}, {100, 10}, 11, 2, item), (QStringList{"Arc 0,0,75,20 75,2 0,2", "Arc 0,0,75,20 0,18 75,18"}));
  // The sample shows the disc of figure 21 from the other half, unscaled,
  // around a point 8 below the item's top.
  RecordingDC dc;
  DrawArrowHead(dc, {0, 10}, {100, 10}, 21, 2, item);
  ASSERT_EQ(dc.Records().size(), 1u);
  ASSERT_EQ(dc.Records()[0].points.size(), 31u);
  for (const Point& p : dc.Records()[0].points) {
    // These limits are measured from the item's top left corner; the line end passed in, at y 10,
    // does not shift the disc.
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 16);
    EXPECT_LE(std::abs(p.y - 8), 8);
  }
}
