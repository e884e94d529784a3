#pragma once

// The geometry that routing, the route pass and the box list's obstacle
// queries share: the segment-against-rectangle test and the clean-up of a
// route built point by point.

#include "engine/model/point_array.h"
#include "engine/model/rects_overlap.h"

namespace vorrel {

// The segment from a to b against r.
constexpr bool RectsOverlap(const Rect& r, Point a, Point b) {
  return RectsOverlap(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
}

// Connection side codes: three codes per side (they route alike), the
// middle one of each being the default; 12 leaves the side to routing.
enum ConnectionSide : int { kSideTop = 1, kSideRight = 4, kSideBottom = 7, kSideLeft = 10, kSideAuto = 12 };
constexpr bool IsTopSide(int side) { return side >= 0 && side <= 2; }
constexpr bool IsRightSide(int side) { return side >= 3 && side <= 5; }
constexpr bool IsBottomSide(int side) { return side >= 6 && side <= 8; }
constexpr bool IsLeftSide(int side) { return side >= 9 && side <= 11; }

// Whether p lies in r or on its edge (right and bottom edges included).
constexpr bool HoldsPoint(const Rect& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Whether the rectangles meet, touching edges counted (b with its edges in
// order).
constexpr bool RectsMeet(const Rect& a, const Rect& b) {
  return RectsOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

// r grown by dx on the left and right and by dy at the top and bottom.
constexpr Rect GrownRect(Rect r, int dx, int dy) {
  r.InflateRect(dx, dy);
  return r;
}

// Drops repeated points, then every point between the second and the
// second-last that lies on one straight run with the point kept before it
// and the point after it. The first two and the last two points stay, so
// that a route still leaves and enters its boxes the same way.
void SimplifyRoute(PointArray& route);

// Keeps only the corners of a route: repeated points go, and so does every
// middle point on one straight line with its neighbours, which also folds
// away a spur that runs out and back along itself. Slanted segments keep
// their corners too.
void KeepCornerPoints(PointArray& route);
// The same for a route of two points or more, which still joins its two
// ends when it folds onto one point.
void CutRouteToCorners(PointArray& route);

// Whether route is before moved by shift, point for point.
inline bool IsRouteMovedBy(const PointArray& route, const PointArray& before, Point shift) {
  if (route.size() != before.size()) return false;
  for (std::size_t i = 0; i < route.size(); ++i)
    if (route[i] != before[i] + shift) return false;
  return true;
}

// An orthogonal route cut down to the part outside its end boxes: the
// points inside first go and the route starts where it leaves first; the
// same backwards for last. A route that never leaves first stays whole.
void CutEndsOutOf(PointArray& route, const Rect& first, const Rect& last);

// For points placed by hand: a coordinate less than 5 away from the same
// coordinate of the point before it takes that coordinate.
void SnapRoutePoints(PointArray& route);

}  // namespace vorrel
