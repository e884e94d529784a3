#include "engine/routing/route_obstacle_memo.h"

#include "engine/model/route_geometry.h"

#include <algorithm>

namespace vorrel {

namespace {

// Rectangles changed otherwise than by the common offset that are tested
// one by one beside the index before it is made anew: each one costs
// every segment checked a test.
constexpr std::size_t kMostChangedOtherwise = 64;

Rect BoundsOf(const PointArray& route) {
  Rect bounds{route.front().x, route.front().y, route.front().x, route.front().y};
  for (const Point p : route) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

}  // namespace

RouteObstacleMemo::RouteObstacleMemo() = default;

RouteObstacleMemo::~RouteObstacleMemo() = default;

bool RouteObstacleMemo::FindChanges(const std::vector<Rect>& before, const std::vector<Rect>& now, std::size_t limit,
                                    Bounds bounds, Changes& changes, std::vector<Standing>* standing) {
  const bool unite = bounds == Bounds::kUnited;
  changes = {};
  changes.otherwise.clear();
  if (before.size() != now.size()) return false;
  if (standing) standing->assign(now.size(), Standing::kStayed);
  bool shiftKnown = false;
  for (std::size_t n = 0; n < now.size(); ++n) {
    const Rect& was = before[n];
    const Rect& is = now[n];
    if (was == is) {
      // A box of no width or height blocks nothing and may stay out.
      if (unite) changes.stayedBounds.UnionRect(changes.stayedBounds, is);
      changes.anyStayed = true;
      continue;
    }
    const Point by(is.left - was.left, is.top - was.top);
    // The first box that moved keeping its size gives the offset.
    if (!shiftKnown && is.GetSize() == was.GetSize()) {
      changes.shift = by;
      shiftKnown = true;
    }
    if (shiftKnown && by == changes.shift && is.GetSize() == was.GetSize()) {
      if (unite) changes.shiftedBounds.UnionRect(changes.shiftedBounds, is);
      changes.anyShifted = true;
      if (standing) (*standing)[n] = Standing::kShifted;
      continue;
    }
    if (changes.otherwise.size() >= limit) return false;
    changes.otherwise.push_back(static_cast<std::uint32_t>(n));
    if (standing) (*standing)[n] = Standing::kOther;
  }
  return true;
}

void RouteObstacleMemo::StartCheck(const std::vector<Rect>& rects) {
  m_knownClear = 0;
  m_sinceLastKnown = FindChanges(m_last, rects, kMostChangedOtherwise, Bounds::kUnited, m_sinceLast, nullptr);
  m_otherwiseSinceLast.clear();
  if (m_sinceLastKnown)
    for (const std::uint32_t n : m_sinceLast.otherwise) m_otherwiseSinceLast.push_back(rects[n]);
  m_last = rects;
  Changes sinceIndex;
  if (m_index && FindChanges(m_indexed, rects, kMostChangedOtherwise, Bounds::kLeftOut, sinceIndex, &m_standing)) {
    m_anyShifted = sinceIndex.anyShifted;
    m_shift = sinceIndex.shift;
    m_otherwise = std::move(sinceIndex.otherwise);
    return;
  }
  m_indexed = rects;
  m_index = std::make_unique<AxisSlabIndex>(m_indexed);
  m_standing.clear();
  m_anyShifted = false;
  m_shift = {};
  m_otherwise.clear();
}

bool RouteObstacleMemo::IsKnownClear(std::size_t n, const PointArray& route) {
  if (!m_sinceLastKnown || n >= m_routes.size() || !m_routes[n].clear || route.empty()) return false;
  CheckedRoute& checked = m_routes[n];
  const bool same = IsRouteMovedBy(route, checked.route, checked.offset);
  const bool shifted =
      !same && m_sinceLast.anyShifted && IsRouteMovedBy(route, checked.route, checked.offset + m_sinceLast.shift);
  if (!same && !shifted) return false;
  // Only a box that meets the route's bounds can block it. A box that
  // moved with the route stands to it as it stood when it was found clear.
  // The route is the kept one moved, point for point, and so are its bounds.
  const Point by = same ? checked.offset : checked.offset + m_sinceLast.shift;
  const Rect bounds{checked.bounds.left + by.x, checked.bounds.top + by.y, checked.bounds.right + by.x,
                    checked.bounds.bottom + by.y};
  bool known = same ? !(m_sinceLast.anyShifted && RectsMeet(m_sinceLast.shiftedBounds, bounds))
                    : !(m_sinceLast.anyStayed && RectsMeet(m_sinceLast.stayedBounds, bounds));
  known = known && std::none_of(m_otherwiseSinceLast.begin(), m_otherwiseSinceLast.end(),
                                [&bounds](const Rect& r) { return RectsMeet(r, bounds); });
  if (!known) return false;
  ++m_knownClear;
  // What the next check compares with is the route found clear by this
  // one: the kept one, moved on by the boxes' offset where it moved.
  checked.offset = by;
  return true;
}

void RouteObstacleMemo::NoteClear(std::size_t n, const PointArray& route) {
  if (m_routes.size() <= n) m_routes.resize(n + 1);
  CheckedRoute& checked = m_routes[n];
  checked.clear = true;
  checked.offset = {};
  if (checked.route != route) checked.route = route;
  if (!route.empty()) checked.bounds = BoundsOf(route);
}

void RouteObstacleMemo::NoteNotClear(std::size_t n) {
  if (n < m_routes.size()) m_routes[n].clear = false;
}

void RouteObstacleMemo::FinishCheck(std::size_t lineCount) {
  if (m_routes.size() > lineCount) m_routes.resize(lineCount);
}

}  // namespace vorrel
