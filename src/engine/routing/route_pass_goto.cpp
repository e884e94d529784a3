// The rules of GOTO lines: around the boxes between their ends, by their
// levels or, with a route scheme, around the whole range of boxes.

#include "engine/routing/route_pass.h"

#include "engine/model/box_list.h"
#include "engine/model/line_list.h"
#include "engine/model/route_rule_support.h"
#include "engine/model/routing_neighbours.h"

#include <algorithm>

namespace vorrel {

using namespace route_rules;

namespace {

// Both values also go to FindClearX as its search side, so they must keep matching the kSearch
// constants as well as the values stored in the RouteDirection attribute.
constexpr int kDirectionLeft = 1;
constexpr int kDirectionRight = 2;

// A segment as the rectangle the box-list searches take.
Rect SegmentRect(Point a, Point b) {
  // Sorting the corners lets a segment be given in either direction: (30,10) to (10,10) gives left
  // 10, top 10, right 30, bottom 10, a rectangle without height.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A stored direction other than 0 wins. Otherwise the centres decide, and equal centres count as
// left. Both end boxes must be set.
int RouteDirection(const ConnectorLine* line) {
  const int dir = line->GetAttributes().Get(LineAttributes::Field::RouteDirection);
  if (dir != 0) return dir;
  return line->GetStartBox()->GetCenter().x < line->GetEndBox()->GetCenter().x ? kDirectionRight : kDirectionLeft;
}

}  // namespace

// Handles a start point that already lies within the margin around the end box: the route is
// closed directly over the end's outer point. On true the route is stored and the caller must
// stop. Both callers ask before ResetRouteState, so this exit does not reset the route state.
bool RoutePass::StartsBesideEndBox(ConnectorLine* line, RuleStart& r, const Rect& nearEnd) {
  if (!nearEnd.PtInRect({r.x, r.y})) return false;
  r.route.push_back(r.end.outer);
  r.route.push_back(r.end.attach);
  line->SetRoute(r.route);
  return true;
}

// The call names no box to leave out, not even the line's own ends. That is why the rules test
// from the outer points and not from the attachments.
bool RoutePass::IsBlocked(Point a, Point b) const { return Boxes()->AnyBoxOverlaps(SegmentRect(a, b), 1) != 0; }

// Tests the segments between the points first and last, both inclusive. Repeated points are
// skipped, since a segment without length blocks nothing. With last not above first there is
// nothing to test and the answer is true.
bool RoutePass::IsClearBetween(const PointArray& route, std::size_t first, std::size_t last) const {
  for (std::size_t i = first + 1; i <= last; ++i)
    if (route[i - 1] != route[i] && IsBlocked(route[i - 1], route[i])) return false;
  return true;
}

// Second pass over a finished route. A way that is clear between the outer points stays as the
// rule made it; otherwise the candidates are tried in order and the first clean one replaces it.
// If none is clean, the rule's route stays, even though a box stands in it.
void RoutePass::KeepRouteClear(ConnectorLine* line) {
  PointArray& p = line->GetPoints();
  // Attachment and outer point at each end; the way between is the rule's.
  if (p.size() < 4 || IsClearBetween(p, 1, p.size() - 2)) return;
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  const Point a = p[1];
  const Point b = p[p.size() - 2];
  // Single-corner ways come first because the order is the preference. From a (10,20) to b (50,80)
  // they turn at (50,20) and at (10,80).
  std::vector<PointArray> ways{{{b.x, a.y}}, {{a.x, b.y}}};
  // Down or across a run that the box list finds clear, on either side.
  for (const int side : {kSearchLeftOrUp, kSearchRightOrDown}) {
    // Two sides, two starting points and two axes add eight ways with two corners each, ten
    // candidates in all.
    for (const Point from : {a, b}) {
      const int x = Boxes()->FindClearX(start, end, from.x, a.y, from.x, b.y, side, 1).x;
      ways.push_back({{x, a.y}, {x, b.y}});
      const int y = Boxes()->FindClearY(start, end, a.x, from.y, b.x, side).y;
      ways.push_back({{a.x, y}, {b.x, y}});
    }
  }
  // A negative product of two successive steps means the second runs back over the first: (0,0),
  // (10,0), (4,0) gives 10 * -6 = -60. A right angle gives 0 and passes.
  const auto backwards = [](Point u, Point v, Point w) {
    return (v.x - u.x) * (w.x - v.x) + (v.y - u.y) * (w.y - v.y) < 0;
  };
  for (const PointArray& way : ways) {
    PointArray route{p.front(), a};
    route.insert(route.end(), way.begin(), way.end());
    route.push_back(b);
    route.push_back(p.back());
    KeepCornerPoints(route);
    // Reducing to corner points can shorten the route, so its size is tested before 2 is taken
    // from the unsigned value. The reversal test below also covers the pieces at the attachments,
    // which the box test leaves out.
    bool clean = route.size() >= 2 && IsClearBetween(route, 1, route.size() - 2);
    for (std::size_t i = 2; clean && i < route.size(); ++i) clean = !backwards(route[i - 2], route[i - 1], route[i]);
    if (!clean) continue;
    // p refers to the line's own points, so this assignment is what changes the line.
    p = route;
    return;
  }
}

void RoutePass::RouteGotoLines() {
  CopySpacing();
  LineList* list = GotoLines();
  if (!list) return;
  list->RebuildIndex(0);
  // Taken as a copy, after the index is rebuilt, so the loop does not depend on the list's own
  // array while lines are routed.
  const std::vector<ListElement*> lines = list->GetIndexArray();
  for (ListElement* e : lines)
    if (e) RouteGotoLine(static_cast<ConnectorLine*>(e));
}

// Routes just the lines given, though the index of the whole list is rebuilt. Null entries are
// allowed, as RouteGotoLine returns on them.
void RoutePass::RouteGotoLines(std::span<ConnectorLine* const> lines) {
  CopySpacing();
  LineList* list = GotoLines();
  if (!list) return;
  list->RebuildIndex(0);
  for (ConnectorLine* line : lines) RouteGotoLine(line);
}

// Finds the line from the parent to a hidden branch box, and null where the start is visible or no
// branch. The line's start box must be set.
ConnectorLine* RoutePass::HiddenBranchLineOf(const ConnectorLine* line) const {
  Box* start = line->GetStartBox();
  if (!start->IsBranch() || !start->IsHidden() || !ConnectorLines()) return nullptr;
  return ConnectorLines()->FindBetween(start->GetParent(), start);
}

// Lets a line from a hidden branch box leave from the branch's parent instead, carrying the branch
// line's text while that line is hidden. Callers save the start box beforehand and put it back;
// text, side and hiding remain.
void RoutePass::StartAtVisibleHead(ConnectorLine* line) {
  ConnectorLine* branch = HiddenBranchLineOf(line);
  if (!branch) return;
  Box* head = line->GetStartBox()->GetParent();
  line->SetStartBox(head);
  line->SetText(branch->GetText());
  // Only an automatic side is filled in, and only after the start has become the head, so the
  // default is asked for with the head in place.
  if (line->GetOutgoingSide() == kSideAuto) line->SetOutgoingSide(line->DefaultStartSide());
  branch->SetShown(false);
}

bool RoutePass::RoutesGotoLine(const ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  return start && end && start->HasState(Box::kInScope) && end->HasState(Box::kInScope) && !line->IsEdited();
}

// Applies the text, side and hiding of StartAtVisibleHead again without routing: the start box is
// exchanged just for that call and the points are not touched here.
void RoutePass::RepeatGotoStarts() {
  CopySpacing();
  LineList* list = GotoLines();
  if (!list || !Boxes()) return;
  const std::vector<ListElement*> lines = list->GetIndexArray();
  for (ListElement* e : lines) {
    auto* line = static_cast<ConnectorLine*>(e);
    if (!line || !RoutesGotoLine(line)) continue;
    Box* start = line->GetStartBox();
    StartAtVisibleHead(line);
    line->SetStartBox(start);
  }
}

void RoutePass::RouteGotoLine(ConnectorLine* line) {
  if (!line) return;
  // Every GOTO line is offered for each scope: the cheap tests come first.
  if (!RoutesGotoLine(line) || !Boxes()) return;
  Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  // The flag marks a GOTO line still waiting for its route.
  line->SetFlag(ConnectorLine::kTreeLine, false);
  StartAtVisibleHead(line);
  // The start is read from the line again because it may now be the visible head, whose level can
  // differ from the hidden branch's.
  if (line->GetStartBox()->GetLayoutLevel() == end->GetLayoutLevel()) {
    RouteGotoSameLevel(line);
  } else {
    RouteGotoAcrossLevels(line);
  }
  KeepRouteClear(line);
  StoreLineEnds(line);
  // The real start returns only after StoreLineEnds. The stored end then belongs to the head,
  // which is what GotoEndsMoved compares with.
  line->SetStartBox(start);
}

// True as soon as either box centre differs from the stored end point. It reads both boxes without
// a test, so RoutesGotoLine has to be asked first.
bool RoutePass::GotoEndsMoved(const ConnectorLine* line) const {
  // The stored start is the decision's where the line leaves from it.
  const ConnectorLine* branch = HiddenBranchLineOf(line);
  const Box* start = branch ? branch->GetStartBox() : line->GetStartBox();
  return start->GetCenter() != line->GetEndPoint(0) || line->GetEndBox()->GetCenter() != line->GetEndPoint(1);
}

void RoutePass::RepairMovedGotoLines() {
  LineList* list = GotoLines();
  if (!list) return;
  list->RebuildIndex(0);
  const std::vector<ListElement*> lines = list->GetIndexArray();
  std::vector<ConnectorLine*> gotos;
  gotos.reserve(lines.size());
  // Null entries are passed on; the overload drops them.
  for (ListElement* e : lines) gotos.push_back(static_cast<ConnectorLine*>(e));
  RepairMovedGotoLines(gotos);
}

void RoutePass::RepairMovedGotoLines(std::span<ConnectorLine* const> lines) {
  if (!Boxes()) return;
  CopySpacing();
  for (ConnectorLine* line : lines) {
    if (!line || !RoutesGotoLine(line) || !GotoEndsMoved(line)) continue;
    // The channel is what the routing left, which the next layout's routing
    // reads where it keeps it: the repair changes the route alone.
    const ConnectorLine::RouteState state = line->GetRouteState();
    RouteGotoLine(line);
    line->SetRouteState(state);
  }
}

// Picks up the lines that still carry the waiting flag, which RouteGotoLine clears. An empty list
// returns before the scope and the saved rectangles are touched. The levels are not compared here:
// the rule across levels is used throughout.
void RoutePass::RouteRemainingGotoLines() {
  LineList* list = GotoLines();
  if (!list) return;
  list->RebuildIndex(0);
  if (list->GetIndexArray().empty()) return;
  CopySpacing();
  if (!Boxes()) return;
  Boxes()->SetScopeAll(1);
  Boxes()->SaveBoxRects();
  const std::vector<ListElement*> lines = list->GetIndexArray();
  for (ListElement* e : lines) {
    auto* line = static_cast<ConnectorLine*>(e);
    Box* start = line ? line->GetStartBox() : nullptr;
    if (!start || !line->GetEndBox() || !line->HasFlag(ConnectorLine::kTreeLine)) continue;
    StartAtVisibleHead(line);
    RouteGotoAcrossLevels(line);
    KeepRouteClear(line);
    StoreLineEnds(line);
    line->SetStartBox(start);
  }
}

// Runs along the row at the start's height where that is clear, otherwise above the start box. The
// steps work through references into r: each moves the current point along one axis and appends
// it, so their order is the route.
void RoutePass::RouteGotoSameLevel(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  const bool right = start->GetCenter().x < end->GetCenter().x;
  RuleStart r(line, right ? kSideLeft : kSideRight, right ? kSideRight : kSideLeft);
  line->ResetRouteState();
  PointArray& route = r.route;
  int& x = r.x;
  int& y = r.y;
  const EndConnection& e = r.end;
  const Rect rs = start->GetRect();
  const Rect re = end->GetRect();
  // With a spacing of 20 by 30 the margins are 11 at the sides and 15 above and below.
  const Rect gs = GrownRect(rs, m_spacing.cx / 2 + 1, m_spacing.cy / 2);
  const Rect ge = GrownRect(re, m_spacing.cx / 2 + 1, m_spacing.cy / 2);
  // The run towards the end would cross the start box itself, as when the line leaves on the side
  // facing away, so it is lifted over the box first.
  if (RectsOverlap(rs, {x, y}, {e.outer.x, y})) {
    y = gs.top;
    route.push_back({x, y});
  }
  if (IsBlocked({x, y}, {e.outer.x, y})) {
    // Rising from here would cut through the start box; step to its edge facing the end before
    // going up.
    if (RectsOverlap(rs, {x, y}, {x, gs.top})) {
      x = right ? gs.right : gs.left;
      route.push_back({x, y});
    }
    y = gs.top;
    route.push_back({x, y});
  }
  // The drop at the end's outer point would pass through the end box. Come down at its near edge
  // instead and reach the outer point from there.
  if (RectsOverlap(re, {e.outer.x, y}, e.outer)) {
    x = right ? ge.left : ge.right;
    route.push_back({x, y});
    y = e.outer.y;
    route.push_back({x, y});
  } else {
    x = e.outer.x;
    route.push_back({x, y});
  }
  route.push_back(e.outer);
  route.push_back(e.attach);
  line->SetRoute(route);
}

// A route scheme other than 0 hands the line to RouteGotoAroundRange. Otherwise the route depends
// on whether the start is above the end, with one clear column, cx, as the detour when the direct
// way is blocked.
void RoutePass::RouteGotoAcrossLevels(ConnectorLine* line) {
  if (line->GetAttributes().Get(LineAttributes::Field::RouteScheme) != 0) {
    RouteGotoAroundRange(line);
    return;
  }
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  RuleStart r(line, kSideTop, kSideBottom);
  const Rect rs = start->GetRect();
  const Rect re = end->GetRect();
  const Rect gs = GrownRect(rs, m_spacing.cx / 2 + 1, m_spacing.cy / 2);
  const Rect ge = GrownRect(re, m_spacing.cx / 2 + 1, m_spacing.cy / 2);
  if (StartsBesideEndBox(line, r, ge)) return;
  const int ss = r.ss;
  PointArray& route = r.route;
  int& x = r.x;
  int& y = r.y;
  const EndConnection& e = r.end;
  const Point eo = e.outer;
  const int dir = RouteDirection(line);
  line->ResetRouteState();
  const int cx = Boxes()->FindClearX(start, end, x, y, eo.x, eo.y, dir, 1).x;
  // Captures by reference: the search uses x and y as they are at the moment of the call, not as
  // they are here.
  const auto clearY = [&] { return Boxes()->FindClearY(start, end, x, y, cx, kSearchRightOrDown).y; };
  if (start->GetCenter().y < end->GetCenter().y) {
    if (!IsBlocked({x, y}, {cx, y})) {
      if (ss > 2 && RectsOverlap(rs, {x, y}, {cx, y})) {
        y = clearY();
        route.push_back({x, y});
      }
    } else if (ss > 2) {
      y = clearY();
      route.push_back({x, y});
    }
    // Drop straight in the end's own column if that is clear, otherwise in the clear column.
    x = IsBlocked({eo.x, y}, eo) ? cx : eo.x;
    route.push_back({x, y});
    // The last run across to the end is blocked at its own height, so cross above the end box and
    // come down in the end's column.
    if (IsBlocked(eo, {x, eo.y})) {
      y = ge.top;
      route.push_back({x, y});
      x = eo.x;
    } else {
      y = eo.y;
    }
    route.push_back({x, y});
  } else {
    // The vertical leg would cross the start box; step out on the side where the clear column
    // lies.
    if (RectsOverlap(rs, {x, y}, {x, eo.y})) {
      x = cx < x ? gs.left : gs.right;
      route.push_back({x, y});
    }
    // The direct column is blocked, so change to cx, looking for a clear height first if the run
    // to cx is blocked too.
    if (IsBlocked({x, y}, {x, eo.y})) {
      if (IsBlocked({x, y}, {cx, y})) {
        y = clearY();
        route.push_back({x, y});
      }
      x = cx;
      route.push_back({x, y});
    }
    if (RectsOverlap(re, {x, eo.y}, eo)) {
      y = ge.top;
      route.push_back({x, y});
      x = eo.x;
      route.push_back({x, y});
    } else {
      y = eo.y;
      route.push_back({x, y});
    }
  }
  Finish(line, route, e);
}

// Makes one vertical run along the edge of the area spanned by the boxes from start to end, on the
// side given by RouteDirection, with short detours at either end.
void RoutePass::RouteGotoAroundRange(ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  RuleStart r(line, kSideTop, kSideBottom);
  const int grow = m_spacing.cx / 2 + 1;
  const Rect range =
      GrownRect(Boxes()->GetSpanBounds(start->GetPosition(), end->GetPosition(), 1), grow, m_spacing.cy / 2);
  const Rect gs = GrownRect(start->GetRect(), grow, m_spacing.cy / 2);
  const Rect ge = GrownRect(end->GetRect(), grow, m_spacing.cy / 2);
  if (StartsBesideEndBox(line, r, ge)) return;
  const int ss = r.ss;
  const int es = r.es;
  PointArray& route = r.route;
  const EndConnection& e = r.end;
  const Point eo = e.outer;
  const Point p0(r.x, r.y);
  const int dir = RouteDirection(line);
  line->ResetRouteState();
  int rx = dir == kDirectionRight ? range.right : range.left;
  int y = p0.y;
  // A line leaving sideways whose run to the edge is blocked goes below the start box first.
  if ((IsRightSide(ss) || IsLeftSide(ss)) && IsBlocked({rx, p0.y}, p0)) {
    y = gs.bottom;
    route.push_back({p0.x, y});
  }
  // Range and start box are grown by the same amounts, so equal edges mean that the start box
  // itself reaches furthest out. The run may then stay in the start point's column.
  const bool outermost =
      (dir == kDirectionRight && range.right == gs.right) || (dir == kDirectionLeft && range.left == gs.left);
  const bool sideAllows = start->GetCenter().y < end->GetCenter().y ? IsTopSide(ss) : ss > 3;
  if (outermost && sideAllows && !IsBlocked(p0, {p0.x, eo.y})) rx = p0.x;
  route.push_back({rx, y});
  y = eo.y;
  int x = rx;
  // A blocked sideways entry is replaced by a run over the end box into the column of its outer
  // point.
  if ((IsRightSide(es) || IsLeftSide(es)) && IsBlocked({rx, eo.y}, eo)) {
    y = ge.top;
    route.push_back({rx, y});
    x = eo.x;
  }
  route.push_back({x, y});
  Finish(line, route, e);
  // Out to the range's edge and back at one height is no way round
  // anything: the spur folds away.
  KeepCornerPoints(line->GetPoints());
}

}  // namespace vorrel
