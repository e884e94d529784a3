#include "model/corner_route_memo.h"

#include "model/route_geometry.h"

namespace vorrel {

void CornerRouteMemo::CutToCorners(PointArray& route) {
  const std::size_t n = m_next++;
  if (n >= m_cuts.size()) m_cuts.resize(n + 1);
  Cut& cut = m_cuts[n];
  if (!cut.from.empty()) {
    const Point by = route.front() - cut.from.front();
    if (IsRouteMovedBy(route, cut.from, by)) {
      // The points of a cut are points of the route it was cut from.
      route.resize(cut.to.size());
      for (std::size_t i = 0; i < route.size(); ++i) route[i] = cut.to[i] + by;
      ++m_taken;
      return;
    }
  }
  cut.from = route;
  CutRouteToCorners(route);
  cut.to = route;
}

}  // namespace vorrel
