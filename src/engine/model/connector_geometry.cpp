/*
 * Calculates with points and rectangles alone: it thins a route to its corners, finds where two
 * routes cross, clips a segment at a box and places text beside a line. The functions keep no
 * state between calls. Text offsets are whole numbers whose divisions truncate toward zero, and y
 * grows downwards, so a negative offset raises the text.
 */
#include "engine/model/connector_geometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace vorrel {

PointArray SimplifyPoints(const PointArray& route) {
  PointArray distinct;
  distinct.reserve(route.size());
  for (const Point& p : route)
    if (distinct.empty() || distinct.back() != p) distinct.push_back(p);
  if (distinct.size() < 3) return distinct;
  PointArray out;
  out.reserve(distinct.size());
  out.push_back(distinct.front());
  for (std::size_t i = 1; i + 1 < distinct.size(); ++i) {
    const Point in = distinct[i] - distinct[i - 1];
    const Point on = distinct[i + 1] - distinct[i];
    // A point goes when the steps into and out of it lie on one axis, even if the route turns back
    // there: (0,0), (10,0), (5,0) becomes (0,0), (5,0).
    if ((in.x == 0 && on.x == 0) || (in.y == 0 && on.y == 0)) continue;
    out.push_back(distinct[i]);
  }
  out.push_back(distinct.back());
  return out;
}

bool AddCrossingPoints(const PointArray& route, const PointArray& other, PointArray& jumps) {
  bool found = false;
  const int n = static_cast<int>(route.size());
  const int m = static_cast<int>(other.size());
  // Segment i runs from point i - 1 to point i, so a route of five points offers segments 2 and 3,
  // and one of fewer than four points offers none.
  for (int i = 2; i <= n - 2; ++i) {
    const Point a = route[i - 1];
    const Point b = route[i];
    if (a.y != b.y) continue;
    const int y = a.y;
    for (int j = 2; j <= m - 2; ++j) {
      const Point c = other[j - 1];
      const Point d = other[j];
      if (c.x != d.x) continue;
      const int x = c.x;
      // The upper end of the vertical segment counts as a crossing for the result, the lower one
      // does not; neither becomes a jump below.
      if (y < qMin(c.y, d.y) || y >= qMax(c.y, d.y)) continue;
      if (x <= qMin(a.x, b.x) || x >= qMax(a.x, b.x)) continue;
      found = true;
      const Point p(x, y);
      if (y != c.y && y != d.y && std::find(jumps.begin(), jumps.end(), p) == jumps.end()) jumps.push_back(p);
    }
  }
  return found;
}

void SortJumpPoints(PointArray& jumps) {
  std::stable_sort(jumps.begin(), jumps.end(), [](Point a, Point b) { return a.x < b.x; });
}

Point ClipSegmentToRect(Point inner, Point outer, const Rect& rect) {
  if (!rect.PtInRect(inner) || rect.PtInRect(outer)) return inner;
  // The first edge the segment reaches: the smallest fraction of the way
  // over which it meets any of the four edge lines.
  double t = 1.0;
  const double dx = outer.x - inner.x;
  const double dy = outer.y - inner.y;
  if (dx > 0) t = qMin(t, (rect.right - inner.x) / dx);
  if (dx < 0) t = qMin(t, (rect.left - inner.x) / dx);
  if (dy > 0) t = qMin(t, (rect.bottom - inner.y) / dy);
  if (dy < 0) t = qMin(t, (rect.top - inner.y) / dy);
  // With a rectangle from 0 to 100 across, inner (50,25) and outer (150,25), t is 50 / 100 and the
  // exit is (100,25).
  return Point(inner.x + static_cast<int>(dx * t), inner.y + static_cast<int>(dy * t));
}

Rect PlaceTextBesideLine(Point exit, Point toward, Rect text, int alignment) {
  const int w = text.Width();
  const int h = text.Height();
  text = Rect(exit, Size(w, h));
  int dx = toward.x - exit.x;
  int dy = toward.y - exit.y;
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  Point offset;
  // Compares the line's slope with the text's diagonal by cross multiplication, in 64 bits so that
  // the products do not overflow. For text 40 by 10 and a line going (10, 20), 100 <= 800 makes it
  // steep; centred, k is then 5 and the offset (-18, 0).
  if (std::abs(dx) * static_cast<qint64>(h) <= std::abs(dy) * static_cast<qint64>(w)) {
    // Steep: the line leaves through the top or the bottom of its box.
    if (alignment == kTextCentred) {
      const int k = dy < 0 ? -(h / 2) : h / 2;
      offset = Point(k * dx / dy - w / 2, k - h / 2);
    } else if (alignment == kTextBefore) {
      // j is how far along the text's height its edge meets the line: 0, at the exit, when the
      // line leans away from the text, and the full height when it leans over it.
      const int j = dx > 0 ? 0 : h;
      offset = dy >= 1 ? Point(j * dx / dy - w, 0) : Point(-j * dx / dy - w, -h);
    } else {
      const int j = dx < 0 ? 0 : h;
      offset = dy >= 1 ? Point(j * dx / dy, 0) : Point(-j * dx / dy, -h);
    }
  } else if (alignment == kTextCentred) {
    const int k = dx < 0 ? -(w / 2) : w / 2;
    offset = Point(k - w / 2, k * dy / dx - h / 2);
  } else if (alignment == kTextBefore) {
    const int j = dy > 0 ? 0 : w;
    offset = dx >= 1 ? Point(0, j * dy / dx - h) : Point(-w, -j * dy / dx - h);
  } else {
    const int j = dy < 0 ? 0 : w;
    offset = dx >= 1 ? Point(0, j * dy / dx) : Point(-w, -j * dy / dx);
  }
  text.OffsetRect(offset);
  return text;
}

Rect PlaceRouteText(const PointArray& route, Rect text, int alignment, bool atEnd) {
  if (route.empty()) return text;
  const int w = text.Width();
  const int h = text.Height();
  const std::size_t last = route.size() - 1;
  const Point f = atEnd ? route[last] : route[0];
  const Point g = route.size() < 2 ? f : atEnd ? route[last - 1] : route[1];
  // The anchor is the route point next to the end, not the end at the box; a single point serves
  // as both and takes the horizontal case.
  text = Rect(g, Size(w, h));
  if (f.y == g.y) {
    if (g.x < f.x) text.OffsetRect(-w, 0);
    if (alignment == kTextBefore) text.OffsetRect(0, -h);
    else if (alignment == kTextCentred) text.OffsetRect(0, -(h / 2));
    return text;
  }
  if (f.y < g.y) text.OffsetRect(0, -(h / 2));
  const int up = atEnd ? h : 0;
  if (alignment == kTextBefore) text.OffsetRect(-w - kLineTextGap, -up);
  else if (alignment == kTextCentred) text.OffsetRect(-(w / 2), -up);
  else text.OffsetRect(kLineTextGap, -up);
  return text;
}

}  // namespace vorrel
