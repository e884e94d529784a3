// The cuts of the routes down to their corners kept from one layout to the
// next: a route moved with its boxes takes its last cut moved with it, and a
// route changed in any other way since is cut afresh.

#include "engine/model/corner_route_memo.h"

#include "engine/model/route_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

PointArray Moved(PointArray route, Point by) {
  for (Point& p : route) p += by;
  return route;
}

PointArray Cut(PointArray route) {
  CutRouteToCorners(route);
  return route;
}

// One pass of the memo over the routes; what it made of each.
std::vector<PointArray> Pass(CornerRouteMemo& memo, std::vector<PointArray> routes) {
  memo.StartPass();
  for (PointArray& route : routes) memo.CutToCorners(route);
  memo.FinishPass();
  return routes;
}

// A flow line as the routing leaves it, with a repeated point and a
// straight run, and a loop line with corners.
const PointArray kFlowLine{{100, 20}, {100, 56}, {100, 56}, {100, 340}, {100, 375}};
const PointArray kLoopLine{{300, 50}, {240, 50}, {170, 50}, {170, 86}, {170, 120}};

TEST(CornerRouteMemo, ARouteMovedWithItsBoxesTakesItsLastCutMovedAlong) {
  CornerRouteMemo memo;
  ASSERT_EQ(Pass(memo, {kFlowLine, kLoopLine}), (std::vector<PointArray>{Cut(kFlowLine), Cut(kLoopLine)}));
  EXPECT_EQ(memo.GetTakenCount(), 0u);
  // Drag after drag, the routes moved each time by another offset.
  for (const Point by : {Point(30, 0), Point(-30, 0), Point(45, -12), Point(0, 0)}) {
    const std::vector<PointArray> cut = Pass(memo, {Moved(kFlowLine, by), Moved(kLoopLine, by)});
    EXPECT_EQ(cut, (std::vector<PointArray>{Moved(Cut(kFlowLine), by), Moved(Cut(kLoopLine), by)}))
        << by.x << ", " << by.y;
    EXPECT_EQ(memo.GetTakenCount(), 2u);
  }
}

TEST(CornerRouteMemo, ARouteChangedOtherwiseIsCutAfresh) {
  struct Case {
    const char* name;
    PointArray changed;
  };
  // Each differs from the loop line moved by (30, 0) in more than the offset.
  const Case cases[] = {
      {"one corner moved", {{330, 50}, {270, 50}, {200, 50}, {200, 90}, {200, 120}}},
      {"a point more", {{330, 50}, {270, 50}, {200, 50}, {200, 86}, {200, 120}, {260, 120}}},
      {"a point less", {{330, 50}, {270, 50}, {200, 50}, {200, 120}}},
      {"the last point moved alone", {{330, 50}, {270, 50}, {200, 50}, {200, 86}, {200, 121}}},
      {"its first point moved alone", {{330, 51}, {270, 50}, {200, 50}, {200, 86}, {200, 120}}},
      {"folded onto one point", {{330, 50}, {330, 50}, {330, 50}}},
  };
  for (const Case& c : cases) {
    CornerRouteMemo memo;
    Pass(memo, {kLoopLine});
    EXPECT_EQ(Pass(memo, {c.changed}), std::vector<PointArray>{Cut(c.changed)}) << c.name;
    EXPECT_EQ(memo.GetTakenCount(), 0u) << c.name;
    // The new cut is the one kept from then on.
    EXPECT_EQ(Pass(memo, {Moved(c.changed, {5, 5})}), std::vector<PointArray>{Moved(Cut(c.changed), {5, 5})})
        << c.name;
    EXPECT_EQ(memo.GetTakenCount(), 1u) << c.name;
  }
}

TEST(CornerRouteMemo, ARouteFoldedOntoOnePointKeepsItsEndsWhenMoved) {
  const PointArray spur{{50, 50}, {50, 90}, {50, 50}};
  CornerRouteMemo memo;
  Pass(memo, {spur});
  EXPECT_EQ(Pass(memo, {Moved(spur, {7, -3})}), std::vector<PointArray>{Moved(Cut(spur), {7, -3})});
  EXPECT_EQ(memo.GetTakenCount(), 1u);
}

// The routes of a layer are kept one after the other: one that gains a
// point or loses one changes where every later one's last cut lies, and
// every route must still be compared with its own.
TEST(CornerRouteMemo, RoutesAfterOneThatChangedLengthStillTakeTheirOwnCuts) {
  const PointArray third{{500, 10}, {500, 40}, {500, 40}, {560, 40}, {560, 90}};
  struct Case {
    const char* name;
    PointArray middle;
  };
  const Case cases[] = {
      {"a point more", {{300, 50}, {240, 50}, {170, 50}, {170, 86}, {170, 120}, {230, 120}}},
      {"a point less", {{300, 50}, {240, 50}, {170, 50}, {170, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CornerRouteMemo memo;
    Pass(memo, {kFlowLine, kLoopLine, third});
    const Point by(20, -5);
    EXPECT_EQ(Pass(memo, {Moved(kFlowLine, by), c.middle, Moved(third, by)}),
              (std::vector<PointArray>{Moved(Cut(kFlowLine), by), Cut(c.middle), Moved(Cut(third), by)}));
    EXPECT_EQ(memo.GetTakenCount(), 2u);
    // And the next pass compares with what this one cut.
    EXPECT_EQ(Pass(memo, {kFlowLine, Moved(c.middle, by), third}),
              (std::vector<PointArray>{Cut(kFlowLine), Moved(Cut(c.middle), by), Cut(third)}));
    EXPECT_EQ(memo.GetTakenCount(), 3u);
  }
}

}  // namespace
}  // namespace vorrel
