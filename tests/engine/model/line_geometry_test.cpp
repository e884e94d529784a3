/*
 * Pins down the integer results of helpers that work on point lists, segments and Bezier curves.
 * The tests share no state; each builds its points and compares exact values. Many inputs sit on
 * either side of a limit, so a changed comparison or rounding shows up as a failure. Look-ups
 * return an index or -1, while the snapping and inserting helpers change the list they are given
 * in place.
 */
#include "engine/model/line_geometry.h"

#include "engine/model/geometry_print.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(LineGeometry, BoundingRectangleOfPoints) {
  EXPECT_EQ(GetPointsRect({}), Rect(-32000, -32000, 32000, 32000));
  // Both points have x = 10, so the width would be zero and the right edge is widened to 11; the
  // height of 40 stays as it is.
  EXPECT_EQ(GetPointsRect({{10, 10}, {10, 50}}), Rect(10, 10, 11, 50));
  EXPECT_EQ(GetPointsRect({{40, 7}, {-5, 7}}), Rect(-5, 7, 40, 8));
  EXPECT_EQ(GetPointsRect({{3, 9}, {1, 2}, {8, 4}}), Rect(1, 2, 8, 9));
}

TEST(LineGeometry, BoundingRectangleOfARouteAndItsEndCentres) {
  // The end centres count as points of the route, wherever either list is
  // empty or long, and the no-points sweep still caps far-off points.
  const PointArray route{{3, 9}, {1, 2}, {8, 4}, {6, 6}, {2, 7}};
  const PointArray centres{{-4, 5}, {5, 12}};
  // Both coordinates exceed 32000, where the search for the minimum starts, so left and top stay
  // at 32000 while right and bottom reach 41000 and 50000.
  const PointArray farOff{{40000, 50000}, {41000, 50000}};
  const struct {
    const char* name;
    PointArray points;
    PointArray extra;
    Rect bounds;
  } cases[] = {
      {"a route of five points and both centres", route, centres, Rect(-4, 2, 8, 12)},
      {"the centres alone", {}, centres, Rect(-4, 5, 5, 12)},
      {"the route alone", route, {}, Rect(1, 2, 8, 9)},
      {"neither", {}, {}, Rect(-32000, -32000, 32000, 32000)},
      {"one centre", {}, PointArray{{7, 7}}, Rect(7, 7, 8, 8)},
      {"points beyond the sweep", farOff, {}, Rect(32000, 32000, 41000, 50000)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPointsRect(c.points, c.extra), c.bounds) << c.name;
}

TEST(LineGeometry, EffectRectangleFollowsTheFrameSides) {
  const Rect r(10, 20, 110, 220);
  // A side named in the flags moves outward by the size and a side not named moves inward: left 10
  // + 3 = 13, right 110 + 3 = 113.
  EXPECT_EQ(GetEffectRect(r, kFrameRight | kFrameBottom, 3), Rect(13, 23, 113, 223));
  EXPECT_EQ(GetEffectRect(r, kFrameLeft | kFrameTop, 3), Rect(7, 17, 107, 217));
  EXPECT_EQ(GetEffectRect(r, kFrameLeft | kFrameTop | kFrameRight | kFrameBottom, 3), Rect(7, 17, 113, 223));
  EXPECT_EQ(GetEffectRect(r, 0, 3), Rect(13, 23, 107, 217));
}

TEST(LineGeometry, ScalesPointsIntoATargetRectangle) {
  const PointArray points{{0, 0}, {100, 50}, {50, 25}};
  // The axes scale independently: (50, 25) gives x = 10 + 50 * 50 / 100 = 35 and y = 10 + 25 * 100
  // / 50 = 60.
  EXPECT_EQ(ScalePoints(points, {0, 0, 100, 50}, {10, 10, 60, 110}), (PointArray{{10, 10}, {60, 110}, {35, 60}}));
  // Truncated toward zero.
  EXPECT_EQ(ScalePoints({{1, 1}}, {0, 0, 3, 3}, {0, 0, 2, 2}), (PointArray{{0, 0}}));
}

TEST(LineGeometry, SegmentHitTestsWithinThreeUnits) {
  const struct {
    const char* name;
    Point a, b, p;
    bool hit;
  } cases[] = {
      {"3 beside a horizontal segment", {0, 0}, {100, 0}, {50, 3}, true},
      {"4 beside a horizontal segment", {0, 0}, {100, 0}, {50, -4}, false},
      {"beyond the end of a horizontal segment", {0, 0}, {100, 0}, {101, 0}, false},
      {"on the end of a horizontal segment", {100, 0}, {0, 0}, {100, 2}, true},
      {"3 beside a vertical segment", {5, 0}, {5, 100}, {2, 70}, true},
      {"4 beside a vertical segment", {5, 0}, {5, 100}, {9, 70}, false},
      {"beyond the end of a vertical segment", {5, 0}, {5, 100}, {5, -1}, false},
      {"next to a single point", {5, 5}, {5, 5}, {8, 5}, true},
      {"near an oblique segment", {0, 0}, {100, 100}, {50, 52}, true},
      {"3.5 from an oblique segment", {0, 0}, {100, 100}, {50, 55}, false},
      {"past the end of an oblique segment", {0, 0}, {100, 100}, {101, 101}, false},
  };
  // Upright and level segments take a point up to 3 to the side but none past their ends. The
  // oblique cases measure at right angles to the line: (50, 52) is about 1.4 away, (50, 55) about
  // 3.5.
  for (const auto& c : cases) EXPECT_EQ(HitTestSegment(c.a, c.b, c.p), c.hit) << c.name;
}

TEST(LineGeometry, FindsGripsAndSegmentsOfAPointList) {
  const PointArray points{{0, 0}, {100, 0}, {100, 100}};
  // A grip spans 3 units around its point, including the left and top edges but not the right: x
  // from 97 up to 102 for the point at 100.
  EXPECT_EQ(FindPointGrip(points, {102, 2}), 1);
  EXPECT_EQ(FindPointGrip(points, {103, 0}), -1);  // right edge of the grip is outside
  EXPECT_EQ(FindPointGrip(points, {97, -3}), 1);
  EXPECT_EQ(FindHitSegment(points, {50, 1}), 0);
  // The result is the index of the segment's first point, so 1 means the segment from (100, 0) to
  // (100, 100).
  EXPECT_EQ(FindHitSegment(points, {99, 50}), 1);
  EXPECT_EQ(FindHitSegment(points, {50, 50}), -1);
  EXPECT_EQ(FindHitSegment({}, {0, 0}), -1);
  EXPECT_EQ(FindPointGrip({}, {0, 0}), -1);
}

TEST(LineGeometry, PolygonHitUsesTheAlternateRule) {
  const PointArray square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_TRUE(PolygonContainsPoint(square, {50, 50}));
  EXPECT_FALSE(PolygonContainsPoint(square, {150, 50}));
  // A pentagram: its centre is wound twice and so lies outside.
  const PointArray star{{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}};
  // Going right from (50, 50), the outline is crossed near x = 65 and x = 81, an even count, so
  // the point is outside; from (50, 10) it is crossed once, near x = 53.
  EXPECT_FALSE(PolygonContainsPoint(star, {50, 50}));
  EXPECT_TRUE(PolygonContainsPoint(star, {50, 10}));
  EXPECT_FALSE(PolygonContainsPoint({}, {0, 0}));
}

TEST(LineGeometry, CurveToleranceGrowsBelowFullZoom) {
  const Point flat[4] = {{0, 0}, {33, 0}, {66, 0}, {100, 0}};
  const struct {
    int zoom;
    Point p;
    bool hit;
  } cases[] = {
      {100, {50, 2}, true},  {100, {50, 3}, false}, {0, {50, 2}, true},   {0, {50, 3}, false},
      {50, {50, 5}, true},   {50, {50, 6}, false},  {200, {50, 3}, false}, {100, {100, 2}, true},
      {100, {2, -2}, true},  {100, {105, 0}, false},
  };
  // At 100% a distance of 2 hits and 3 misses; at 50% the limit doubles, so 5 hits and 6 misses.
  // Zoom 0 behaves like 100%, and 200% does not widen the reach.
  for (const auto& c : cases)
    EXPECT_EQ(HitTestCurve(flat, c.p, c.zoom), c.hit) << c.zoom << "% at " << c.p.x << "," << c.p.y;

  const Point arch[4] = {{0, 100}, {0, 0}, {100, 0}, {100, 100}};
  // The middle of the arch is (50, 25). The point (50, 100) lies on the straight line between the
  // ends, 75 below it, and must not count as a hit.
  EXPECT_TRUE(HitTestCurve(arch, BezierPoint(arch, 0.5), 100));
  EXPECT_FALSE(HitTestCurve(arch, {50, 100}, 100));
}

TEST(LineGeometry, CurveTestEndsOnDegenerateCurves) {
  const Point still[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  EXPECT_TRUE(HitTestCurve(still, {8, 8}, 100));
  EXPECT_FALSE(HitTestCurve(still, {20, 20}, 100));
  // Stalls at both ends, then one long jump.
  const Point jump[4] = {{0, 0}, {0, 0}, {30000, 30000}, {30000, 30000}};
  EXPECT_FALSE(HitTestCurve(jump, {-50, 900}, 100));
}

TEST(LineGeometry, SnapsAPointToItsNeighbour) {
  const struct {
    const char* name;
    PointArray points;
    int n;
    bool closed;
    PointArray expected;
  } cases[] = {
      {"both axes within 4", {{0, 0}, {4, -4}}, 1, false, {{0, 0}, {0, 0}}},
      {"one axis within 4", {{0, 0}, {5, 3}}, 1, false, {{0, 0}, {5, 0}}},
      {"first point of a polygon to the last", {{3, 52}, {50, 0}, {0, 50}}, 0, true, {{0, 50}, {50, 0}, {0, 50}}},
      {"first point of an open line stays", {{3, 52}, {50, 0}, {0, 50}}, 0, false, {{3, 52}, {50, 0}, {0, 50}}},
      {"index past the end", {{0, 0}, {1, 1}}, 2, false, {{0, 0}, {1, 1}}},
  };
  // Each case is copied because the snap writes into the point list and the table is const.
  for (auto c : cases) {
    SnapPointToNeighbour(c.points, c.n, c.closed);
    EXPECT_EQ(c.points, c.expected) << c.name;
  }
}

TEST(LineGeometry, InsertsAPointSquaredOntoTheSegmentHit) {
  PointArray points{{0, 0}, {100, 0}, {100, 100}};
  EXPECT_TRUE(InsertPointOnSegment(points, {40, 2}));
  // The first insertion shifted the upright segment to index 2, so the new point must go in after
  // (100, 0), with x squared from 98 to 100.
  EXPECT_TRUE(InsertPointOnSegment(points, {98, 60}));
  EXPECT_EQ(points, (PointArray{{0, 0}, {40, 0}, {100, 0}, {100, 60}, {100, 100}}));
  EXPECT_FALSE(InsertPointOnSegment(points, {50, 50}));
  EXPECT_EQ(points.size(), 5u);
}
