// The rules of the tree styles: lines drop from a box into the channel below
// its level, run along it and drop into the child; lines that skip levels
// run down beside the levels between; the trunk styles hang their children
// from a vertical trunk line.

#include "engine/routing/route_pass.h"

#include "engine/model/route_rule_support.h"

namespace vorrel {

using namespace route_rules;

namespace {

// Shapes whose trunk rules enter the child from its left side.
constexpr int kTrunkRightEnteringLeft = 4;
// Compared with the shape of the start box, not of the child.
constexpr int kTrunkFromCentreEnteringLeft = 7;

}  // namespace

// Appends the way from the start box to the channel below its level and returns the last point,
// from which the caller goes on. With assistants the line leaves from the box's centre and the
// outgoing side plays no part; otherwise it leaves from the connection on that side.
Point RoutePass::StartToChannel(ConnectorLine* line, PointArray& route) {
  const Box* start = line->GetStartBox();
  const Point cs = start->GetCenter();
  if (HasAssistants(start)) {
    route.push_back(cs);
    // A level ending at 100 with a vertical spacing of 30 puts the channel at 100 + 1 + 15 = 116.
    const Point p(cs.x, LevelBottom(start->GetLayoutLevel(), start) + 1 + m_spacing.cy / 2);
    route.push_back(p);
    return p;
  }
  const int cy = ChannelBelow(start, false);
  Point p = line->AddEndConnection(ConnectorLine::kStartEnd, route);
  // A connection that already ends at channel height needs no further point.
  if (p.y != cy) {
    const Rect rs = start->GetRect();
    if (p.y < rs.top) {
      // Leaving at the top: step aside of the box before dropping.
      const Rect beside = GrownRect(rs, m_spacing.cx / 2, 0);
      // The step goes towards the end box, and to the left when the centres are equal. With the
      // box's right edge at 100 and a spacing of 20, x becomes 111.
      p.x = cs.x < line->GetEndBox()->GetCenter().x ? beside.right + 1 : beside.left - 1;
      route.push_back(p);
    }
    p.y = cy;
    route.push_back(p);
  }
  return p;
}

// Passes assistants and boxes that are not children of the start to their own rules, then routes a
// child. Children on a neighbouring level are reached directly; for deeper ones the route records
// its channel and runs down to just above the child's level.
void RoutePass::RouteTree(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (end->IsAssistant()) {
    RouteToAssistant(line);
    return;
  }
  if (end->GetParent() != start) {
    RouteTreeNonChild(line);
    return;
  }
  line->ResetRouteState();
  SavedSides sides(line);
  // The defaults must be in place before the sides are read and before GetEnd works out the entry.
  sides.DefaultIncoming(kSideTop);
  sides.DefaultOutgoing(kSideBottom);
  const int ss = line->GetOutgoingSide();
  const int es = line->GetIncomingSide();
  const int ls = start->GetLayoutLevel();
  const int le = end->GetLayoutLevel();
  // From level 3, a child on level 4 is adjacent and one on level 5 is not.
  const bool adjacent = le - ls < 2;
  const bool withAssistants = HasAssistants(start);
  PointArray route = NewRoute();
  const Point reached = !withAssistants && adjacent ? line->AddEndConnection(ConnectorLine::kStartEnd, route)
                                                    : StartToChannel(line, route);
  int x = reached.x;
  int y = reached.y;
  const Rect gs = GrownRect(start->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect ge = GrownRect(end->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const EndConnection e = GetEnd(line);
  int tx = e.outer.x;
  int ty = e.outer.y;
  // tx and ty are the point to turn at before entering. For an entry other than at the top, that
  // is a corner of the grown child box, so that the line passes over the child and comes down
  // beside it. Bottom entries use the left corner.
  if (es > 2) {
    ty = ge.top;
    tx = es < kSideBottom ? ge.right : ge.left;
  }
  if (adjacent) {
    if (IsTopSide(ss)) {
      // From the top, the line must clear its own box before it drops. With the grown box from 0
      // to 100, a target at 40 is inside, so x goes to an edge (0 for side 0, else 100); a target
      // at 130 is taken directly.
      x = gs.left < tx && tx < gs.right ? (ss == 0 ? gs.left : gs.right) : tx;
      route.push_back({x, y});
    }
    // When the line leaves sideways towards the target, it can cross over at once and then drop.
    if ((IsRightSide(ss) && tx >= gs.right) || (IsLeftSide(ss) && tx < gs.left)) {
      x = tx;
      route.push_back({x, y});
    }
    if (es > 2) {
      y = ty;
      route.push_back({x, y});
      if (x != tx) {
        x = tx;
        route.push_back({x, y});
      }
    }
  } else {
    // The channel start is stored before the step past the assistants and the channel end after
    // it, so without that step both are the same point.
    line->SetFlag(ConnectorLine::kRoutedByLayout, true);
    line->SetChannelStart(x, y);
    route.push_back({x, y});
    if (!start->IsAssistant() && withAssistants) {
      // The run across must lie below the deepest assistant level, or it would pass through the
      // assistants' rows.
      y = DeepestAssistantLevelBottom(start) + 1 + m_spacing.cy / 2;
      route.push_back({x, y});
    }
    line->SetChannelEnd(x, y);
    // Cross to the child's column while still above the levels between, then drop to half a
    // spacing above the child's level.
    x = end->GetCenter().x;
    route.push_back({x, y});
    y = LevelTop(le, end) - m_spacing.cy / 2;
    route.push_back({x, y});
    if (es > 2) {
      x = es < kSideBottom ? ge.right : ge.left;
      route.push_back({x, y});
    }
  }
  // Only needed while the current height differs from the entry's; otherwise the outer point
  // follows directly.
  if (y != e.outer.y) route.push_back({x, e.outer.y});
  route.push_back(e.outer);
  route.push_back(e.attach);
  line->SetRoute(route);
}

// Follows the start's centre column down past its level, then to the assistant's entry height, and
// crosses over there. The channel start and end therefore share one x and differ only in height.
void RoutePass::RouteToAssistant(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  line->ResetRouteState();
  const Point cs = start->GetCenter();
  int x = cs.x;
  int y = cs.y;
  line->SetFlag(ConnectorLine::kRoutedByLayout, true);
  PointArray route = NewRoute();
  route.push_back({x, y});
  y = LevelBottom(start->GetLayoutLevel(), start) + 1 + m_spacing.cy / 2;
  route.push_back({x, y});
  line->SetChannelStart(x, y);
  SavedSides sides(line);
  sides.DefaultOutgoing(kSideBottom);
  // The assistant is entered by default on the side facing the start's column; equal centres give
  // the right side. This has to precede GetEnd.
  sides.DefaultIncoming(cs.x < end->GetCenter().x ? kSideLeft : kSideRight);
  const EndConnection e = GetEnd(line);
  y = e.outer.y;
  route.push_back({x, y});
  line->SetChannelEnd(x, y);
  Finish(line, route, e);
}

// Routes to a box that is not a child of the start: down or up in the start's column, then across,
// with a detour over the end box where it stands in its own line's way.
void RoutePass::RouteTreeNonChild(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  RuleStart r(line, kSideTop, kSideBottom);
  line->ResetRouteState();
  const int ss = r.ss;
  const int es = r.es;
  PointArray& route = r.route;
  int& x = r.x;
  int& y = r.y;
  const EndConnection& e = r.end;
  const Rect re = end->GetRect();
  const Rect gs = GrownRect(start->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
  const Rect ge = GrownRect(re, m_spacing.cx / 2 + 1, m_spacing.cy / 2);
  const bool right = start->GetCenter().x < end->GetCenter().x;
  if (IsTopSide(ss)) {
    // From the top the line steps out on the side away from the end box.
    x = right ? gs.left : gs.right;
    route.push_back({x, y});
  }
  // The vertical leg would run through the end box, so stop above it and pass beside it, on the
  // side chosen from the entry and the direction.
  if (RectsOverlap(re, {x, y}, {x, e.outer.y})) {
    y = ge.top;
    route.push_back({x, y});
    x = (right ? es < 6 : es < 9) ? ge.right : ge.left;
    route.push_back({x, y});
  } else if (RectsOverlap(re, {x, e.outer.y}, e.outer)) {
    y = ge.top;
    route.push_back({x, y});
    x = e.outer.x;
    route.push_back({x, y});
  }
  if (y != e.outer.y) route.push_back({x, e.outer.y});
  Finish(line, route, e);
}

void RoutePass::RouteTrunkSide(ConnectorLine* line) { RouteTrunkRule(line, TrunkRule::kSide); }
void RoutePass::RouteTrunk(ConnectorLine* line) { RouteTrunkRule(line, TrunkRule::kTrunk); }
void RoutePass::RouteTrunkRight(ConnectorLine* line) { RouteTrunkRule(line, TrunkRule::kRight); }
void RoutePass::RouteTrunkAlternate(ConnectorLine* line) { RouteTrunkRule(line, TrunkRule::kAlternate); }
void RoutePass::RouteTrunkFromCentre(ConnectorLine* line) { RouteTrunkRule(line, TrunkRule::kFromCentre); }

// Shared body of the trunk styles. The first switch gives the child a default entry, GetEnd then
// fixes the entry point, and the second switch builds the way for the rule. That order matters
// because the ways end at the entry's height. Assistants and children without a trunk go to the
// general rules.
void RoutePass::RouteTrunkRule(ConnectorLine* line, TrunkRule rule) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  if (end->IsAssistant()) {
    RouteToAssistant(line);
    return;
  }
  // The tree layout keeps in every child the x of the trunk it hangs from.
  const int trunk = end->GetAlternation();
  // Zero counts as having no trunk, so the child is routed as a plain tree child.
  if (trunk == 0) {
    RouteTree(line);
    return;
  }
  SavedSides sides(line);
  sides.DefaultOutgoing(kSideBottom);
  line->ResetRouteState();
  const Point cs = start->GetCenter();
  const Point ce = end->GetCenter();
  const int shape = ShapeOf(start);
  const bool workFlag = end->HasState(Box::kLayoutWork);
  switch (rule) {
    case TrunkRule::kSide:
      // With the trunk at 200, a child centred at 260 is entered from the left, one at 140 from
      // the right and one at 200 from the top.
      sides.DefaultIncoming(ce.x == trunk ? kSideTop : (trunk < ce.x ? kSideLeft : kSideRight));
      break;
    case TrunkRule::kTrunk:
      sides.DefaultIncoming(kSideTop);
      break;
    case TrunkRule::kRight:
      sides.DefaultIncoming(shape == kTrunkRightEnteringLeft ? kSideLeft : kSideRight);
      break;
    case TrunkRule::kAlternate:
      sides.DefaultIncoming(workFlag ? kSideRight : kSideLeft);
      break;
    case TrunkRule::kFromCentre:
      sides.DefaultIncoming(shape == kTrunkFromCentreEnteringLeft ? kSideLeft : kSideRight);
      break;
  }
  const int es = line->GetIncomingSide();
  const bool assistantStep = !start->IsAssistant() && HasAssistants(start);
  const int ls = start->GetLayoutLevel();
  const int le = end->GetLayoutLevel();
  PointArray route = NewRoute();
  int x = 0;
  int y = 0;
  // Takes the line to the channel and, if the start has assistants, on to k below their deepest
  // level. It sets x and y, which hold no usable position before it has run.
  const auto startDown = [&](int k) {
    const Point p = StartToChannel(line, route);
    x = p.x;
    y = p.y;
    if (assistantStep) {
      y = DeepestAssistantLevelBottom(start) + k;
      route.push_back({x, y});
    }
  };
  const EndConnection e = GetEnd(line);
  // Down the trunk or beside the child to the height where it is entered.
  const auto downToEnd = [&] {
    y = e.outer.y;
    route.push_back({x, y});
    line->SetChannelEnd(x, y);
  };
  switch (rule) {
    case TrunkRule::kSide:
    case TrunkRule::kTrunk: {
      startDown(m_spacing.cy / 2);
      // The way to the channel may have ended beside the box; return to the centre column so that
      // the channel starts there.
      if (x != cs.x) {
        x = cs.x;
        route.push_back({x, y});
      }
      line->SetFlag(ConnectorLine::kRoutedByLayout, true);
      line->SetChannelStart(x, y);
      if (rule == TrunkRule::kSide) route.push_back({x, y});
      if (x != trunk) {
        x = trunk;
        route.push_back({x, y});
      }
      if (rule == TrunkRule::kSide) {
        // A child on the trunk is approached only to half a spacing above its level, as going to
        // its centre would run into it. Other children are approached at the height of their
        // centre.
        y = ce.x == x ? LevelTop(le, end) - m_spacing.cy / 2 : ce.y;
        route.push_back({x, y});
        line->SetChannelEnd(x, y);
        const Rect ge = GrownRect(end->GetRect(), m_spacing.cx / 2, m_spacing.cy / 2 + 1);
        // The entry is on the far side from the trunk, so the line has to pass over the child
        // first.
        if ((ce.x > trunk && IsRightSide(es)) || (ce.x < trunk && IsLeftSide(es))) {
          y = ge.top;
          route.push_back({x, y});
          x = e.outer.x;
          route.push_back({x, y});
        }
        if (ce.x == trunk && es > 2) {
          x = es < kSideBottom ? ge.right : ge.left;
          route.push_back({x, y});
        }
      } else {
        // For a neighbouring level the line stays at channel height; further down it follows the
        // trunk to just above the child's level.
        if (le - ls > 1) y = LevelTop(le, end) - m_spacing.cy / 2;
        route.push_back({x, y});
        line->SetChannelEnd(x, y);
        const Rect ge = GrownRect(end->GetRect(), m_spacing.cx / 2 + 1, m_spacing.cy / 2 + 1);
        if (es > 2) {
          x = es < kSideBottom ? ge.right : ge.left;
          route.push_back({x, y});
        }
      }
      y = e.outer.y;
      route.push_back({x, y});
      break;
    }
    case TrunkRule::kRight:
      startDown(1 + m_spacing.cy / 2);
      line->SetFlag(ConnectorLine::kRoutedByLayout, true);
      if (x != trunk) {
        x = trunk;
        route.push_back({x, y});
      }
      line->SetChannelStart(x, y);
      downToEnd();
      break;
    case TrunkRule::kAlternate:
      line->SetFlag(ConnectorLine::kRoutedByLayout, true);
      startDown(m_spacing.cy / 2);
      line->SetChannelStart(x, y);
      // This rule drops beside the child and not at the trunk's x. With the centre at 100, half
      // width 40 and spacing 20, x is 150 for a flagged child and 50 otherwise, matching the
      // default entry side.
      x = workFlag ? ce.x + end->GetHalfSize().cx + m_spacing.cx / 2 : ce.x - end->GetHalfSize().cx - m_spacing.cx / 2;
      route.push_back({x, y});
      downToEnd();
      break;
    case TrunkRule::kFromCentre: {
      x = cs.x;
      y = cs.y;
      // Without assistants the line starts in the trunk's column and needs no step across. With
      // them it starts at the centre and moves to the trunk below their deepest level.
      if (!start->IsAssistant() && !HasAssistants(start)) x = trunk;
      line->SetFlag(ConnectorLine::kRoutedByLayout, true);
      route.push_back({x, y});
      y = LevelBottom(ls, start) + m_spacing.cy / 2;
      route.push_back({x, y});
      if (assistantStep) {
        y = DeepestAssistantLevelBottom(start) + 1 + m_spacing.cy / 2;
        route.push_back({x, y});
        x = trunk;
        route.push_back({x, y});
      }
      line->SetChannelStart(x, y);
      downToEnd();
      break;
    }
  }
  Finish(line, route, e);
}

}  // namespace vorrel
