// Routes handed in and out as point lists, and routes joined through a
// hidden box.

#include "engine/model/connector_line.h"

#include "engine/model/box.h"
#include "engine/model/object_ref_list.h"
#include "engine/model/route_geometry.h"

namespace vorrel {

namespace {

constexpr int kEndPointsMode = 1;

}  // namespace

// In end points mode at most two pairs are read; a shorter list leaves the remaining end point as
// it was.
void ConnectorLine::SetRoute(ObjectRefList& list, int mode) {
  if (mode == kEndPointsMode) {
    int i = 0;
    for (ObjectRefEntry* e = list.FirstEntry(); e && i < 2; e = list.NextEntry(), ++i) {
      const auto [x, y] = e->GetPair();
      m_endPoints[i] = {x, y};
    }
    return;
  }
  SetPointsFromList(list);
}

void ConnectorLine::GetRouteAsList(ObjectRefList& list, int mode) const {
  if (mode != kEndPointsMode) {
    CopyPointsToList(list);
    return;
  }
  // Emptied first, so the list ends up with exactly the two end points.
  list.RemoveAll();
  for (const Point& p : m_endPoints) list.Add(p.x, p.y);
}

// Joins the two routes in a copy and leaves next unchanged. The far end point comes from next,
// while m_endBox is not touched here.
void ConnectorLine::AppendRoute(const ConnectorLine* next) {
  if (!next) return;
  PointArray route = m_points;
  route.insert(route.end(), next->m_points.begin(), next->m_points.end());
  SimplifyRoute(route);
  m_points = std::move(route);
  if (m_startBox) m_endPoints[0] = m_startBox->GetCenter();
  m_endPoints[1] = next->m_endPoints[1];
}

}  // namespace vorrel
