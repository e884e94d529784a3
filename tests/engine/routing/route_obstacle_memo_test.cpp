// What the check of the routes against the boxes keeps from one layout to
// the next: a route that moved with its boxes, drag after drag, is still
// known clear, and one the boxes moved away from is looked at again.

#include "engine/routing/route_obstacle_memo.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

Rect Moved(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

PointArray Moved(PointArray route, Point by) {
  for (Point& p : route) p += by;
  return route;
}

TEST(RouteObstacleMemo, KnowsARouteThatMovedWithItsBoxesOverManyChecks) {
  // A route between two boxes that a drag carries, and a box far away that
  // stays.
  const Rect start{0, 0, 40, 20};
  const Rect end{0, 100, 40, 120};
  const Rect far{500, 500, 540, 520};
  const PointArray route{{20, 20}, {20, 100}};
  const Point drag{10, 0};
  const auto check = [&](RouteObstacleMemo& memo, int boxesMoved, int routeMoved) {
    memo.StartCheck({Moved(start, {drag.x * boxesMoved, 0}), Moved(end, {drag.x * boxesMoved, 0}), far});
    const bool known = memo.IsKnownClear(0, Moved(route, {drag.x * routeMoved, 0}));
    memo.FinishCheck(1);
    return known;
  };
  RouteObstacleMemo memo;
  memo.StartCheck({start, end, far});
  EXPECT_FALSE(memo.IsKnownClear(0, route)) << "nothing is known before a check";
  memo.NoteClear(0, route);
  memo.FinishCheck(1);
  for (int moves = 1; moves <= 3; ++moves) EXPECT_TRUE(check(memo, moves, moves)) << "carried " << moves << " times";
  EXPECT_FALSE(check(memo, 4, 3)) << "the boxes moved on beside a route that stayed";
  // Found clear where it stands after it was carried: known from there.
  memo.StartCheck({Moved(start, {4 * drag.x, 0}), Moved(end, {4 * drag.x, 0}), far});
  memo.NoteClear(0, Moved(route, {3 * drag.x, 0}));
  memo.FinishCheck(1);
  EXPECT_TRUE(check(memo, 4, 3)) << "nothing moved";
  EXPECT_TRUE(check(memo, 5, 4)) << "carried once more";
  EXPECT_FALSE(check(memo, 6, 6)) << "the route moved further than its boxes";
}

TEST(RouteObstacleMemo, ARouteCarriedOntoABoxThatStayedIsLookedAtAgain) {
  // The route's boxes are carried right, drag after drag, towards a post
  // that stays; the route runs into the post's column on the third drag.
  const Rect start{0, 0, 40, 20};
  const Rect end{0, 100, 40, 120};
  const Rect post{45, 40, 55, 60};
  const PointArray route{{20, 20}, {20, 100}};
  RouteObstacleMemo memo;
  memo.StartCheck({start, end, post});
  memo.NoteClear(0, route);
  memo.FinishCheck(1);
  for (int moves = 1; moves <= 3; ++moves) {
    const Point by{10 * moves, 0};
    memo.StartCheck({Moved(start, by), Moved(end, by), post});
    EXPECT_EQ(memo.IsKnownClear(0, Moved(route, by)), moves < 3) << "carried " << moves << " times";
    memo.FinishCheck(1);
  }
}

}  // namespace
}  // namespace vorrel
