#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/connector_geometry.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_drawing_reach.h"
#include "engine/model/line_layer.h"
#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/cull_box.h"
#include "engine/util/drawing_globals.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace vorrel {

namespace {
// The fewest bytes a stored line takes in every version: point count, end
// points, text length and the two box indexes.
constexpr int kSmallestStoredLine = 4 + 16 + 4 + 8;
}  // namespace

LineList::LineList(DiagramModel* model) : ObjectList(model) {
  UseIndexArray();
  KeepIndexOnAppend();
}

LineList::~LineList() { RemoveAll(); }

ConnectorLine* LineList::AsLine(DiagramObject* object) { return static_cast<ConnectorLine*>(object); }

bool LineList::IsGotoList() const {
  const DiagramModel* model = GetModel();
  return model && model->GetObjectList(DiagramModel::kGotoLineSlot) == this;
}

LineList* LineList::GetOtherList() const {
  const DiagramModel* model = GetModel();
  if (!model) return nullptr;
  return dynamic_cast<LineList*>(
      model->GetObjectList(IsGotoList() ? DiagramModel::kConnectorLineSlot : DiagramModel::kGotoLineSlot));
}

ConnectorLine* LineList::LineAt(int index) {
  const auto& lines = GetIndexArray();
  if (index < 0 || index >= static_cast<int>(lines.size())) return nullptr;
  return static_cast<ConnectorLine*>(lines[static_cast<std::size_t>(index)]);
}

namespace {
const ConnectorLine* AsConstLine(const ListElement* e) { return static_cast<const ConnectorLine*>(e); }

// The bounds ConnectorLine::GetRect gives (the route and the end centres),
// without the detours through the owner and a span of the centres.
Rect ReachBounds(const ConnectorLine& line, const LineLayer* layer) {
  Rect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  const auto take = [&r](Point p) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  };
  for (const Point& p : line.GetPoints()) take(p);
  if (layer && line.GetStartBox()) take(layer->GetCenter(line.GetStartBox()));
  if (layer && line.GetEndBox()) take(layer->GetCenter(line.GetEndBox()));
  return r;
}

void PrefetchLineMembers(const ListElement* e) { AsConstLine(e)->PrefetchMembers(); }

void PrefetchEndBoxes(const ListElement* e) {
  const ConnectorLine* line = AsConstLine(e);
  if (const Box* start = line->GetStartBox()) start->PrefetchHotMembers();
  if (const Box* end = line->GetEndBox()) end->PrefetchHotMembers();
}
}  // namespace

template <typename Fn>
void LineList::ForEachLine(Fn fn) {
  // Over a copy of the index: fn may delete lines. Only the lines' own
  // members are asked for ahead, as fn may delete any line.
  const std::vector<ListElement*> lines = GetIndexArray();
  ForEachFetchingAhead(
      lines, false, PrefetchLineMembers, [](const ListElement*) {},
      [&](ListElement* e) { fn(static_cast<ConnectorLine*>(e)); });
  RebuildIndex(0);
}

template <typename Fn>
void LineList::ForEachLineWithBoxes(Fn fn) {
  // The same for an fn that reads the line's boxes and deletes no line
  // but the one it is given: the boxes are asked for ahead as well.
  const std::vector<ListElement*> lines = GetIndexArray();
  ForEachFetchingAhead(lines, false, PrefetchLineMembers, PrefetchEndBoxes,
                       [&](ListElement* e) { fn(static_cast<ConnectorLine*>(e)); });
  RebuildIndex(0);
}

template <typename Test>
ConnectorLine* LineList::FindFrom(int from, Test test) {
  const auto& lines = GetIndexArray();
  for (std::size_t i = static_cast<std::size_t>(qMax(from, 0)); i < lines.size(); ++i) {
    auto* line = static_cast<ConnectorLine*>(lines[i]);
    if (test(line)) {
      SetPosition(static_cast<int>(i));
      return line;
    }
  }
  Find(nullptr);
  return nullptr;
}

bool LineList::IsVisibleBox(const Box* box) const { return m_layer && box && m_layer->IsVisible(box); }

void LineList::WriteLineSection(Archive& ar, LineList& list) {
  if (list.GetCount() == 0) return;
  const auto& lines = list.GetIndexArray();
  ar.WriteInt32(static_cast<qint32>(lines.size()));
  for (ListElement* e : lines) ConnectorLine::WriteConnectorLine(ar, *static_cast<ConnectorLine*>(e));
}

void LineList::ReadLineSection(Archive& ar, LineList& list) {
  const qint32 n = ar.ReadInt32();
  ar.CheckCount(n, kSmallestStoredLine);
  std::vector<ConnectorLine*> lines;
  for (qint32 i = 0; i < n; ++i) {
    auto line = std::make_unique<ConnectorLine>();
    lines.push_back(line.get());
    list.Add(line.release());
  }
  if (list.GetCount() == 0) return;
  list.RebuildIndex(1);
  // Only the lines made for the records read them, should the list already
  // hold others.
  for (ConnectorLine* line : lines) ConnectorLine::ReadConnectorLine(ar, *line);
  list.ClearNewFlags();
}

void LineList::ClearNewFlags() {
  ForEachLine([](ConnectorLine* line) { line->ClearNew(); });
}

std::size_t LineList::FirstPairSlot(const Box* start, const Box* end, std::size_t mask) {
  // Box addresses share their low bits; multiplying spreads the pair over
  // the high bits, which pick the slot.
  const auto a = reinterpret_cast<std::uintptr_t>(start);
  const auto b = reinterpret_cast<std::uintptr_t>(end);
  std::uint64_t h = (a * 0x9e3779b97f4a7c15ull) ^ (b * 0xc2b2ae3d27d4eb4full);
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return std::size_t(h >> 32) & mask;
}

void LineList::PrefetchBetween(const Box* start, const Box* end) const {
  if (m_pairs.empty() || !start || !end) return;
  PrefetchLine(&m_pairs[FirstPairSlot(start, end, m_pairs.size() - 1)]);
}

LineList::BoxPairSlot& LineList::PairSlot(const Box* start, const Box* end) {
  const std::size_t mask = m_pairs.size() - 1;
  for (std::size_t i = FirstPairSlot(start, end, mask);; i = (i + 1) & mask) {
    BoxPairSlot& slot = m_pairs[i];
    if (slot.position < 0 || (slot.start == start && slot.end == end)) return slot;
  }
}

void LineList::ReservePairs(std::size_t count) {
  std::size_t size = 16;
  while (size < 2 * count) size *= 2;
  if (size <= m_pairs.size()) return;
  std::vector<BoxPairSlot> old(size);
  old.swap(m_pairs);
  for (const BoxPairSlot& slot : old) {
    if (slot.position >= 0) PairSlot(slot.start, slot.end) = slot;
  }
}

ConnectorLine* LineList::FindBetween(const Box* start, const Box* end) {
  const std::vector<ListElement*>& lines = GetIndexArray();
  if (m_pairsStale) {
    // Emptied in place: the index is rebuilt often, the table's size
    // rarely changes.
    std::fill(m_pairs.begin(), m_pairs.end(), BoxPairSlot{});
    m_pairsCounted = 0;
    m_pairsStale = false;
  }
  // Room for every line at once: growing one step at a time moves the
  // whole table again at each step.
  ReservePairs(lines.size());
  // Lines appended since the last look-up join the table; an earlier line
  // between the same boxes keeps its place.
  for (; m_pairsCounted < lines.size(); ++m_pairsCounted) {
    const auto* line = static_cast<const ConnectorLine*>(lines[m_pairsCounted]);
    BoxPairSlot& slot = PairSlot(line->GetStartBox(), line->GetEndBox());
    if (slot.position >= 0) continue;
    slot = {line->GetStartBox(), line->GetEndBox(), static_cast<int>(m_pairsCounted)};
  }
  const int found = start && end ? PairSlot(start, end).position : -1;
  if (found < 0 || static_cast<std::size_t>(found) >= lines.size()) {
    Find(nullptr);
    return nullptr;
  }
  SetPosition(found);
  return static_cast<ConnectorLine*>(lines[static_cast<std::size_t>(found)]);
}

ConnectorLine* LineList::FindBetweenAt(int startIndex, int endIndex) {
  if (!m_layer) return FindBetween(nullptr, nullptr);
  return FindBetween(m_layer->GetBoxAt(startIndex), m_layer->GetBoxAt(endIndex));
}

ConnectorLine* LineList::FindBetweenEitherWay(const Box* a, const Box* b) {
  if (!a || !b) return FindBetween(nullptr, nullptr);
  if (ConnectorLine* line = FindBetween(b, a)) return line;
  return FindBetween(a, b);
}

ConnectorLine* LineList::FindByStartBox(const Box* box) {
  return FindFrom(0, [&](const ConnectorLine* l) { return box && l->GetStartBox() == box; });
}

ConnectorLine* LineList::FindNextByStartBox(const Box* box) {
  if (!GetCurrent()) return nullptr;
  return FindFrom(GetCurrentIndex() + 1, [&](const ConnectorLine* l) { return box && l->GetStartBox() == box; });
}

ConnectorLine* LineList::FindByEndBox(const Box* box) {
  return FindFrom(0, [&](const ConnectorLine* l) { return box && l->GetEndBox() == box; });
}

ConnectorLine* LineList::FindNextByEndBox(const Box* box) {
  if (!GetCurrent()) return nullptr;
  return FindFrom(GetCurrentIndex() + 1, [&](const ConnectorLine* l) { return box && l->GetEndBox() == box; });
}

LineList::LinesByBox LineList::GroupBy(Box* (ConnectorLine::*end)() const) const {
  LinesByBox groups;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    auto* line = static_cast<ConnectorLine*>(e);
    groups[(line->*end)()].push_back(line);
  }
  return groups;
}

LineList::LinesByBox LineList::GroupByStartBox() const { return GroupBy(&ConnectorLine::GetStartBox); }

LineList::LinesByBox LineList::GroupByEndBox() const { return GroupBy(&ConnectorLine::GetEndBox); }

const LineList::LinesByBox& LineList::IndexedBy(LinesByBoxIndex& index, Box* (ConnectorLine::*end)() const) {
  // The list's index first, as every look-up brings it up to date.
  GetIndexArray();
  if (!index.lines || index.change != GetChangeCount()) {
    index.lines = GroupBy(end);
    index.change = GetChangeCount();
  }
  return *index.lines;
}

namespace {

std::vector<ConnectorLine*> LinesAt(const LineList::LinesByBox& index, const Box* box) {
  const auto found = index.find(box);
  return found == index.end() ? std::vector<ConnectorLine*>() : found->second;
}

ConnectorLine* FirstLineAt(const LineList::LinesByBox& index, const Box* box) {
  const auto found = box ? index.find(box) : index.end();
  return found == index.end() ? nullptr : found->second.front();
}

}  // namespace

std::vector<ConnectorLine*> LineList::LinesFrom(const Box* box) {
  return LinesAt(IndexedBy(m_outgoingIndex, &ConnectorLine::GetStartBox), box);
}

std::vector<ConnectorLine*> LineList::LinesInto(const Box* box) {
  return LinesAt(IndexedBy(m_incomingIndex, &ConnectorLine::GetEndBox), box);
}

ConnectorLine* LineList::FirstLineFrom(const Box* box) {
  return FirstLineAt(IndexedBy(m_outgoingIndex, &ConnectorLine::GetStartBox), box);
}

ConnectorLine* LineList::FirstLineInto(const Box* box) {
  return FirstLineAt(IndexedBy(m_incomingIndex, &ConnectorLine::GetEndBox), box);
}

ConnectorLine* LineList::FindContinuingLine(const ConnectorLine* line) {
  if (!line || !m_layer) return nullptr;
  if (line->GetEndBox() && m_layer->IsHidden(line->GetEndBox())) return FirstLineFrom(line->GetEndBox());
  if (line->GetStartBox() && m_layer->IsHidden(line->GetStartBox())) return FirstLineInto(line->GetStartBox());
  return nullptr;
}

ConnectorLine* LineList::FindLineText(const QString& text, const ConnectorLine* startAfter, bool matchCase) {
  if (text.isEmpty()) return nullptr;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int from = 0;
  if (startAfter) {
    const auto& lines = GetIndexArray();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == startAfter) from = static_cast<int>(i) + 1;
  }
  return FindFrom(from, [&](const ConnectorLine* l) { return l->GetText().contains(text, cs); });
}

int LineList::FindText(const QString& text, int from, int flags) {
  const ConnectorLine* line = FindLineText(text, from >= 0 ? LineAt(from) : nullptr, (flags & 1) != 0);
  return line ? GetCurrentIndex() : -1;
}

ConnectorLine* LineList::SelectClusterLines() {
  ConnectorLine* first = nullptr;
  ForEachLine([&](ConnectorLine* l) {
    if (!l->IsVisible() || !m_layer || !l->GetEndBox() || !m_layer->GetSubtreeFlag(l->GetEndBox())) return;
    l->SetSelected(1);
    if (!first) first = l;
  });
  return first;
}

ConnectorLine* LineList::SelectLinesAt(const Box* box, bool atStart) {
  ConnectorLine* first = nullptr;
  ForEachLine([&](ConnectorLine* l) {
    if (!box || (atStart ? l->GetStartBox() : l->GetEndBox()) != box) return;
    if (!first) first = l;
    if (l->IsVisible()) l->SetSelected(1);
  });
  return first;
}

ConnectorLine* LineList::SelectLinesToBox(const Box* box) { return SelectLinesAt(box, false); }

ConnectorLine* LineList::SelectLinesFromBox(const Box* box) {
  HideUnshownLines();
  return SelectLinesAt(box, true);
}

template <typename Fn>
void LineList::ForEachVisibleLineWithReach(Fn fn) {
  // Asked of both lists after every layout (whether the diagram must shift
  // into view, then for the page extent): each line's route and both boxes'
  // centres are asked for ahead.
  ForEachFetchingAhead(
      GetIndexArray(), false, PrefetchLineMembers,
      [](const ListElement* e) {
        PrefetchEndBoxes(e);
        AsConstLine(e)->PrefetchClipRoute();
      },
      [&](const ListElement* e) {
        if (const ConnectorLine* l = AsConstLine(e); l->IsVisible()) fn(*l);
      });
}

Rect LineList::GetBoundingRect() {
  // The layer the centres come from is asked for once.
  Rect bounds;
  ForEachVisibleLineWithReach([&](const ConnectorLine& l) { bounds.UnionRect(bounds, l.GetRectIn(m_layer)); });
  return bounds;
}

bool LineList::BoundsStartBeforeOrigin() {
  // Every line's rectangle is not empty and so counts in the union.
  bool before = false;
  ForEachVisibleLineWithReach([&](const ConnectorLine& l) { before = before || l.StartsBeforeOriginIn(m_layer); });
  return before;
}

Rect LineList::GetSubtreeBoundingRect() {
  Rect bounds;
  for (ListElement* e : GetIndexArray()) {
    const auto* l = static_cast<const ConnectorLine*>(e);
    if (!l->IsVisible() || !m_layer || !l->GetStartBox() || !l->GetEndBox()) continue;
    if (m_layer->GetSubtreeFlag(l->GetStartBox()) && m_layer->GetSubtreeFlag(l->GetEndBox()))
      bounds.UnionRect(bounds, l->GetRect());
  }
  return bounds;
}

void LineList::DrawAll(CDC* dc) {
  const int level = CurrentDrawingLevel();
  // Of thousands of lines a few dozen are on the screen: the others are
  // passed over by their bounds in logical units, before a line maps its
  // reach to the device for the exact test.
  std::optional<CullBox> visible;
  if (dc && CullsOutsideClip()) visible.emplace(*dc);
  for (ListElement* e : GetIndexArray()) {
    auto* l = static_cast<ConnectorLine*>(e);
    if (l->GetLayer() != level || !l->IsVisible()) continue;
    if (visible && !visible->Meets(ReachBounds(*l, m_layer), kLineCullMargin)) continue;
    l->Draw(dc);
  }
}

std::uint32_t LineList::GetDrawingLevels() {
  std::uint32_t levels = 0;
  for (const ListElement* e : GetIndexArray()) levels |= DrawingLevelBit(static_cast<const ConnectorLine*>(e)->GetLayer());
  return levels;
}

bool LineList::StartsInMarkedSubtree(const ConnectorLine* line) const {
  return m_layer && line->GetStartBox() && m_layer->GetSubtreeFlag(line->GetStartBox());
}

void LineList::OffsetLines(int dx, int dy, bool onlyMarked) {
  ForEachLine([&](ConnectorLine* l) {
    if (!onlyMarked || StartsInMarkedSubtree(l)) l->Offset(dx, dy);
  });
}

void LineList::MirrorVerticallyAll(int c, bool onlyMarked) {
  ForEachLine([&](ConnectorLine* l) {
    if (!onlyMarked || StartsInMarkedSubtree(l)) l->MirrorVertically(c);
  });
}

void LineList::MirrorHorizontallyAll(int c, bool onlyMarked) {
  ForEachLine([&](ConnectorLine* l) {
    if (!onlyMarked || StartsInMarkedSubtree(l)) l->MirrorHorizontally(c);
  });
}

void LineList::TransposeAll(bool onlyInScope) {
  ForEachLine([&](ConnectorLine* l) {
    if (!onlyInScope || l->IsInScope()) l->Transpose();
  });
}

void LineList::ClipEndsToShapes() {
  // Without library shapes the ends stay where routing put them.
  if (!GetShapeLibrary().HasShapes() || !m_layer) return;
  const quint64 outlineStamp = m_layer->GetOutlineStamp();
  // Clipping adds and removes no line, so the index is walked as it stands
  // (no copy of it for every pass). After a routing pass most lines only
  // take their remembered ends, and the time goes in waiting for each line,
  // its route and its boxes to come from memory: all are asked for some
  // lines ahead, the line first.
  ForEachFetchingAhead(
      GetIndexArray(), false,
      [](const ListElement* e) {
        AsConstLine(e)->PrefetchMembers();
        AsConstLine(e)->PrefetchClipMembers();
      },
      [](const ListElement* e) {
        AsConstLine(e)->PrefetchClipRoute();
        PrefetchEndBoxes(e);
      },
      [&](ListElement* e) { static_cast<ConnectorLine*>(e)->ClipEndsToShapes(m_layer, outlineStamp); });
}

void LineList::HideUnshownLines() {
  ForEachLine([](ConnectorLine* l) {
    if (!l->IsShown()) l->SetVisible(false);
  });
}

void LineList::HideAll() {
  ForEachLine([](ConnectorLine* l) { l->SetVisible(false); });
}

void LineList::ApplyBoxLineVisibility(const Box* box) {
  if (!box || !m_layer || m_layer->IsPlainBox(box)) return;
  const bool shown = !m_layer->HasNoLines(box);
  ForEachLine([&](ConnectorLine* l) {
    if (l->GetStartBox() == box) l->SetShown(shown);
  });
}

void LineList::ResetConnectionSidesAt(const Box* box) {
  if (!box) return;
  const bool hidden = m_layer && m_layer->IsHidden(box);
  ForEachLine([&](ConnectorLine* l) {
    LineAttributes& a = l->GetAttributes();
    const bool starts = l->GetStartBox() == box;
    const bool ends = l->GetEndBox() == box;
    if (starts) a.Set(LineAttributes::Field::OutgoingSide, LineAttributes::kSideAutomatic);
    if (ends) a.Set(LineAttributes::Field::IncomingSide, LineAttributes::kSideAutomatic);
    if ((starts || ends) && !hidden && !l->IsShown()) l->SetShown(true);
  });
}

void LineList::ResetLinesOfBox(const Box* box) {
  if (!box) return;
  ForEachLine([&](ConnectorLine* l) {
    if (l->GetStartBox() != box && l->GetEndBox() != box) return;
    l->GetAttributes().ResetConnectionSides();
    l->MarkNew();
  });
}

void LineList::ClearEditedAll() {
  ForEachLine([](ConnectorLine* l) { l->ClearEdited(); });
}

void LineList::RefreshSelectedConnections() {
  ForEachLine([](ConnectorLine* l) {
    if (l->IsSelected()) l->ClearEdited();
  });
}

void LineList::ClearEditedAtSelectedBoxes() {
  if (!m_layer) return;
  ForEachLine([&](ConnectorLine* l) {
    const bool start = l->GetStartBox() && m_layer->IsSelected(l->GetStartBox());
    const bool end = l->GetEndBox() && m_layer->IsSelected(l->GetEndBox());
    if (start || end) l->ClearEdited();
  });
}

int LineList::CountEdited() {
  int n = 0;
  ForEachLine([&](const ConnectorLine* l) { n += l->IsEdited() ? 1 : 0; });
  return n;
}

void LineList::ClearPathMarks() {
  for (ListElement* e : GetIndexArray()) static_cast<ConnectorLine*>(e)->SetFlag(ConnectorLine::kPathMark, false);
}

void LineList::CopyIncomingSideThroughHiddenBoxes() {
  if (!m_layer) return;
  ForEachLine([&](ConnectorLine* l) {
    const Box* hidden = l->GetEndBox();
    if (!hidden || !m_layer->IsHidden(hidden)) return;
    if (ConnectorLine* next = FirstLineFrom(hidden))
      next->GetAttributes().Set(LineAttributes::Field::IncomingSide,
                                l->GetAttributes().Get(LineAttributes::Field::IncomingSide));
  });
}

void LineList::HideFlowAtGotoSources() {
  LineList* connectors = IsGotoList() ? GetOtherList() : nullptr;
  if (!connectors) return;
  // The sources first, then one pass over the flow: a procedure has a GOTO
  // line every few steps.
  std::unordered_set<const Box*> sources;
  ForEachLine([&](const ConnectorLine* gotoLine) {
    if (gotoLine->IsNew() && gotoLine->GetStartBox()) sources.insert(gotoLine->GetStartBox());
  });
  if (sources.empty()) return;
  connectors->ForEachLine([&](ConnectorLine* l) {
    if (sources.contains(l->GetStartBox())) l->SetShown(false);
  });
}

void LineList::DeleteLinesOfBox(const Box* box) {
  if (!box) return;
  ForEachLine([&](ConnectorLine* l) {
    if (l->GetStartBox() == box || l->GetEndBox() == box) delete l;
  });
}

void LineList::DeleteLinesOfMarkedBoxes() {
  if (!m_layer) return;
  ForEachLine([&](ConnectorLine* l) {
    const bool start = l->GetStartBox() && m_layer->IsMarked(l->GetStartBox());
    const bool end = l->GetEndBox() && m_layer->IsMarked(l->GetEndBox());
    if (start || end) delete l;
  });
}

void LineList::DeleteLinesWithMarkedOrMissingBoxes() {
  ForEachLine([&](ConnectorLine* l) {
    if (!l->GetStartBox() || !l->GetEndBox())
      delete l;
    else if (m_layer && (m_layer->IsMarked(l->GetStartBox()) || m_layer->IsMarked(l->GetEndBox())))
      delete l;
  });
}

void LineList::DeleteObsolete() {
  ForEachLine([](ConnectorLine* l) {
    if (l->HasFlag(ConnectorLine::kObsolete)) delete l;
  });
}

void LineList::ValidateLines() {
  const bool gotoList = IsGotoList();
  RebuildIndex(0);
  ForEachLineWithBoxes([&](ConnectorLine* l) {
    l->SetMark(0);
    if (!l->GetStartBox() || !l->GetEndBox()) {
      delete l;
      return;
    }
    l->SetVisible(IsVisibleBox(l->GetStartBox()) && IsVisibleBox(l->GetEndBox()));
    const bool treeLine = m_layer && m_layer->GetParent(l->GetEndBox()) == l->GetStartBox();
    if (!gotoList && !treeLine) return;
    l->SetMark(1);
    l->SetFlag(ConnectorLine::kTreeLine, true);
  });
}

void LineList::PurgeUnmarked() {
  RebuildIndex(0);
  ForEachLineWithBoxes([&](ConnectorLine* l) {
    if (!l->IsMarked()) {
      delete l;
      return;
    }
    l->SetMark(0);
    if (!IsVisibleBox(l->GetStartBox()) || !IsVisibleBox(l->GetEndBox())) l->SetVisible(false);
  });
}

void LineList::ClearJumpPoints() {
  ForEachLine([](ConnectorLine* l) { l->GetJumpPoints().clear(); });
}

void LineList::AddCrossings(LineList* other, bool clearFirst) {
  // Straight from the indexes into arrays of their final size: at a large
  // layer these are megabytes, and copies or doubling would touch as much
  // fresh memory again.
  const auto asLines = [](const std::vector<ListElement*>& index) {
    std::vector<ConnectorLine*> lines;
    lines.reserve(index.size());
    for (ListElement* e : index) lines.push_back(static_cast<ConnectorLine*>(e));
    return lines;
  };
  const std::vector<ConnectorLine*> own = asLines(GetIndexArray());
  const std::vector<ConnectorLine*> theirs = other ? asLines(other->GetIndexArray()) : std::vector<ConnectorLine*>();
  // Every pair of this list's lines, and each of them with every line of
  // other; the other list's lines are not paired among themselves.
  for (ConnectorLine* line : AddCrossingJumps(own, theirs, clearFirst)) SortJumpPoints(line->GetJumpPoints());
}

void LineList::RecomputeJumpPoints() {
  // Both lists' jumps are cleared as the lines are collected.
  AddCrossings(IsGotoList() ? nullptr : GetOtherList(), true);
}

}  // namespace vorrel
