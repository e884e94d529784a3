// The rules of the decision, loop and fishbone styles.

#include "engine/routing/route_pass.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/route_rule_support.h"
#include "engine/model/routing_neighbours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vorrel {

using namespace route_rules;

namespace {

// Decision styles whose heads lead a line to a child below out at the left.
bool IsFlippedDecision(int shape) { return shape == 13 || shape == 14 || shape == 17 || shape == 18; }

// Loop styles that run their loop-back line on the left.
bool LoopsOnLeft(int shape) { return shape == 33 || shape == 35; }
constexpr int kLastRightEnteringLoopStyle = 34;
constexpr int kLeftLoopChildStyle = 36;
constexpr int kLeftLoopSideStyle = 37;

// The slant of a fishbone rib: 20 degrees, with pi taken as 3.14.
constexpr double kRibAngle = 0.3488888888888889;

}  // namespace

void RoutePass::RouteDecision(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (end->GetParent() != start) {
    RouteTree(line);
    return;
  }
  RuleStart r(line, RuleStart::kSidesByPosition, 0);
  line->ResetRouteState();
  const int ss = r.ss;
  const int es = r.es;
  PointArray& route = r.route;
  int& x = r.x;
  int& y = r.y;
  const int ch = LevelBottom(start->GetLayoutLevel(), start) + 1 + m_spacing.cy / 2;
  const Rect rs = start->GetRect();
  const Rect re = end->GetRect();
  const Rect gs = GrownRect(rs, m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect ge = GrownRect(re, m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const EndConnection& e = r.end;
  const Point eo = e.outer;
  const Point cs = start->GetCenter();
  const Point ce = end->GetCenter();
  // Each step moves the current point along one axis and appends it; the
  // "if new" steps only when that moves it.
  const auto append = [&] { route.push_back({x, y}); };
  const auto toX = [&](int v) {
    x = v;
    append();
  };
  const auto toY = [&](int v) {
    y = v;
    append();
  };
  const auto toNewX = [&](int v) {
    if (v != x) toX(v);
  };
  const auto toNewY = [&](int v) {
    if (v != y) toY(v);
  };
  Point f;
  if (cs.y == ce.y && ce.x <= cs.x) {
    if (IsRightSide(es)) {
      if (ss < 6) toY(std::min(gs.top, eo.y));
      toNewX(eo.x);
    } else if (IsTopSide(es) || IsLeftSide(es)) {
      if (IsBottomSide(ss)) toX(gs.right);
      toNewY(ss < 9 ? std::min({gs.top, ge.top, eo.y}) : ge.top);
      toX(eo.x);
    } else if (IsBottomSide(es)) {
      if (IsTopSide(ss)) toX(gs.left);
      if (IsRightSide(ss)) {
        toY(std::max(gs.bottom, eo.y));
        toX(eo.x);
      }
      if (ss > 5) {
        toNewY(std::max(y, eo.y));
        toX(eo.x);
      }
    }
    f = {x, eo.y};
  } else if (cs.y == ce.y) {
    if (IsLeftSide(es)) {
      if (IsLeftSide(ss)) toY(std::min(gs.top, eo.y));
      toNewX(eo.x);
    } else if (IsTopSide(es) || IsRightSide(es)) {
      if (IsBottomSide(ss)) toX(gs.left);
      toY(std::min({gs.top, ge.top, eo.y}));
      toX(eo.x);
    } else if (IsBottomSide(es)) {
      if (IsTopSide(ss)) toX(gs.right);
      if (ss > 5) {
        toNewY(std::max(gs.bottom, eo.y));
        toX(eo.x);
      }
      toNewY(eo.y);
    }
    f = {x, eo.y};
  } else if (cs.x == ce.x) {
    const bool flip = IsFlippedDecision(ShapeOf(start));
    bool applied = true;
    if (IsTopSide(es) && IsTopSide(ss)) {
      toX(flip ? gs.left : gs.right);
    } else if (IsLeftSide(es)) {
      if (IsTopSide(ss) || IsLeftSide(ss)) {
        toX(std::min(gs.left, ge.left));
      } else {
        if (IsRightSide(ss)) toY(ch);
        toX(ge.left);
      }
    } else if (IsBottomSide(es)) {
      if (IsTopSide(ss) && !flip) {
        toX(std::max(gs.right, ge.right));
      } else if (IsTopSide(ss) || IsLeftSide(ss)) {
        toX(std::min(gs.left, ge.left));
      } else {
        if (IsRightSide(ss)) toY(ch);
        toX(flip ? ge.left : ge.right);
      }
    } else if (IsRightSide(es) && (IsRightSide(ss) || IsBottomSide(ss)) && x < eo.x) {
      toX(eo.x);
    } else if (IsRightSide(es) && IsTopSide(ss) && x < std::max(gs.right, eo.x)) {
      toX(std::max(gs.right, eo.x));
    } else if (IsRightSide(es) && IsLeftSide(ss)) {
      toY(ch);
      toX(eo.x);
    } else {
      applied = false;
    }
    f = applied ? Point(x, eo.y) : Point(x, y);
  } else {
    f = {eo.x, y};
    if (RectsOverlap(rs, {x, y}, {eo.x, y})) {
      y = cs.y < y ? gs.bottom : gs.top;
      append();
      f = {eo.x, y};
    }
    if (RectsOverlap(re, f, {x, eo.y})) f.x = eo.x < ce.x ? ge.left : ge.right;
  }
  if (f.y != eo.y) route.push_back(f);
  if (f.x != eo.x) route.push_back({f.x, eo.y});
  route.push_back(eo);
  // A child below another child (the continuation below a branch, or a
  // branch below the continuation): the rule's way may run through the
  // one in between, which stands in the decision's column or row.
  if (IsTopSide(es) && !IsClearBetween(route, 1, route.size() - 1) &&
      RouteAroundBranch(line, r, cs.x == ce.x ? IsFlippedDecision(ShapeOf(start)) : ce.x < cs.x)) {
    return;
  }
  route.push_back(e.attach);
  line->SetRoute(route);
}

bool RoutePass::RouteAroundBranch(ConnectorLine* line, RuleStart& r, bool leftFirst) {
  // The continuation stands in the decision's column below a branch: the
  // line leaves the decision at a side the branch leaves free, runs down
  // beside the branch's subtree and comes in over the continuation, as the
  // line to a second branch would leave.
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  const Point eo = r.end.outer;
  for (const bool left : {leftFirst, !leftFirst}) {
    PointArray route = NewRoute();
    line->SetOutgoingSide(left ? kSideLeft : kSideRight);
    const Point out = line->AddEndConnection(ConnectorLine::kStartEnd, route);
    const int x =
        Boxes()->FindClearX(start, end, out.x, out.y, out.x, eo.y, left ? kSearchLeftOrUp : kSearchRightOrDown, 1).x;
    const Point down(x, out.y);
    const Point across(x, eo.y);
    if (IsBlocked(out, down) || IsBlocked(down, across) || IsBlocked(across, eo)) continue;
    if (down != out) route.push_back(down);
    route.push_back(across);
    Finish(line, route, r.end);
    return true;
  }
  line->SetOutgoingSide(r.ss);
  return false;
}

void RoutePass::RouteLoopBack(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (end->GetParent() == start) {
    RouteLoopChild(line);
    return;
  }
  const bool left = LoopsOnLeft(ShapeOf(end));
  RuleStart r(line, left ? kSideLeft : kSideRight, left ? kSideLeft : kSideRight);
  line->ResetRouteState();
  const Rect gs = GrownRect(start->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect body = GrownRect(LoopRowBounds(end, start), m_spacing.cx / 2, 0);
  // Out from under the start box, beside the loop's body.
  if (left ? IsRightSide(r.ss) : IsLeftSide(r.ss)) {
    r.y = gs.bottom;
    r.route.push_back({r.x, r.y});
  }
  const int out = left ? std::min(gs.left, body.left) : std::max(gs.right, body.right);
  if (out != r.x) {
    r.x = out;
    r.route.push_back({r.x, r.y});
  }
  EnterLoopHead(line, r, left ? IsRightSide(r.es) : IsLeftSide(r.es));
}

void RoutePass::EnterLoopHead(ConnectorLine* line, RuleStart& r, bool overTheHead) {
  const Point beside(r.x, r.end.outer.y);
  // Across a box that stands beside the head on its row, the line comes
  // down to the head's side from the channel above the row instead.
  if (!overTheHead && beside != r.end.outer && IsBlocked(beside, r.end.outer)) {
    const Rect ge = GrownRect(line->GetEndBox()->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
    const int above = ge.top + m_secondSpacing.cy / 4;
    if (!IsBlocked({r.x, above}, {r.end.outer.x, above})) {
      r.y = above;
      r.route.push_back({r.x, r.y});
      r.x = r.end.outer.x;
      r.route.push_back({r.x, r.y});
    }
  }
  if (overTheHead) {
    // Entering at the far side: over the head first.
    const Rect ge = GrownRect(line->GetEndBox()->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
    r.y = ge.top + m_secondSpacing.cy / 4;
    r.route.push_back({r.x, r.y});
    r.x = r.end.outer.x;
    r.route.push_back({r.x, r.y});
  }
  r.y = r.end.outer.y;
  r.route.push_back({r.x, r.y});
  Finish(line, r.route, r.end);
  line->StoreEndPoints();
}

void RoutePass::RouteLoopChild(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  const int shape = ShapeOf(start);
  if (shape <= kLastRightEnteringLoopStyle || end->GetBoxType() != kBoxTypeLoopUntil) {
    RouteTree(line);
    line->StoreEndPoints();
    return;
  }
  const bool leftSide = shape == kLeftLoopChildStyle;
  RuleStart r(line, kSideTop, leftSide ? kSideLeft : kSideRight);
  line->ResetRouteState();
  const Rect gs = GrownRect(start->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect ge = GrownRect(end->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect body = GrownRect(LoopRowBounds(start, end), m_spacing.cx / 2, 0);
  if (leftSide ? IsRightSide(r.ss) : IsLeftSide(r.ss)) {
    r.y = gs.bottom;
    r.route.push_back({r.x, r.y});
  }
  if (leftSide ? body.left < r.x : r.x < body.right) {
    r.x = leftSide ? body.left : body.right;
    r.route.push_back({r.x, r.y});
  }
  if (leftSide ? IsRightSide(r.es) : IsLeftSide(r.es)) {
    r.y = ge.top;
    r.route.push_back({r.x, r.y});
    r.x = r.end.outer.x;
  } else {
    r.y = r.end.outer.y;
  }
  r.route.push_back({r.x, r.y});
  Finish(line, r.route, r.end);
  line->StoreEndPoints();
}

void RoutePass::RouteLoopSide(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (end->GetParent() == start) {
    RouteDecision(line);
    line->StoreEndPoints();
    return;
  }
  const bool leftSide = ShapeOf(end) == kLeftLoopSideStyle;
  RuleStart r(line, kSideTop, kSideBottom);
  line->ResetRouteState();
  const Rect gs = GrownRect(start->GetRect(), m_spacing.cx / 2, m_spacing.cy / 2 + 1);
  const Rect body = GrownRect(LoopRowBounds(end, start), m_spacing.cx / 2, m_spacing.cy / 2);
  if (leftSide ? IsRightSide(r.ss) : IsLeftSide(r.ss)) {
    r.y = gs.bottom;
    r.route.push_back({r.x, r.y});
  }
  const int outside = leftSide ? std::min(gs.left, body.left) : std::max(gs.right, body.right);
  const bool plainScheme = line->GetAttributes().Get(LineAttributes::Field::RouteScheme) == 0;
  // Straight up from the top when nothing stands in the way.
  const Rect up(r.x, std::min(r.y, r.end.outer.y), r.x, std::max(r.y, r.end.outer.y));
  if (!IsTopSide(r.ss) || !plainScheme || Boxes()->AnyBoxOverlaps(up, 0)) r.x = outside;
  r.route.push_back({r.x, r.y});
  EnterLoopHead(line, r, leftSide ? IsRightSide(r.es) : IsLeftSide(r.es));
}

void RoutePass::RouteFishbone(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Point cs = start->GetCenter();
  const Point ce = line->GetEndBox()->GetCenter();
  line->ResetRouteState();
  const int d = static_cast<int>(std::abs(cs.x - ce.x) * std::tan(kRibAngle));
  PointArray route{cs};
  route.push_back(start->GetAlternation() != 0 ? Point(cs.x, ce.y - d) : Point(ce.x, cs.y - d));
  route.push_back(ce);
  line->SetRoute(route);
  line->StoreEndPoints();
}

}  // namespace vorrel
