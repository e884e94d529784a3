#pragma once

// The geometry that every line shares: bounding and effect rectangles,
// scaling of a point list into a rectangle, the hit tests of segments,
// polygons and Bezier curves, and the point edits of the mouse tracker.

#include "engine/model/point_array.h"

#include <span>

namespace vorrel {

// A line point hit within this distance counts as hit.
inline constexpr int kLineHitTolerance = 3;
// How far a dragged point snaps to its neighbour's x or y.
inline constexpr int kPointSnapDistance = 4;
// Where the bounding rectangle of no points lies: the empty sweep from
// (kNoPointsExtent, kNoPointsExtent) to its negation, normalised.
inline constexpr int kNoPointsExtent = 32000;

// Index of the first point whose grip square holds p, or -1.
int FindPointGrip(const PointArray& points, Point p);

// Bounding rectangle of the points; a zero width or height becomes 1, and
// no points give (-32000, -32000)-(32000, 32000).
Rect GetPointsRect(const PointArray& points);
// The same over the points and the extra ones together, for callers that
// would otherwise copy a route only to add its two end centres to it.
Rect GetPointsRect(std::span<const Point> points, std::span<const Point> extra);

// Frame side bits of the style record, in the order of its flags.
enum FrameSide : int {
  kFrameLeft = 1 << 0,
  kFrameTop = 1 << 1,
  kFrameRight = 1 << 2,
  kFrameBottom = 1 << 3,
};
// The rectangle with each edge moved by n towards its side when that side's
// bit is set and away from it otherwise: one bit of a pair shifts, both
// grow, neither shrink.
Rect GetEffectRect(Rect bounds, int frameSides, int n);

// Every point mapped from bounds to target, in floating point, truncated
// toward zero.
PointArray ScalePoints(const PointArray& points, const Rect& bounds, const Rect& target);

// Within the tolerance of the segment a-b: across a horizontal or vertical
// segment up to 3 units away, an oblique one less than 3 away, and never
// beyond its ends.
bool HitTestSegment(Point a, Point b, Point p);
// Index of the first segment (points i and i + 1) that p hits, or -1.
int FindHitSegment(const PointArray& points, Point p);
// Inside the polygon of the points by the alternate (even-odd) rule.
bool PolygonContainsPoint(const PointArray& points, Point p);
// Near the cubic Bezier curve of the four control points. The tolerance
// grows as the view shrinks below 100 %; zoomPercent 0 means no view.
bool HitTestCurve(const Point (&control)[4], Point p, int zoomPercent);
// The point of the cubic Bezier curve at t, each product truncated before
// the sum.
Point BezierPoint(const Point (&control)[4], double t);

// Aligns point n with its reference point when it lies within the snap
// distance on either axis. The reference is point n - 1; for point 0 it is
// the last point of a polygon (closed) and point 0 itself otherwise.
// Nothing for n outside the list.
void SnapPointToNeighbour(PointArray& points, int n, bool closed);
// Inserts p after the first segment it hits, squared onto a vertical or
// horizontal segment; false (and no change) when no segment is hit.
bool InsertPointOnSegment(PointArray& points, Point p);

}  // namespace vorrel
