// The route pass: dispatch by style, the level bands, hand-edited routes,
// the rebuild of the tree's lines and the repair of moved lines.

#include "engine/routing/route_pass.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/prefetch_walk.h"
#include "engine/model/route_rule_support.h"
#include "engine/model/routing_neighbours.h"
#include "engine/routing/level_channels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_set>

namespace vorrel {

using route_rules::ShapeOf;

namespace {

// Style ranges of the rule table.
constexpr int kTrunkSideStyle = 2;
constexpr int kTrunkStyle = 3;
constexpr int kFirstTrunkRightStyle = 4;
constexpr int kLastTrunkRightStyle = 5;
constexpr int kTrunkAlternateStyle = 6;
constexpr int kFirstTrunkFromCentreStyle = 7;
constexpr int kLastTrunkFromCentreStyle = 8;
constexpr int kFirstDecisionStyle = 9;
constexpr int kLastDecisionStyle = 23;
constexpr int kFirstCaseDecisionStyle = 27;
constexpr int kLastCaseDecisionStyle = 32;
constexpr int kFirstLoopBackStyle = 33;
constexpr int kLastLoopBackStyle = 36;
constexpr int kFirstLoopSideStyle = 37;
constexpr int kLastLoopSideStyle = 38;
constexpr int kFirstFishboneStyle = 39;
constexpr int kLastFishboneStyle = 43;

bool IsFishbone(int shape) { return shape >= kFirstFishboneStyle && shape <= kLastFishboneStyle; }
bool IsLoopSide(int shape) { return shape >= kFirstLoopSideStyle && shape <= kLastLoopSideStyle; }

// The lines of a list as the pass walks them: in list order, taken from
// its index, which the pass's own steps may rebuild as they go.
std::vector<ConnectorLine*> IndexedLines(LineList* list) {
  std::vector<ConnectorLine*> lines;
  if (!list) return lines;
  list->RebuildIndex(0);
  const std::vector<ListElement*>& index = list->GetIndexArray();
  lines.reserve(index.size());
  for (ListElement* e : index)
    if (e) lines.push_back(static_cast<ConnectorLine*>(e));
  return lines;
}

template <typename Fn>
void ForEachLine(LineList* list, Fn fn) {
  for (ConnectorLine* line : IndexedLines(list)) fn(line);
}

// The rules read every line's route, sides, boxes and layout route state;
// over a layer too large for the cache each line would come from memory in
// its turn. The members are asked for some lines ahead. The boxes are not:
// the rules read different parts of them, and asking for all the parts the
// walks over boxes read would bring in more than the rules use.
template <typename Fn>
void ForEachRoutedLine(std::span<ConnectorLine* const> lines, Fn fn) {
  ForEachFetchingAhead(
      lines, false,
      [](const ConnectorLine* line) {
        if (line) line->PrefetchRoutingMembers();
      },
      [](const ConnectorLine*) {}, fn);
}

// The loop rules search the boxes for the lines that close loops, every
// one of them at each repair, and no box moves while lines are repaired.
class RepairSearchScope {
 public:
  explicit RepairSearchScope(BoxList* boxes) : m_boxes(boxes) { m_boxes->SetSearchingMany(true); }
  ~RepairSearchScope() { m_boxes->SetSearchingMany(false); }
  RepairSearchScope(const RepairSearchScope&) = delete;
  RepairSearchScope& operator=(const RepairSearchScope&) = delete;

 private:
  BoxList* m_boxes;
};

}  // namespace

RoutePass::RoutePass() { InitStyleTable(); }

RoutePass::~RoutePass() = default;

// The boxes, their levels and the level table stand still while a pass
// routes its lines: what was found for a head holds for all of its lines.
class RoutePass::KeepingHeadAssistants {
 public:
  explicit KeepingHeadAssistants(RoutePass& pass) : m_pass(pass) {
    m_pass.m_headAssistants = {};
    m_pass.m_keepsHeadAssistants = true;
  }
  ~KeepingHeadAssistants() {
    m_pass.m_keepsHeadAssistants = false;
    m_pass.m_headAssistants = {};
  }
  KeepingHeadAssistants(const KeepingHeadAssistants&) = delete;
  KeepingHeadAssistants& operator=(const KeepingHeadAssistants&) = delete;

 private:
  RoutePass& m_pass;
};

void RoutePass::InitStyleTable() {
  m_styleRules.fill(&RoutePass::RouteTree);
  m_styleRules[kTrunkSideStyle] = &RoutePass::RouteTrunkSide;
  m_styleRules[kTrunkStyle] = &RoutePass::RouteTrunk;
  for (int s = kFirstTrunkRightStyle; s <= kLastTrunkRightStyle; ++s) m_styleRules[s] = &RoutePass::RouteTrunkRight;
  m_styleRules[kTrunkAlternateStyle] = &RoutePass::RouteTrunkAlternate;
  for (int s = kFirstTrunkFromCentreStyle; s <= kLastTrunkFromCentreStyle; ++s)
    m_styleRules[s] = &RoutePass::RouteTrunkFromCentre;
  for (int s = kFirstDecisionStyle; s <= kLastDecisionStyle; ++s) m_styleRules[s] = &RoutePass::RouteDecision;
  for (int s = kFirstCaseDecisionStyle; s <= kLastCaseDecisionStyle; ++s) m_styleRules[s] = &RoutePass::RouteDecision;
  for (int s = kFirstLoopBackStyle; s <= kLastLoopBackStyle; ++s) m_styleRules[s] = &RoutePass::RouteLoopBack;
  for (int s = kFirstLoopSideStyle; s <= kLastLoopSideStyle; ++s) m_styleRules[s] = &RoutePass::RouteLoopSide;
  for (int s = kFirstFishboneStyle; s <= kLastFishboneStyle; ++s) m_styleRules[s] = &RoutePass::RouteFishbone;
}

LineList* RoutePass::ConnectorLines() const { return m_model ? m_model->GetConnectorLines() : nullptr; }

LineList* RoutePass::GotoLines() const { return m_model ? m_model->GetGotoLines() : nullptr; }

BoxList* RoutePass::Boxes() const { return m_model ? m_model->GetBoxList() : nullptr; }

Rect RoutePass::LoopRowBounds(const Box* head, const Box* last) const {
  const Box* until = head->FindUntilChild();
  const int limit = until ? until->GetPosition() - 1 : -1;
  return Boxes()->GetRowBounds(head->GetPosition(), last->GetPosition(), limit);
}

void RoutePass::CopySpacing() {
  // Positions of boxes name the rows of loops.
  if (BoxList* boxes = Boxes()) boxes->RebuildIndex(0);
  const RoutingDistances d = GetRoutingDistances(m_model);
  m_spacing = d.spacing;
  m_secondSpacing = d.secondSpacing;
}

void RoutePass::RouteConnectorLines() {
  if (!m_model) return;
  CopySpacing();
  const KeepingHeadAssistants keeping(*this);
  ForEachRoutedLine(IndexedLines(ConnectorLines()), [this](ConnectorLine* line) { RouteLine(line); });
}

void RoutePass::RouteConnectorLines(std::span<ConnectorLine* const> lines) {
  if (!m_model) return;
  CopySpacing();
  if (LineList* list = ConnectorLines()) list->RebuildIndex(0);
  const KeepingHeadAssistants keeping(*this);
  ForEachRoutedLine(lines, [this](ConnectorLine* line) { RouteLine(line); });
}

void RoutePass::RouteLine(ConnectorLine* line) {
  if (!line) return;
  // Every line of the layer is offered for each scope: the cheap test of
  // the scope comes first. The rules ask the layer's boxes; without a layer
  // there is nothing to route.
  if (!RoutesConnectorLine(line) || !Boxes()) return;
  const Box* start = line->GetStartBox();
  const Box* end = line->GetEndBox();
  int style = ShapeOf(start);
  // Only a line into a LOOP head can close a loop that routes by the head's
  // style: the end box, read by every rule anyway, answers for most lines
  // before the line's list and both box types are asked.
  if (end->GetBoxType() == kBoxTypeLoopHead && line->ClosesLoop()) style = ShapeOf(end);
  if (style < 0 || style >= kStyleCount) style = 0;
  (this->*m_styleRules[static_cast<std::size_t>(style)])(line);
  if (end->GetParent() != start && style < kFirstFishboneStyle) KeepRouteClear(line);
  StoreLineEnds(line);
}

bool RoutePass::RoutesConnectorLine(const ConnectorLine* line) {
  return line->GetStartBox() && line->GetEndBox() && line->GetStartBox()->HasState(Box::kInScope);
}

void RoutePass::RouteLineUnlessWorse(ConnectorLine* line) {
  if (!line || !line->IsInScope()) return;
  const PointArray before = line->GetPoints();
  const Point endPoints[2] = {line->GetEndPoint(0), line->GetEndPoint(1)};
  const ConnectorLine::RouteState state = line->GetRouteState();
  RouteLine(line);
  // The new route stays unless it runs through more boxes than the old
  // one: counted only as far as that question needs.
  if (line->GetPoints() == before) return;
  const Rect ends[2] = {line->GetStartBox()->GetRect(), line->GetEndBox()->GetRect()};
  const int blocked = CountBlockedSegments(line->GetPoints(), ends, std::numeric_limits<int>::max());
  if (blocked == 0 || CountBlockedSegments(before, ends, blocked) >= blocked) return;
  line->SetRoute(before);
  line->SetEndPoint(0, endPoints[0]);
  line->SetEndPoint(1, endPoints[1]);
  line->SetRouteState(state);
}

int RoutePass::CountBlockedSegments(PointArray route, const Rect (&ends)[2], int enough) const {
  // The route counts from where it leaves its start box to where it comes
  // into its end box: its ends may lie inside them (at their centres, or
  // on a shape's outline inside the rectangle).
  CutEndsOutOf(route, ends[0], ends[1]);
  int count = 0;
  for (std::size_t i = 1; i < route.size() && count < enough; ++i) {
    // One unit in from each end, so that the boxes a segment starts or ends
    // at do not count.
    Point a = route[i - 1];
    Point b = route[i];
    const Point step((b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y));
    if (std::abs(b.x - a.x) + std::abs(b.y - a.y) <= 2) continue;
    a += step;
    b -= step;
    if (Boxes()->AnyBoxOverlaps({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, 0))
      ++count;
  }
  return count;
}

void RoutePass::StoreLineEnds(ConnectorLine* line) { line->StoreEndPoints(); }

int RoutePass::LevelTop(int level, const Box* fallback) const {
  if (const LevelRecord* band = m_channels ? m_channels->GetLevel(level) : nullptr) return band->top;
  return fallback ? fallback->GetRect().top : 0;
}

int RoutePass::LevelBottom(int level, const Box* fallback) const {
  if (const LevelRecord* band = m_channels ? m_channels->GetLevel(level) : nullptr) return band->bottom;
  return fallback ? fallback->GetRect().bottom : 0;
}

const RoutePass::HeadAssistants& RoutePass::AssistantsOf(const Box* start) const {
  if (m_keepsHeadAssistants && m_headAssistants.head == start) return m_headAssistants;
  HeadAssistants found{start, false, 0};
  int level = start->GetLayoutLevel();
  const Box* deepest = start;
  for (const Box* a = start->FindFirstAssistant(); a; a = a->FindNextAssistant()) {
    found.any = true;
    if (a->GetLayoutLevel() > level) {
      level = a->GetLayoutLevel();
      deepest = a;
    }
  }
  found.deepestBottom = LevelBottom(level, deepest);
  m_headAssistants = found;
  return m_headAssistants;
}

int RoutePass::DeepestAssistantLevelBottom(const Box* start) const { return AssistantsOf(start).deepestBottom; }

int RoutePass::ChannelBelow(const Box* start, bool withAssistants) const {
  const int bottom = withAssistants ? DeepestAssistantLevelBottom(start) : LevelBottom(start->GetLayoutLevel(), start);
  return bottom + 1 + m_spacing.cy / 2;
}

void RoutePass::RepairMovedLines() {
  if (!Boxes()) return;
  CopySpacing();
  const RepairSearchScope searching(Boxes());
  LineList* list = ConnectorLines();
  const LineLayer* layer = list ? list->GetLineLayer() : nullptr;
  ForEachRoutedLine(IndexedLines(list), [this, layer](ConnectorLine* line) { RepairMovedLine(line, layer); });
}

void RoutePass::RepairMovedLines(std::span<ConnectorLine* const> lines) {
  if (!Boxes()) return;
  CopySpacing();
  LineList* list = ConnectorLines();
  if (list) list->RebuildIndex(0);
  const LineLayer* layer = list ? list->GetLineLayer() : nullptr;
  const RepairSearchScope searching(Boxes());
  ForEachRoutedLine(lines, [this, layer](ConnectorLine* line) {
    if (line) RepairMovedLine(line, layer);
  });
}

void RoutePass::RepairMovedLine(ConnectorLine* line, const LineLayer* layer) {
  Box* start = line->GetStartBox();
  Box* end = line->GetEndBox();
  if (!start || !end || !start->HasState(Box::kInScope)) return;
  const bool moved = line->EndsMovedIn(layer);
  if (!line->ClosesLoopIn(layer)) {
    if (IsFishbone(ShapeOf(start)) && moved) {
      RouteFishbone(line);
    } else if (moved) {
      line->UpdateRoute();
    }
    return;
  }
  const bool toChild = end->GetParent() == start;
  if (moved && (start->GetChildCount() == 1 || !start->IsHidden()) && toChild) {
    line->UpdateRoute();
    return;
  }
  const Box* head = toChild ? start : end;
  if (IsLoopSide(ShapeOf(head))) {
    if (end->GetBoxType() == kBoxTypeLoopUntil) {
      line->RerouteDrop();
    } else {
      RouteLoopSide(line);
    }
  } else {
    RouteLoopBack(line);
  }
}

void RoutePass::SaveEdited(LineList* list, std::vector<EditedLineRecord>& records) {
  records.clear();
  const bool moved = m_model && m_model->GetBoxList() && m_model->GetBoxList()->GetMoved() != 0;
  ForEachLine(list, [&](ConnectorLine* line) {
    if (!line->IsEdited() || !line->GetStartBox() || !line->GetEndBox()) return;
    // While boxes are being moved by hand the stored end points still say
    // where the boxes stood when the route was drawn.
    const Point startRef = moved ? line->GetEndPoint(0) : line->GetStartBox()->GetCenter();
    const Point endRef = moved ? line->GetEndPoint(1) : line->GetEndBox()->GetCenter();
    EditedLineRecord record{line, line->GetPoints()};
    for (std::size_t i = 0; i < record.route.size(); ++i)
      record.route[i] -= i + 1 < record.route.size() ? startRef : endRef;
    records.push_back(std::move(record));
  });
}

void RoutePass::RestoreEdited(LineList* list, std::vector<EditedLineRecord>& records) {
  // The usual layout has no hand-edited line: nothing to look up.
  if (records.empty()) {
    if (list) list->RebuildIndex(0);
    return;
  }
  // A line deleted since its record was made is gone; only lines still in
  // the list are touched.
  std::unordered_set<const ConnectorLine*> present;
  ForEachLine(list, [&](ConnectorLine* line) { present.insert(line); });
  for (EditedLineRecord& record : records) {
    ConnectorLine* line = record.line;
    if (record.route.size() < 2 || !present.count(line) || !line->GetStartBox() || !line->GetEndBox()) continue;
    const Point startAt = line->GetStartBox()->GetCenter();
    const Point endAt = line->GetEndBox()->GetCenter();
    PointArray route = record.route;
    for (std::size_t i = 0; i < route.size(); ++i) route[i] += i + 1 < route.size() ? startAt : endAt;
    line->SetRoute(route);
  }
}

void RoutePass::SaveEditedLines() {
  SaveEdited(ConnectorLines(), m_editedLines);
  SaveEdited(GotoLines(), m_editedGotoLines);
}

void RoutePass::RestoreEditedLines() {
  RestoreEdited(ConnectorLines(), m_editedLines);
  RestoreEdited(GotoLines(), m_editedGotoLines);
}

void RoutePass::RebuildLines() {
  LineList* lines = ConnectorLines();
  LineList* gotoLines = GotoLines();
  BoxList* boxes = Boxes();
  if (!lines || !gotoLines || !boxes) return;
  gotoLines->ValidateLines();
  // Every box claims the lines its structure implies; the others go.
  lines->RelinkBoxes();
  lines->CopyIncomingSideThroughHiddenBoxes();
  if (boxes->GetGotoLogic()) lines->DeleteObsolete();
}

}  // namespace vorrel
