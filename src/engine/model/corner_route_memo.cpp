#include "engine/model/corner_route_memo.h"

#include "engine/model/route_geometry.h"

#include <algorithm>

namespace vorrel {

void CornerRouteMemo::StartPass() {
  // A pass left unfinished still leaves the cuts it made for the next.
  if (!m_cuts.empty()) FinishPass();
  m_next = 0;
  m_taken = 0;
}

void CornerRouteMemo::FinishPass() {
  m_lastCuts.swap(m_cuts);
  m_lastPoints.swap(m_points);
  m_cuts.clear();
  m_points.clear();
}

void CornerRouteMemo::CutToCorners(PointArray& route) {
  const std::size_t n = m_next++;
  Cut cut;
  cut.from = m_points.size();
  cut.fromCount = route.size();
  m_points.insert(m_points.end(), route.begin(), route.end());
  bool taken = false;
  if (n < m_lastCuts.size() && m_lastCuts[n].fromCount == route.size() && !route.empty()) {
    const Cut& last = m_lastCuts[n];
    const Point* from = m_lastPoints.data() + last.from;
    const Point by = route.front() - from[0];
    taken = std::equal(route.begin(), route.end(), from, [by](Point p, Point q) { return p == q + by; });
    if (taken) {
      // The points of a cut are points of the route it was cut from.
      const Point* to = m_lastPoints.data() + last.to;
      route.resize(last.toCount);
      for (std::size_t i = 0; i < route.size(); ++i) route[i] = to[i] + by;
      ++m_taken;
    }
  }
  if (!taken) CutRouteToCorners(route);
  cut.to = m_points.size();
  cut.toCount = route.size();
  m_points.insert(m_points.end(), route.begin(), route.end());
  m_cuts.push_back(cut);
}

}  // namespace vorrel
