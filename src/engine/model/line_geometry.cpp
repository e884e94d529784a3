#include "engine/model/line_geometry.h"

#include "engine/model/diagram_object.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace vorrel {

int FindPointGrip(const PointArray& points, Point p) {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (DiagramObject::GetPointGripRect(points[i].x, points[i].y).PtInRect(p)) return static_cast<int>(i);
  return -1;
}

Rect GetPointsRect(const PointArray& points) { return GetPointsRect(points, {}); }

Rect GetPointsRect(std::span<const Point> points, std::span<const Point> extra) {
  Rect r(kNoPointsExtent, kNoPointsExtent, -kNoPointsExtent, -kNoPointsExtent);
  // One loop that runs on from the points to the extra ones. Every line's
  // bounds are asked for after each layout, and a route is a handful of
  // points: a loop per span is vectorised, and its reductions at the end
  // cost more than such a route; the compiler leaves a loop of this shape
  // scalar.
  const std::span<const Point> parts[] = {points, extra};
  const std::span<const Point>* part = parts;
  const Point* p = part->data();
  const Point* end = p + part->size();
  for (;;) {
    if (p == end) {
      if (++part == std::end(parts)) break;
      p = part->data();
      end = p + part->size();
      continue;
    }
    r.left = qMin(r.left, p->x);
    r.top = qMin(r.top, p->y);
    r.right = qMax(r.right, p->x);
    r.bottom = qMax(r.bottom, p->y);
    ++p;
  }
  if (r.left == r.right) ++r.right;
  if (r.top == r.bottom) ++r.bottom;
  r.NormalizeRect();
  return r;
}

Rect GetEffectRect(Rect r, int sides, int n) {
  r.left -= (sides & kFrameLeft) ? n : -n;
  r.top -= (sides & kFrameTop) ? n : -n;
  r.right += (sides & kFrameRight) ? n : -n;
  r.bottom += (sides & kFrameBottom) ? n : -n;
  return r;
}

PointArray ScalePoints(const PointArray& points, const Rect& bounds, const Rect& target) {
  PointArray out = points;
  if (bounds.Width() == 0 || bounds.Height() == 0) return out;
  const double sx = static_cast<double>(target.Width()) / bounds.Width();
  const double sy = static_cast<double>(target.Height()) / bounds.Height();
  for (Point& p : out)
    p = Point(target.left + static_cast<int>((p.x - bounds.left) * sx), target.top + static_cast<int>((p.y - bounds.top) * sy));
  return out;
}

bool HitTestSegment(Point a, Point b, Point p) {
  const bool withinX = qMin(a.x, b.x) <= p.x && p.x <= qMax(a.x, b.x);
  const bool withinY = qMin(a.y, b.y) <= p.y && p.y <= qMax(a.y, b.y);
  if (a.y == b.y && a.x != b.x) return std::abs(p.y - a.y) <= kLineHitTolerance && withinX;
  if (a.x == b.x) return std::abs(p.x - a.x) <= kLineHitTolerance && withinY;
  const double cross = static_cast<double>(a.y - p.y) * (b.x - p.x) - static_cast<double>(a.x - p.x) * (b.y - p.y);
  const double length = std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) + static_cast<double>(b.y - a.y) * (b.y - a.y));
  return std::abs(cross) / length < kLineHitTolerance && withinX && withinY;
}

int FindHitSegment(const PointArray& points, Point p) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (HitTestSegment(points[i], points[i + 1], p)) return static_cast<int>(i);
  return -1;
}

bool PolygonContainsPoint(const PointArray& points, Point p) {
  bool inside = false;
  const std::size_t n = points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = points[i];
    const Point b = points[j];
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // Where the edge crosses the horizontal through p, compared without
    // division: the crossing lies right of p when this has b.y - a.y's sign.
    const qint64 side = static_cast<qint64>(b.x - a.x) * (p.y - a.y) - static_cast<qint64>(p.x - a.x) * (b.y - a.y);
    if ((side > 0) == (b.y > a.y)) inside = !inside;
  }
  return inside;
}

Point BezierPoint(const Point (&c)[4], double t) {
  const double u = 1.0 - t;
  const double w[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
  Point q;
  for (int i = 0; i < 4; ++i) {
    q.x += static_cast<int>(w[i] * c[i].x);
    q.y += static_cast<int>(w[i] * c[i].y);
  }
  return q;
}

namespace {
int Distance(Point a, Point b) { return qMax(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Samples the curve closer and closer where it jumps and wider where it
// stalls, so that each sample lies one to three units from the last. A run
// of stalls can leave the step wandering back and forth; the curve has long
// been covered after this many samples.
constexpr int kMaxCurveSamples = 100000;
}  // namespace

bool HitTestCurve(const Point (&c)[4], Point p, int zoomPercent) {
  int tolerance = kLineHitTolerance;
  if (zoomPercent > 0 && zoomPercent < 100) tolerance = kLineHitTolerance * 100 / zoomPercent;
  Point last = c[0];
  if (Distance(p, last) < tolerance) return true;
  double t = 0.01, step = 0.01, divisor = 2;
  bool stalled = false;
  for (int samples = 0; t <= 1.0 && t >= 0.0 && samples < kMaxCurveSamples; ++samples) {
    const Point q = BezierPoint(c, t);
    const int moved = Distance(q, last);
    if (moved >= 4) {
      step /= divisor;
      t -= step;
    } else if (moved >= 1) {
      stalled = false;
      divisor = 2;
      if (Distance(p, q) < tolerance) return true;
      last = q;
      t += step;
    } else {
      if (stalled) divisor *= 0.9;
      step *= divisor;
      t += step;
      stalled = true;
    }
  }
  return false;
}

void SnapPointToNeighbour(PointArray& points, int n, bool closed) {
  if (n < 0 || n >= static_cast<int>(points.size())) return;
  const Point ref = n > 0 ? points[n - 1] : closed ? points.back() : points[0];
  Point& p = points[n];
  if (std::abs(p.x - ref.x) <= kPointSnapDistance) p.x = ref.x;
  if (std::abs(p.y - ref.y) <= kPointSnapDistance) p.y = ref.y;
}

bool InsertPointOnSegment(PointArray& points, Point p) {
  const int i = FindHitSegment(points, p);
  if (i < 0) return false;
  const Point a = points[i];
  const Point b = points[i + 1];
  if (a.x == b.x) p.x = a.x;
  if (a.y == b.y) p.y = a.y;
  points.insert(points.begin() + i + 1, p);
  return true;
}

}  // namespace vorrel
