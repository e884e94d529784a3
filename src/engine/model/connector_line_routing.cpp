// The route repairs after a box moved: they keep the parts of the route that
// still fit, move the part at the box that moved and join the pieces again.
// The stored end points are the memory of where the boxes stood when the
// route was made; a box whose centre differs from its end point has moved.

#include "engine/model/connector_line.h"

#include "engine/model/box.h"
#include "engine/model/route_geometry.h"
#include "engine/model/route_rule_support.h"
#include "engine/model/routing_neighbours.h"

namespace vorrel {

namespace {

// Decision heads of these shapes lead their branches like a flow.
constexpr int kFirstFlowDecisionShape = 24;
constexpr int kLastFlowDecisionShape = 26;

Size RoutingSpacingOf(const ConnectorLine& line) { return GetRoutingDistances(line.GetModel()).spacing; }

int ShapeOf(const Box* box) { return box->GetFormat().GetShapeType(); }

// Asked for every line of a head: counting a wide head's children each
// time would cost the square of their number.
bool HasOneChild(const Box* box) {
  const Box* first = box->GetFirstChild();
  return first && !first->GetNextSibling();
}

}  // namespace

void ConnectorLine::UpdateRoute() {
  if (!IsInScope()) return;
  if (m_endBox->GetCenter() != m_endPoints[1]) {
    const int shape = ShapeOf(m_startBox);
    if (m_endBox->IsFlowChild()) {
      RerouteFlowEnd();
    } else if (m_startBox->IsPlainBox() && (shape < kFirstFlowDecisionShape || shape > kLastFlowDecisionShape)) {
      RerouteFromDecision();
    } else if (HasOneChild(m_startBox)) {
      RerouteFlowEnd();
    } else {
      RerouteEnd();
    }
  }
  if (m_startBox->GetCenter() != m_endPoints[0]) Route();
}

void ConnectorLine::Route() {
  if (GetPointCount() < 2 || !m_startBox || !m_endBox) return;
  const Point move = m_startBox->GetBoxMove();
  m_points[0] += move;
  m_points[1] += move;
  if (m_endBox->IsFlowChild()) {
    RerouteFlowEnd();
  } else if (m_startBox->IsPlainBox()) {
    RerouteFromDecision();
  } else if (IsRoutedByLayout()) {
    RerouteStartAlongChannel();
  } else {
    RerouteEnd();
  }
  m_endPoints[0] = m_startBox->GetCenter();
}

// Every end re-route reads the last two points moved with the end box and
// ends by storing where the end box now stands. A route of one point has no
// segment to keep, so the repairs leave it alone.
namespace {

struct EndMove {
  Point last;
  Point prev;
};

EndMove MovedEnd(const PointArray& p, Point endCenter, Point storedEnd) {
  const Point delta = endCenter - storedEnd;
  const std::size_t n = p.size();
  return {p[n - 1] + delta, p[n - 2] + delta};
}

}  // namespace

void ConnectorLine::RerouteStartAlongChannel() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  PointArray route{m_points[0], m_points[1]};
  int i = 0;
  while (i < n && m_points[static_cast<std::size_t>(i)] != m_channelStart) ++i;
  DetourAroundStartBox(route, m_points[1], m_channelStart);
  for (; i < n; ++i) {
    const Point p = m_points[static_cast<std::size_t>(i)];
    if (p != m_channelStart) route.push_back(p);
  }
  SetRoute(route);
}

void ConnectorLine::RerouteEnd() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  if (IsRoutedByLayout()) {
    RerouteEndFromChannel();
    return;
  }
  const Size s = RoutingSpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect re = m_endBox->GetRect();
  const Point cs = m_startBox->GetCenter();
  const Point ce = m_endBox->GetCenter();
  int dir = m_points[1].x - m_points[0].x;
  const EndMove moved = MovedEnd(m_points, ce, m_endPoints[1]);
  Point target = moved.prev;
  Point keep = moved.last;
  const Rect gs = GrownRect(rs, s.cx / 2 + 1, s.cy / 2 + 1);
  const bool inAuto = GetIncomingSide() == kSideAuto;
  PointArray route = route_rules::NewRoute();
  Point cur = m_points[1];
  bool endRule = false;
  if (GetOutgoingSide() == kSideAuto) {
    if (rs.bottom <= target.y) {
      route.push_back(m_points[0]);
      route.push_back(m_points[1]);
    } else if (rs.top < target.y && target.y < rs.bottom) {
      cur = {cs.x, target.y};
      route.push_back(cur);
      cur.x = target.x > rs.right ? gs.right : gs.left;
      route.push_back(cur);
    } else {
      route.push_back(m_points[0]);
      cur = m_points[0];
      if (target.x > cs.x) {
        dir = 1;
        cur.x = gs.right;
      } else {
        dir = -1;
        cur.x = gs.left;
      }
      endRule = inAuto;
    }
  } else {
    route.push_back(m_points[0]);
    cur = m_points[1];
    route.push_back(cur);
    endRule = cur.y >= re.top && inAuto;
  }
  if (endRule) {
    if (re.top < cur.y && cur.y < re.bottom) {
      // Level with the end box: enter it from the side facing the start.
      keep = {ce.x, cur.y};
      target = ce.x < cs.x ? Point(re.right + s.cx / 2 + 1, cur.y) : Point(re.left - s.cx / 2 - 1, cur.y);
    } else {
      keep = GetConnectionPoint(kSideBottom, kEndEnd, &target);
    }
  }
  if (cur == target) {
    route.push_back(cur);
  } else if (dir != 0) {
    ConnectHorizontally(route, cur, target);
  } else {
    ConnectVertically(route, cur, target);
  }
  route.push_back(keep);
  SimplifyRoute(route);
  SetRoute(route);
  m_endPoints[1] = ce;
}

void ConnectorLine::RerouteEndFromChannel() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  const Size s = RoutingSpacingOf(*this);
  const Rect re = m_endBox->GetRect();
  const Point cs = m_startBox->GetCenter();
  const Point ce = m_endBox->GetCenter();
  // Keep the route up to where it leaves its channel; dir tells whether it
  // arrived there sideways. A route without that point keeps everything and
  // goes on from its last point.
  PointArray route = route_rules::NewRoute();
  Point cur = m_points.back();
  int prevx = cur.x;
  for (int i = 0; i < n; ++i) {
    const Point p = m_points[static_cast<std::size_t>(i)];
    if (p == m_channelEnd) {
      if (m_channelStart == m_channelEnd) route.push_back(p);
      cur = p;
      prevx = i > 0 ? m_points[static_cast<std::size_t>(i - 1)].x : p.x;
      break;
    }
    route.push_back(p);
  }
  const int dir = prevx - cur.x;
  const EndMove moved = MovedEnd(m_points, ce, m_endPoints[1]);
  Point last = moved.last;
  Point target = moved.prev;
  if (GetIncomingSide() == kSideAuto) {
    if (re.top < cur.y && cur.y < re.bottom) {
      last = {ce.x, cur.y};
      target = ce.x < cs.x ? Point(re.right + s.cx / 2 + 1, cur.y) : Point(re.left - s.cx / 2 - 1, cur.y);
    } else if (cur.y < re.top) {
      if (m_channelStart.y != m_channelEnd.y) {
        target = {ce.x, cur.y};
        last.x = ce.x;
      }
    } else {
      Point outer;
      last = GetConnectionPoint(kSideBottom, kEndEnd, &outer);
      target = {last.x, cur.y};
    }
  }
  if (dir == 0) {
    ConnectAroundRow(route, cur, target);
  } else {
    ConnectHorizontally(route, cur, target);
  }
  route.push_back(last);
  SetRoute(route);
  m_endPoints[1] = ce;
}

void ConnectorLine::RerouteFlowEnd() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  if (m_endBox->GetParent() == m_startBox) {
    RerouteDrop();
    return;
  }
  const Size s = RoutingSpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect re = m_endBox->GetRect();
  if (re.top < rs.bottom + s.cy) {
    RerouteEnd();
    return;
  }
  const Point ce = m_endBox->GetCenter();
  const EndMove moved = MovedEnd(m_points, ce, m_endPoints[1]);
  const Point target = moved.prev;
  PointArray route{m_points[0], m_points[1]};
  Point cur = m_points[1];
  const Rect gs = GrownRect(rs, s.cx / 2 + 1, s.cy / 2);
  const Rect ge = GrownRect(re, s.cx / 2 + 1, s.cy / 2);
  if (cur.y < rs.top) {
    cur.x = m_endPoints[0].x < m_endPoints[1].x ? gs.left : gs.right;
    route.push_back(cur);
  }
  const int y0 = cur.y;
  if (RectsOverlap(re, cur, {cur.x, target.y})) {
    const int y = y0 < re.top ? ge.top : ge.bottom;
    route.push_back({cur.x, y});
    cur = {target.x < re.CenterPoint().x ? ge.left : ge.right, y};
    route.push_back(cur);
    cur.y = target.y;
  } else if (RectsOverlap(re, {cur.x, target.y}, target)) {
    const int y = y0 < re.top ? ge.top : ge.bottom;
    route.push_back({cur.x, y});
    cur = {target.x, y};
  } else {
    cur.y = target.y;
  }
  route.push_back(cur);
  if (cur != target) route.push_back(target);
  route.push_back(moved.last);
  SetRoute(route);
  m_endPoints[1] = ce;
}

void ConnectorLine::RerouteFromDecision() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  if (m_points[1].x == m_points[0].x) {
    RerouteDrop();
    return;
  }
  const Point ce = m_endBox->GetCenter();
  const EndMove moved = MovedEnd(m_points, ce, m_endPoints[1]);
  PointArray route{m_points[0]};
  ConnectSideways(route, m_points[1], moved.prev);
  route.push_back(moved.last);
  SetRoute(route);
  m_endPoints[1] = ce;
}

void ConnectorLine::RerouteDrop() {
  const int n = GetPointCount();
  if (n < 2 || !m_startBox || !m_endBox) return;
  const Point ce = m_endBox->GetCenter();
  const EndMove moved = MovedEnd(m_points, ce, m_endPoints[1]);
  const Point target = moved.prev;
  Point cur = m_points[1];
  if (cur.y >= target.y) {
    RerouteEnd();
    return;
  }
  const Size s = RoutingSpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect re = m_endBox->GetRect();
  const Rect gs = GrownRect(rs, s.cx / 2 + 1, s.cy / 2);
  const Rect ge = GrownRect(re, s.cx / 2 + 1, s.cy / 2);
  PointArray route{m_points[0], m_points[1]};
  int x = cur.x;
  if (RectsOverlap(rs, cur, {x, target.y})) {
    // The drop would run back through the start box.
    x = gs.right;
    route.push_back({x, cur.y});
  }
  if (RectsOverlap(re, {x, cur.y}, {x, target.y})) {
    route.push_back({x, ge.top});
    if (re.bottom < target.y) {
      x = re.CenterPoint().x < x ? ge.right : ge.left;
    } else {
      x = target.x;
    }
    route.push_back({x, ge.top});
    route.push_back({x, target.y});
    cur = {x, target.y};
  } else {
    int y = target.y;
    if (RectsOverlap(re, {x, target.y}, target)) {
      route.push_back({x, ge.top});
      y = ge.top;
      x = target.x;
    }
    route.push_back({x, y});
    cur = {x, y};
  }
  if (cur != target) route.push_back(target);
  route.push_back(moved.last);
  SetRoute(route);
  m_endPoints[1] = ce;
}

}  // namespace vorrel
