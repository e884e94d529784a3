#include "engine/model/route_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vorrel {

namespace {

// Closer than this to the previous point's coordinate, a hand-placed point
// snaps to it.
constexpr int kSnapDistance = 5;

}  // namespace

void SimplifyRoute(PointArray& route) {
  route.erase(std::unique(route.begin(), route.end()), route.end());
  const std::size_t m = route.size();
  if (m < 5) return;
  // The first two points and the last two stay; a point between goes where
  // it lies in line with the last point kept and the one after it. Each
  // point is weighed before the kept ones are moved down past it, and none
  // is moved onto a point still to be read.
  Point kept = route[1];
  std::size_t out = 2;
  for (std::size_t i = 2; i + 2 < m; ++i) {
    const Point p = route[i];
    const Point next = route[i + 1];
    const bool sameX = kept.x == p.x && p.x == next.x;
    const bool sameY = kept.y == p.y && p.y == next.y;
    if (sameX || sameY) continue;
    kept = p;
    route[out++] = p;
  }
  route[out++] = route[m - 2];
  route[out++] = route[m - 1];
  route.resize(out);
}

void KeepCornerPoints(PointArray& route) {
  const auto straight = [](Point a, Point b, Point c) {
    return static_cast<long long>(b.x - a.x) * (c.y - b.y) == static_cast<long long>(b.y - a.y) * (c.x - b.x);
  };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < route.size(); ++i) {
    const Point p = route[i];
    if (kept > 0 && route[kept - 1] == p) continue;
    route[kept++] = p;
    // The point before p is no corner: it goes, and a spur that came back
    // to the point before that folds away with it.
    while (kept >= 3 && straight(route[kept - 3], route[kept - 2], route[kept - 1])) {
      route[kept - 2] = route[kept - 1];
      --kept;
      if (route[kept - 2] == route[kept - 1]) --kept;
    }
  }
  route.resize(kept);
}

void CutRouteToCorners(PointArray& route) {
  const Point from = route.front();
  const Point to = route.back();
  KeepCornerPoints(route);
  if (route.size() < 2) route = {from, to};
}

namespace {

// The route from where it leaves box; false when it never does.
bool CutStartOutOf(PointArray& route, const Rect& box) {
  std::size_t i = 0;
  while (i < route.size() && HoldsPoint(box, route[i])) ++i;
  if (i == route.size()) return false;
  if (i == 0) return true;
  Point exit = route[i - 1];
  const Point to = route[i];
  if (exit.x == to.x) exit.y = to.y > exit.y ? box.bottom : box.top;
  if (exit.y == to.y) exit.x = to.x > exit.x ? box.right : box.left;
  route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i));
  route.insert(route.begin(), exit);
  return true;
}

}  // namespace

void CutEndsOutOf(PointArray& route, const Rect& first, const Rect& last) {
  PointArray cut = route;
  if (!CutStartOutOf(cut, first)) return;
  std::reverse(cut.begin(), cut.end());
  if (!CutStartOutOf(cut, last)) return;
  std::reverse(cut.begin(), cut.end());
  route = std::move(cut);
}

void SnapRoutePoints(PointArray& route) {
  Point previous;
  for (Point& p : route) {
    if (std::abs(p.x - previous.x) < kSnapDistance) p.x = previous.x;
    if (std::abs(p.y - previous.y) < kSnapDistance) p.y = previous.y;
    previous = p;
  }
}

}  // namespace vorrel
