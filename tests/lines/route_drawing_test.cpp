/*
 * Compares the whole list of drawing operations that DrawRoute returns, so an extra move, a
 * changed order or a shift of one unit fails. The first test varies the corners without jumps, the
 * next two put jumps on a straight line, and the last puts one on the leg of a chamfered corner. y
 * grows downwards, so a jump above the line has the smaller y.
 */
#include "lines/route_drawing.h"

#include "lines/geometry_print.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {
DrawOp M(int x, int y) { return DrawOp::MoveTo({x, y}); }
DrawOp L(int x, int y) { return DrawOp::LineTo({x, y}); }
DrawOp A(Rect r, Point from, Point to) { return DrawOp::Arc(r, from, to); }

// Clockwise round three sides, so that the turns go down-left, up-left and
// up-right of their corners.
const PointArray kHook{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}};
}  // namespace

// Corners take 10 units off each leg. Round ones also let the legs run past the arc's ends: at
// zoom 100 the first leg stops at x 91, though the arc ends at x 90. A leg of 15 between two
// corners cannot give 10 to both, so those stay square.
TEST(RouteDrawing, CornersByStyleAndZoom) {
  const struct {
    const char* name;
    PointArray route;
    int corners;
    // In percent. At 50 the legs run 2 units past the arc instead of 1, hence 92 and 12 rather
    // than 91 and 11.
    int zoom;
    DrawOps ops;
  } cases[] = {
      {"square", kHook, kCornersSquare, 100, {M(0, 0), L(100, 0), L(100, 100), L(0, 100), L(0, 50)}},
      {"rounded",
       kHook,
       kCornersRound,
       100,
       {M(0, 0), L(91, 0), A({80, 0, 100, 20}, {100, 10}, {90, 0}), M(100, 10), L(100, 11), M(100, 10),
        L(100, 91), A({80, 80, 100, 100}, {90, 101}, {100, 91}), M(90, 100),
        L(9, 100), A({0, 80, 20, 100}, {0, 90}, {10, 100}), M(9, 100), L(10, 100), M(0, 90),
        L(0, 50)}},
      {"rounded at 50 %",
       {{0, 0}, {100, 0}, {100, 100}},
       kCornersRound,
       50,
       {M(0, 0), L(92, 0), A({80, 0, 100, 20}, {100, 10}, {90, 0}), M(100, 10), L(100, 12), M(100, 10), L(100, 100)}},
      {"rounded down-right",
       {{100, 0}, {0, 0}, {0, 100}},
       kCornersRound,
       90,
       {M(100, 0), L(9, 0), A({0, 0, 20, 20}, {10, 0}, {0, 10}), M(0, 9), L(0, 10), M(0, 10), L(0, 100)}},
      {"chamfered",
       kHook,
       kCornersChamfer,
       100,
       {M(0, 0), L(90, 0), L(100, 10), L(100, 90), L(90, 100), L(10, 100), L(0, 90), L(0, 50)}},
      {"only corner with legs of 15",
       {{0, 0}, {15, 0}, {15, 15}},
       kCornersRound,
       100,
       {M(0, 0), L(6, 0), A({-5, 0, 15, 20}, {15, 10}, {5, 0}), M(15, 10), L(15, 11), M(15, 10), L(15, 15)}},
      {"middle corners with a leg of 15 stay square",
       {{0, 0}, {30, 0}, {30, 15}, {60, 15}},
       kCornersRound,
       100,
       {M(0, 0), L(30, 0), L(30, 15), L(60, 15)}},
      {"two points", {{0, 0}, {0, 0}, {50, 0}}, kCornersRound, 100, {M(0, 0), L(50, 0)}},
      {"no points", {}, kCornersRound, 100, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawRoute(c.route, c.corners, {}, kJumpNone, c.zoom), c.ops) << c.name;
}

// A jump takes 5 units each side of its point. At x 4 it would begin at -1, before the line does,
// and (50, 30) lies off the line, so both are left out; at 95 it just fits, ending at 100.
TEST(RouteDrawing, JumpsKeepClearOfSegmentEnds) {
  const PointArray jumps{{4, 0}, {50, 0}, {50, 30}, {95, 0}};
  const Rect at50(45, -5, 55, 5);
  const Rect at95(90, -5, 100, 5);
  EXPECT_EQ(DrawRoute({{0, 0}, {100, 0}}, kCornersSquare, jumps, kJumpArcAbove, 100),
            (DrawOps{M(0, 0), L(45, 0), A(at50, {55, 0}, {45, 0}), M(55, 0), L(55, 0), L(90, 0),
                     A(at95, {100, 0}, {90, 0}), M(100, 0), L(100, 0), L(100, 0)}));
  EXPECT_EQ(DrawRoute({{0, 0}, {100, 0}}, kCornersSquare, jumps, kJumpNone, 100), (DrawOps{M(0, 0), L(100, 0)}));
}

// An arc's ends are given counterclockwise as seen on screen: from x 55 to 45 above the line, from
// 45 to 55 below it, whichever way the route runs.
TEST(RouteDrawing, JumpsStayOnTheirSideWhateverWayTheLineRuns) {
  const PointArray jump{{50, 0}};
  const Rect square(45, -5, 55, 5);
  const struct {
    const char* name;
    PointArray route;
    int style;
    DrawOps ops;
  } cases[] = {
      {"arc above, rightwards", {{0, 0}, {100, 0}}, kJumpArcAbove, {M(0, 0), L(45, 0), A(square, {55, 0}, {45, 0}), M(55, 0), L(55, 0), L(100, 0)}},
      {"arc above, leftwards", {{100, 0}, {0, 0}}, kJumpArcAbove, {M(100, 0), L(55, 0), A(square, {55, 0}, {45, 0}), M(45, 0), L(45, 0), L(0, 0)}},
      {"arc below, leftwards", {{100, 0}, {0, 0}}, kJumpArcBelow, {M(100, 0), L(55, 0), A(square, {45, 0}, {55, 0}), M(45, 0), L(45, 0), L(0, 0)}},
      {"peak above, leftwards", {{100, 0}, {0, 0}}, kJumpPeakAbove, {M(100, 0), L(55, 0), L(50, -5), L(45, 0), L(0, 0)}},
      {"bridge below, rightwards", {{0, 0}, {100, 0}}, kJumpBridgeBelow, {M(0, 0), L(45, 0), L(45, 5), L(55, 5), L(55, 0), L(100, 0)}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawRoute(c.route, kCornersSquare, jump, c.style, 100), c.ops) << c.name;
}

TEST(RouteDrawing, CornerLegsJumpToo) {
  // Rounded corners draw their legs through the jump walk even without a
  // jump style, which then just draws through the jump.
  EXPECT_EQ(DrawRoute({{0, 0}, {100, 0}, {100, 100}}, kCornersChamfer, {{50, 0}}, kJumpNone, 100),
            (DrawOps{M(0, 0), L(45, 0), L(55, 0), L(90, 0), L(100, 10), L(100, 100)}));
}
