// Where a route meets its boxes, the default sides, and the connectors that
// the route repairs use to join the parts of a route they keep.

#include "engine/model/connector_line.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/route_geometry.h"
#include "engine/model/routing_neighbours.h"

#include <algorithm>

namespace vorrel {

namespace {

// Positions are percent of the box's width or height; 50 is the middle.
constexpr int kMiddlePosition = 50;

Size SpacingOf(const ConnectorLine& line) { return GetRoutingDistances(line.GetModel()).spacing; }

// Null when the line has no model; the callers then route without the search for obstacles.
BoxList* BoxesOf(const ConnectorLine& line) {
  const DiagramModel* model = line.GetModel();
  return model ? model->GetBoxList() : nullptr;
}

// The part that ConnectHorizontally and ConnectSideways share: from (x, y),
// outside the end box, around the end box when the way to (c, y) or down
// to (c, d) runs through it. A sideways connection keeps an x that lies
// beyond the box's far side.
void StepAroundEndBox(PointArray& route, int& x, int& y, Point to, const Rect& re, const Rect& ge, bool sideways) {
  // A start inside the end box has no outside way round, so x, y and the route stay as they are
  // and the caller's own corners follow.
  if (re.PtInRect({x, y})) return;
  const int c = to.x;
  const int d = to.y;
  // The level leg would hit the box, so it stops at the near grown edge and turns there. With re
  // from 100 to 200 and ge from 89 to 211, x = 50 turns at 89 and x = 250 at 211.
  if (RectsOverlap(re, {x, y}, {c, y})) {
    x = x < re.left ? ge.left : ge.right;
    route.push_back({x, y});
    y = d > re.bottom ? ge.bottom : ge.top;
    route.push_back({x, y});
  }
  // This tests the leg at the y chosen above, not at the original one, so the two checks must stay
  // in this order.
  if (RectsOverlap(re, {c, y}, {c, d})) {
    if (sideways) {
      // With ge from 89 to 211, x = 250 and x = 40 stay, while x = 150 moves to 89. The other form
      // below pulls 250 in to 211 and 40 to 89.
      if (x <= ge.right) x = std::min(x, ge.left);
    } else {
      x = x > ge.right ? ge.right : ge.left;
    }
    route.push_back({x, y});
    y = d > re.bottom ? ge.bottom : ge.top;
    route.push_back({x, y});
  }
}

// Keeps a zero-length segment out when the last corner already is the target.
void AppendIfNew(PointArray& route, Point p) {
  if (route.empty() || route.back() != p) route.push_back(p);
}

}  // namespace

// The returned point lies on one of the box's centre lines, shifted by the position percentage,
// while outer lies half a spacing beyond the chosen edge. Without a box both are default points.
Point ConnectorLine::GetConnectionPoint(int side, int end, Point* outer) const {
  const Box* box = end == kStartEnd ? m_startBox : m_endBox;
  if (!box) {
    if (outer) *outer = {};
    return {};
  }
  const Point c = box->GetCenter();
  Rect r = box->GetRect();
  const int percent = m_attributes.Get(end == kStartEnd ? LineAttributes::Field::OutgoingPosition
                                                        : LineAttributes::Field::IncomingPosition);
  const int off = percent - kMiddlePosition;
  // Measured before the rectangle is inflated, so the spacing does not shift the position. At 75
  // percent a width of 120 gives 120 * 25 / 100 = 30 right of the centre, at 25 percent 30 left of
  // it.
  const int w = r.Width() * off / 100;
  const int h = r.Height() * off / 100;
  const Size s = SpacingOf(*this);
  r.InflateRect(s.cx / 2, s.cy / 2);
  // The start's outer point lies one unit further out, so that a line
  // leaving a box and one entering it at the same place do not coincide.
  if (end == kStartEnd) r.InflateRect(1, 1);
  Point attach;
  Point out;
  // A side that passes none of the three tests is handled as left by the last branch.
  if (IsTopSide(side)) {
    out = {c.x + w, r.top};
    attach = {c.x + w, c.y};
  } else if (IsRightSide(side)) {
    out = {r.right, c.y + h};
    attach = {c.x, c.y + h};
  } else if (IsBottomSide(side)) {
    out = {c.x + w, r.bottom};
    attach = {c.x + w, c.y};
  } else {
    out = {r.left, c.y + h};
    attach = {c.x, c.y + h};
  }
  if (outer) *outer = out;
  return attach;
}

Point ConnectorLine::GetEndConnection(int end, Point* outer) const {
  return GetConnectionPoint(end == kStartEnd ? GetOutgoingSide() : GetIncomingSide(), end, outer);
}

// Appends the point at the box first and the outer point second, for the end box too, so the
// points run outwards from either box. The outer point is returned as the place to go on from.
Point ConnectorLine::AddEndConnection(int end, PointArray& route) const {
  Point outer;
  route.push_back(GetEndConnection(end, &outer));
  route.push_back(outer);
  return outer;
}

// The horizontal offset decides first; the vertical one counts only for centres in the same
// column. A box straight below gives bottom, one straight above or at the same spot gives auto.
int ConnectorLine::DefaultStartSide() const {
  if (!m_startBox || !m_endBox) return kSideAuto;
  const Point s = m_startBox->GetCenter();
  const Point e = m_endBox->GetCenter();
  if (s.x > e.x) return kSideLeft;
  if (s.x < e.x) return kSideRight;
  return s.y < e.y ? kSideBottom : kSideAuto;
}

// Fills in sides that are still auto and keeps chosen ones. If the end box is in the same column
// and not lower, no case applies and auto stays.
void ConnectorLine::SetDefaultSides() {
  if (!m_startBox || !m_endBox) return;
  const Point s = m_startBox->GetCenter();
  const Point e = m_endBox->GetCenter();
  int in = GetIncomingSide();
  int out = GetOutgoingSide();
  if (s.y < e.y) {
    if (in == kSideAuto) in = kSideTop;
    if (out == kSideAuto) out = e.x < s.x ? kSideLeft : (e.x > s.x ? kSideRight : kSideBottom);
  } else if (e.x < s.x) {
    if (in == kSideAuto) in = kSideRight;
    if (out == kSideAuto) out = kSideLeft;
  } else if (e.x > s.x) {
    if (in == kSideAuto) in = kSideLeft;
    if (out == kSideAuto) out = kSideRight;
  }
  // Hidden boxes override even a side that was chosen explicitly, so this has to follow the
  // defaults.
  if (m_endBox->IsHidden()) in = kSideTop;
  if (m_startBox->IsHidden()) out = kSideBottom;
  SetIncomingSide(in);
  SetOutgoingSide(out);
}

// UpdateRoute compares these points with the current centres to see which box moved. A missing box
// leaves its old point in place.
void ConnectorLine::StoreEndPoints() {
  if (m_startBox) m_endPoints[0] = m_startBox->GetCenter();
  if (m_endBox) m_endPoints[1] = m_endBox->GetCenter();
}

// Both boxes must exist, but only the start box's scope state is asked.
bool ConnectorLine::IsInScope() const { return m_startBox && m_endBox && m_startBox->HasState(Box::kInScope); }

// The caller must have checked the start box and already put from into the route, since only the
// corners after it are appended.
void ConnectorLine::DetourAroundStartBox(PointArray& route, Point from, Point to) const {
  const Size s = SpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect g = GrownRect(rs, s.cx / 2 + 1, s.cy / 2 + 1);
  const int a = from.x;
  const int b = from.y;
  const int c = to.x;
  const int d = to.y;
  int x = a;
  int y = b;
  if (RectsOverlap(rs, {a, b}, {c, b})) {
    // Goes at least to the grown edge and on to d if that is further: with g.bottom = 111, d = 150
    // gives 150 and d = 90, when b is less, gives 111. The x below stops at c or at the grown
    // side, whichever comes first.
    y = d > b ? std::max(g.bottom, d) : std::min(g.top, d);
    route.push_back({a, y});
    x = c > a ? std::min(g.right, c) : std::max(g.left, c);
    route.push_back({x, y});
  }
  if (RectsOverlap(rs, {x, y}, {x, d})) {
    x = c > x ? g.right : g.left;
    route.push_back({x, y});
  }
  route.push_back({x, d});
  if (x != c) route.push_back({c, d});
}

// Prefers a column that the box list finds clear and turns into the target's level only at the
// end. It appends from itself and needs an end box.
void ConnectorLine::ConnectVertically(PointArray& route, Point from, Point to) const {
  const Size s = SpacingOf(*this);
  const Rect re = m_endBox->GetRect();
  const Rect ge = GrownRect(re, s.cx / 2 + 1, s.cy / 2);
  const int a = from.x;
  const int b = from.y;
  const int c = to.x;
  const int d = to.y;
  route.push_back(from);
  // Already within the grown end box there is no room for a detour, so the route goes straight to
  // the target.
  if (ge.PtInRect(from)) {
    route.push_back(to);
    return;
  }
  BoxList* boxes = BoxesOf(*this);
  const int x = boxes ? boxes->FindClearX(m_startBox, m_endBox, a, b, c, d, kSearchByBoxes, 0).x : c;
  Point cur;
  // Moving level to the clear column would cut the end box, so the route turns at its near edge,
  // passes above or below it and continues in the target's column.
  if (RectsOverlap(re, {a, b}, {x, b})) {
    const int cx = a < c ? ge.left : ge.right;
    route.push_back({cx, b});
    const int y = d > re.bottom ? ge.bottom : ge.top;
    route.push_back({cx, y});
    cur = {c, y};
  } else {
    cur = {x, b};
  }
  route.push_back(cur);
  // The target lies within the box's height and the level leg would cross the box. With b above d
  // and ge.top = 90 the corners are (cur.x, 90) and (c, 90), and the last leg then runs down to
  // the target.
  if (RectsOverlap(re, {cur.x, d}, {c, d}) && re.top < d && d < re.bottom) {
    const int y = b < d ? ge.top : ge.bottom;
    route.push_back({cur.x, y});
    cur = {c, y};
    route.push_back(cur);
  } else {
    cur.y = d;
    route.push_back(cur);
  }
  if (cur != to) route.push_back(to);
}

void ConnectorLine::ConnectHorizontally(PointArray& route, Point from, Point to) const {
  const Size s = SpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect re = m_endBox->GetRect();
  const Rect gs = GrownRect(rs, s.cx / 2 + 1, s.cy / 2);
  const Rect ge = GrownRect(re, s.cx / 2 + 1, s.cy / 2);
  const int c = to.x;
  const int d = to.y;
  int x = from.x;
  int y = from.y;
  route.push_back(from);
  // The start box is cleared before the end box because StepAroundEndBox tests the y chosen here.
  // With gs.bottom = 110, d = 150 passes below at 110, while d = 105 passes above at gs.top.
  if (RectsOverlap(rs, from, {c, from.y})) {
    y = gs.bottom <= d ? gs.bottom : gs.top;
    route.push_back({x, y});
  }
  StepAroundEndBox(route, x, y, to, re, ge, false);
  route.push_back({c, y});
  route.push_back(to);
}

void ConnectorLine::ConnectSideways(PointArray& route, Point from, Point to) const {
  const Size s = SpacingOf(*this);
  const Rect rs = m_startBox->GetRect();
  const Rect re = m_endBox->GetRect();
  // One unit narrower on each side than clear. The start's outer point on a left or right side
  // lies just that unit outside, so a leg leading away from the box is not taken for one that runs
  // back over it.
  const Rect near = GrownRect(rs, s.cx / 2, s.cy / 2);
  const Rect clear = GrownRect(rs, s.cx / 2 + 1, s.cy / 2);
  const Rect ge = GrownRect(re, s.cx / 2 + 1, s.cy / 2);
  const int c = to.x;
  const int d = to.y;
  int x = from.x;
  int y = from.y;
  route.push_back(from);
  if (ge.PtInRect(from)) {
    route.push_back(to);
    return;
  }
  if (RectsOverlap(near, from, {c, from.y})) {
    if (d < clear.top) {
      // Takes the level further from the start box, so one bend clears both boxes where they leave
      // a gap. Going up with clear.top = 100, ge.bottom = 60 gives 60 and ge.bottom = 120 gives
      // 100; going down mirrors this.
      y = ge.bottom < clear.top ? ge.bottom : clear.top;
    } else {
      y = clear.bottom < ge.top ? ge.top : clear.bottom;
    }
    route.push_back({x, y});
  }
  StepAroundEndBox(route, x, y, to, re, ge, true);
  route.push_back({c, y});
  route.push_back(to);
}

// Joins two points with one corner if no obstacle is found, otherwise with a vertical leg placed
// beside the obstacle or the end box.
void ConnectorLine::ConnectAroundRow(PointArray& route, Point from, Point to) const {
  const Size s = SpacingOf(*this);
  const int hx = s.cx / 2;
  const int hy = s.cy / 2;
  const Rect re = m_endBox->GetRect();
  const int a = from.x;
  const int b = from.y;
  const int c = to.x;
  const int d = to.y;
  int x = a;
  route.push_back(from);
  BoxList* boxes = BoxesOf(*this);
  Rect obstacle = boxes ? boxes->FindObstacleAt(b, a, d) : Rect();
  if (obstacle.IsRectEmpty()) {
    if (b > d) {
      // For a target higher up, x is pulled into the end box's width plus half a spacing: with a
      // reach of 90 to 210, x = 300 becomes 210.
      const Rect reach = GrownRect(re, hx, 0);
      if (x < reach.left || x > reach.right) {
        x = std::clamp(x, reach.left, reach.right);
        route.push_back({x, b});
      }
    }
    // A GOTO line climbs first, so that it leaves the rows it jumps over.
    route.push_back(IsGotoLine() ? Point(x, d) : Point(c, b));
  } else {
    const bool endLevelWithTarget = re.top < d && d < re.bottom;
    const bool endLevelWithStart = re.top < b && b < re.bottom;
    // A target within the end box's height is approached in its own column, whatever the
    // obstacle's extent.
    if (endLevelWithTarget) {
      x = c;
    } else {
      obstacle.InflateRect(hx + 1, hy + 1);
      if (c < a) {
        if (endLevelWithStart) {
          // Start and end box are level here, so the leg runs on the side of the end box that
          // faces the start.
          x = re.right + hx;
        } else {
          // Takes the obstacle edge nearer to c: with edges 100 and 200, c = 120 gives 100. A tie
          // at 150 gives the right edge here and the left edge in the mirrored case below, each
          // time the side the line comes from.
          x = c - obstacle.left < obstacle.right - c ? obstacle.left : obstacle.right;
        }
      } else if (endLevelWithStart) {
        x = re.left - hx;
      } else {
        x = c - obstacle.left > obstacle.right - c ? obstacle.right : obstacle.left;
      }
    }
    route.push_back({x, b});
    route.push_back({x, d});
  }
  AppendIfNew(route, to);
}

}  // namespace vorrel
