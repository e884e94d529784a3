/*
 * Draws routes into a recording device context and compares the calls with the expected list, as
 * text and in order. A route is a run of points with a corner style, a jump style, a zoom and the
 * points where it jumps over other lines. The tests cover the corners alone, then jumps on
 * straight segments, then both together. The expected texts fix the exact end points, including
 * overlaps and lines of no length.
 */
#include "engine/model/route_drawing.h"

#include "engine/model/draw_calls.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {
// Each call uses a fresh context, so the result holds the calls of this one route only.
QStringList Draw(const PointArray& route, int corners, const PointArray& jumps, int style, int zoom) {
  RecordingDC dc;
  DrawRoute(dc, route, corners, jumps, style, zoom);
  return test::DrawCalls(dc);
}

// Clockwise round three sides, so that the turns go down-left, up-left and
// up-right of their corners.
const PointArray kHook{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}};
}  // namespace

// Round and chamfered corners cut 10 off each leg. For the corner at (100, 0) the chamfer runs
// from (90, 0) to (100, 10), and the arc fits the box (80, 0, 100, 20). Its start and end points
// keep the same sense of rotation whichever way the route turns.
TEST(RouteDrawing, CornersByStyleAndZoom) {
  const struct {
    const char* name;
    // A repeated point adds no segment: (0, 0), (0, 0), (50, 0) draws one line. An empty route
    // draws nothing.
    PointArray route;
    // A leg of 15 is enough for a single corner, which needs 10. Between two corners it would need
    // 20, so both stay square.
    int corners;
    // Legs beside an arc overlap it by 1 at a zoom of 100 or 90 and by 2 at 50. The first leg
    // therefore ends at 91 or 92, not at 90.
    int zoom;
    QStringList calls;
  } cases[] = {
      {"square", kHook, kCornersSquare, 100, {"LineTo 0,0 100,0", "LineTo 100,0 100,100", "LineTo 100,100 0,100", "LineTo 0,100 0,50"}},
      {"rounded",
       kHook,
       kCornersRound,
       100,
       {"LineTo 0,0 91,0", "Arc 80,0,100,20 100,10 90,0", "LineTo 100,10 100,11",
        "LineTo 100,10 100,91", "Arc 80,80,100,100 90,101 100,91",
        "LineTo 90,100 9,100", "Arc 0,80,20,100 0,90 10,100", "LineTo 9,100 10,100",
        "LineTo 0,90 0,50"}},
      {"rounded at 50 %",
       {{0, 0}, {100, 0}, {100, 100}},
       kCornersRound,
       50,
       {"LineTo 0,0 92,0", "Arc 80,0,100,20 100,10 90,0", "LineTo 100,10 100,12", "LineTo 100,10 100,100"}},
      {"rounded down-right",
       {{100, 0}, {0, 0}, {0, 100}},
       kCornersRound,
       90,
       {"LineTo 100,0 9,0", "Arc 0,0,20,20 10,0 0,10", "LineTo 0,9 0,10", "LineTo 0,10 0,100"}},
      {"chamfered",
       kHook,
       kCornersChamfer,
       100,
       {"LineTo 0,0 90,0", "LineTo 90,0 100,10", "LineTo 100,10 100,90", "LineTo 100,90 90,100", "LineTo 90,100 10,100",
        "LineTo 10,100 0,90", "LineTo 0,90 0,50"}},
      {"only corner with legs of 15",
       {{0, 0}, {15, 0}, {15, 15}},
       kCornersRound,
       100,
       {"LineTo 0,0 6,0", "Arc -5,0,15,20 15,10 5,0", "LineTo 15,10 15,11", "LineTo 15,10 15,15"}},
      {"middle corners with a leg of 15 stay square",
       {{0, 0}, {30, 0}, {30, 15}, {60, 15}},
       kCornersRound,
       100,
       {"LineTo 0,0 30,0", "LineTo 30,0 30,15", "LineTo 30,15 60,15"}},
      {"two points", {{0, 0}, {0, 0}, {50, 0}}, kCornersRound, 100, {"LineTo 0,0 50,0"}},
      {"no points", {}, kCornersRound, 100, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.route, c.corners, {}, kJumpNone, c.zoom), c.calls) << c.name;
}

TEST(RouteDrawing, JumpsKeepClearOfSegmentEnds) {
  // A jump takes 5 to either side. The one at 4 would start before the line and is left out, while
  // the one at 95 ends exactly at 100 and stays. (50, 30) does not lie on the line and is ignored.
  const PointArray jumps{{4, 0}, {50, 0}, {50, 30}, {95, 0}};
  EXPECT_EQ(Draw({{0, 0}, {100, 0}}, kCornersSquare, jumps, kJumpArcAbove, 100),
            (QStringList{"LineTo 0,0 45,0", "Arc 45,-5,55,5 55,0 45,0", "LineTo 55,0 55,0", "LineTo 55,0 90,0",
                         "Arc 90,-5,100,5 100,0 90,0", "LineTo 100,0 100,0", "LineTo 100,0 100,0"}));
  EXPECT_EQ(Draw({{0, 0}, {100, 0}}, kCornersSquare, jumps, kJumpNone, 100), (QStringList{"LineTo 0,0 100,0"}));
}

// Above means smaller y, whichever way the line is drawn. Going left, the line meets the jump at
// 55 first and leaves it at 45, but an arc above keeps its start and end points. An arc below
// swaps them, a peak above rises to y = -5 and a bridge below drops to y = 5.
TEST(RouteDrawing, JumpsStayOnTheirSideWhateverWayTheLineRuns) {
  const PointArray jump{{50, 0}};
  const struct {
    const char* name;
    PointArray route;
    int style;
    QStringList calls;
  } cases[] = {
      {"arc above, rightwards", {{0, 0}, {100, 0}}, kJumpArcAbove,
       {"LineTo 0,0 45,0", "Arc 45,-5,55,5 55,0 45,0", "LineTo 55,0 55,0", "LineTo 55,0 100,0"}},
      {"arc above, leftwards", {{100, 0}, {0, 0}}, kJumpArcAbove,
       {"LineTo 100,0 55,0", "Arc 45,-5,55,5 55,0 45,0", "LineTo 45,0 45,0", "LineTo 45,0 0,0"}},
      {"arc below, leftwards", {{100, 0}, {0, 0}}, kJumpArcBelow,
       {"LineTo 100,0 55,0", "Arc 45,-5,55,5 45,0 55,0", "LineTo 45,0 45,0", "LineTo 45,0 0,0"}},
      {"peak above, leftwards", {{100, 0}, {0, 0}}, kJumpPeakAbove,
       {"LineTo 100,0 55,0", "LineTo 55,0 50,-5", "LineTo 50,-5 45,0", "LineTo 45,0 0,0"}},
      {"bridge below, rightwards", {{0, 0}, {100, 0}}, kJumpBridgeBelow,
       {"LineTo 0,0 45,0", "LineTo 45,0 45,5", "LineTo 45,5 55,5", "LineTo 55,5 55,0", "LineTo 55,0 100,0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.route, kCornersSquare, jump, c.style, 100), c.calls) << c.name;
}

// The leg is split at 45 and 55 around the jump and ends at 90, where the chamfer begins. A square
// route without a jump style stays one unbroken line instead.
TEST(RouteDrawing, CornerLegsJumpToo) {
  // Rounded corners draw their legs through the jump walk even without a
  // jump style, which then just draws through the jump.
  EXPECT_EQ(Draw({{0, 0}, {100, 0}, {100, 100}}, kCornersChamfer, {{50, 0}}, kJumpNone, 100),
            (QStringList{"LineTo 0,0 45,0", "LineTo 45,0 55,0", "LineTo 55,0 90,0", "LineTo 90,0 100,10", "LineTo 100,10 100,100"}));
}
