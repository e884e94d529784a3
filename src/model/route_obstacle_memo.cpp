/*
 * Carries the outcome of one check of routes against rectangles over to the next. StartCheck
 * compares the new rectangles with two older sets: those of the previous check give the changed
 * areas, and those the index was made of give the numbers to test beside it. IsKnownClear reads
 * the changed areas, so StartCheck has to run before it. NoteClear and NoteNotClear leave the
 * results that the following check starts from.
 */
#include "model/route_obstacle_memo.h"

#include <algorithm>

namespace vorrel {

namespace {

// Rectangles tested one by one beside the index before it is made anew:
// each one costs every segment checked a test.
constexpr std::size_t kMostChangedSinceIndex = 64;
// Changed areas beyond which every route is checked again.
constexpr std::size_t kMostChangedAreas = 256;

// The rectangles meet, touching edges counted.
bool Meet(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect BoundsOf(const PointArray& route) {
  // The route must have a point, since front() is read; IsKnownClear turns empty routes away
  // first.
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

void RouteObstacleMemo::StartCheck(const std::vector<Rect>& rects) {
  m_knownClear = 0;
  m_changedAreas.clear();
  m_allChanged = rects.size() != m_last.size();
  if (!m_allChanged) {
    for (std::size_t n = 0; n < rects.size(); ++n) {
      if (rects[n] == m_last[n]) continue;
      // Each changed rectangle takes two entries, so 128 of them fill the 256 and the 129th makes
      // every route count as changed.
      if (m_changedAreas.size() + 2 > kMostChangedAreas) {
        m_allChanged = true;
        break;
      }
      m_changedAreas.push_back(m_last[n]);
      m_changedAreas.push_back(rects[n]);
    }
  }
  m_last = rects;
  m_changedSinceIndex.clear();
  bool remake = !m_index || rects.size() != m_indexed.size();
  // Compared with m_indexed, not m_last: a rectangle that moved several checks ago still differs
  // from the index, even if it has stood still since.
  for (std::size_t n = 0; !remake && n < rects.size(); ++n) {
    if (rects[n] == m_indexed[n]) continue;
    m_changedSinceIndex.push_back(static_cast<std::uint32_t>(n));
    remake = m_changedSinceIndex.size() > kMostChangedSinceIndex;
  }
  if (!remake) return;
  m_changedSinceIndex.clear();
  m_indexed = rects;
  m_index = std::make_unique<AxisSlabIndex>(m_indexed);
}

bool RouteObstacleMemo::IsKnownClear(std::size_t n, const PointArray& route) const {
  if (m_allChanged || n >= m_routes.size() || !m_routes[n].clear || route.empty() || m_routes[n].route != route)
    return false;
  // Only a rectangle that meets the route's bounds can block it.
  const Rect bounds = BoundsOf(route);
  if (std::any_of(m_changedAreas.begin(), m_changedAreas.end(), [&bounds](const Rect& area) { return Meet(area, bounds); }))
    return false;
  ++m_knownClear;
  return true;
}

void RouteObstacleMemo::NoteClear(std::size_t n, const PointArray& route) {
  if (m_routes.size() <= n) m_routes.resize(n + 1);
  CheckedRoute& checked = m_routes[n];
  checked.clear = true;
  if (checked.route != route) checked.route = route;
}

void RouteObstacleMemo::NoteNotClear(std::size_t n) {
  if (n < m_routes.size()) m_routes[n].clear = false;
}

void RouteObstacleMemo::FinishCheck(std::size_t lineCount) {
  // Results past the last line go, so that a line added later under such a number does not inherit
  // them.
  if (m_routes.size() > lineCount) m_routes.resize(lineCount);
}

}  // namespace vorrel
