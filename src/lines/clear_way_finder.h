#pragma once

// An orthogonal way between two points that keeps out of the inside of
// every rectangle given, for the routes whose rules ran them through a box.
// The way runs on a sparse grid: the two points' own coordinates, a
// clearance beside every rectangle's edges and the middle of every gap
// between edges; of the ways on it, the one of least length and bends wins,
// and it never turns back on the segments before and after it.

#include "lines/point_array.h"
#include "platform/geometry.h"

#include <vector>

namespace vorrel {

struct ClearWayEnds {
  Point from;
  // The direction of the segment that arrives at from (one of x, y is 0,
  // the other -1 or 1): the way does not turn back on it.
  Point fromDirection;
  Point to;
  // The direction of the segment that leaves to for the end box: the way
  // does not arrive against it.
  Point toDirection;
};

// The way from ends.from to ends.to, both included and corners only,
// inside bounds; empty when the rectangles shut every way. Touching a
// rectangle's edge does not count as entering it.
PointArray FindClearWay(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                        const Rect& bounds);

// Whether the segment from a to b passes through the inside of r (running
// along an edge or ending on it does not).
bool PassesThroughInside(const Rect& r, Point a, Point b);

}  // namespace vorrel
