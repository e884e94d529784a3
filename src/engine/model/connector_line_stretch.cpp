// Routes stretched across a page break after the boxes beyond it moved.

#include "engine/model/connector_line.h"

#include "engine/model/box.h"
#include "engine/model/route_geometry.h"
#include "engine/model/routing_neighbours.h"

#include <cstdlib>

namespace vorrel {

namespace {

// The common part of both stretches: nothing for a line neither of whose
// boxes moved; a line without a route or with both boxes moved follows as a
// whole. True when that settled the line.
bool StretchedAsAWhole(ConnectorLine& line, int dx, int dy) {
  const Box* start = line.GetStartBox();
  const Box* end = line.GetEndBox();
  if (!start || !end || (!start->IsMarked() && !end->IsMarked())) return true;
  if (line.GetPoints().empty()) {
    line.StoreEndPoints();
    return true;
  }
  if (!start->IsMarked() || !end->IsMarked()) return false;
  line.Offset(dx, dy);
  line.StoreEndPoints();
  return true;
}

}  // namespace

void ConnectorLine::StretchVertically(int yThreshold, int dx, int dy) {
  if (StretchedAsAWhole(*this, dx, dy)) return;
  const std::size_t n = m_points.size();
  for (Point& p : m_points)
    if (p.y >= yThreshold) p.y += dy;
  const Point down(0, dy);
  // An end left behind gets a vertical step to the part that moved.
  if (n >= 2 && m_startBox->GetCenter().y != m_points[0].y) {
    PointArray route{m_points[0] + down, m_points[1] + down};
    route.insert(route.end(), m_points.begin() + 1, m_points.end());
    m_points = std::move(route);
  }
  const std::size_t m = m_points.size();
  if (m >= 2 && m_endBox->GetCenter().y != m_points[m - 1].y) {
    const Point prev = m_points[m - 2];
    const Point last = m_points[m - 1];
    m_points.pop_back();
    m_points.push_back(prev + down);
    m_points.push_back(last + down);
  }
  StoreEndPoints();
}

void ConnectorLine::StretchHorizontally(int xThreshold, int dx, int dy) {
  if (StretchedAsAWhole(*this, dx, dy)) return;
  const bool startMoved = m_startBox->IsMarked();
  if (m_points.size() == 4 && !startMoved) m_points.insert(m_points.begin() + 2, m_points[2]);
  const std::size_t n = m_points.size();
  if (startMoved) {
    // The points that moved with the start box: its own column and whatever
    // lies beyond the break.
    Point before;
    for (std::size_t i = 0; i < n; ++i) {
      if (i == 2 && m_endBox->GetCenter().x >= before.x) {
        // The end lies beyond the kept leg: a horizontal step joins the
        // moved start to the rest of the route.
        m_points.insert(m_points.begin() + 2, before);
        break;
      }
      const Point p = m_points[i];
      const bool follows = (i > 0 && p.x == before.x) || p.x >= xThreshold;
      if (!follows) break;
      before = p;
      m_points[i].x += dx;
    }
  } else {
    const Point ce = m_endBox->GetCenter();
    const int k = std::abs(m_points[n - 1].x - ce.x);
    const RoutingDistances d = GetRoutingDistances(GetModel());
    Rect old = GrownRect(m_endBox->GetRect(), d.spacing.cx / 2, 0);
    old.OffsetRect(-k, 0);
    PointArray route{m_points[0]};
    for (std::size_t i = 1; i < n; ++i) {
      Point p = m_points[i];
      if (p.x >= old.left) {
        if (i == 1) route.push_back(p);
        p.x += k;
      }
      route.push_back(p);
    }
    m_points = std::move(route);
  }
  StoreEndPoints();
}

}  // namespace vorrel
