/*
 * Keeps one record per layout level and works out from the layer's boxes and lines how tall each
 * level is, how far right it is filled and how close two clusters come. Allocate sizes the table;
 * a measuring pass then leaves half heights that PlaceLevels turns into tops and bottoms. The
 * contour methods have no effect until AllocateBounds has run, and Build reads the far contour, so
 * that one has to be filled first. Edges outside a band change through WriteEdge, which keeps the
 * block summaries in step, while a band holds its edges less one shared offset until SettleBand
 * writes them back.
 */
#include "engine/routing/level_channels.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <algorithm>
#include <climits>
#include <new>
#include <unordered_map>

namespace vorrel {

namespace {
// More levels than any tree of the program has; a larger table is refused
// like a failed allocation.
constexpr int kMaxLevels = 1 << 22;

Size SpacingOf(const DiagramModel* model) {
  return model ? model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
}

bool IsInScope(const Box* box) { return box->HasState(Box::kInScope); }
bool IsFlagged(const Box* box) { return box->GetSubtreeFlag() != 0; }

template <typename Fn>
void ForEachDeeperBranch(const Box* box, int level, Fn fn) {
  if (!box->IsPlainBox()) return;
  for (const Box* c = box->FindChild(1); c; c = c->FindNextSibling(1))
    if (c->GetLayoutLevel() > level) fn(c);
}
}  // namespace

// The band is settled first because the caller gets a pointer to the record itself, and a band
// level's record holds its edge less the offset.
LevelRecord* LevelChannels::GetLevel(int level) {
  if (!HasLevel(level)) return nullptr;
  SettleBandAt(level, level + 1);
  return &At(level);
}

// Being const, this cannot settle the band, so the offset is added in the copy; without a band
// both limits are 0 and the loop does nothing.
LevelChannels::Snapshot LevelChannels::TakeSnapshot() const {
  Snapshot snapshot{m_levels, m_near, m_far};
  for (int level = m_bandFirst; level < m_bandEnd; ++level)
    snapshot.levels[static_cast<std::size_t>(level)].rightEdge += m_bandOffset;
  return snapshot;
}

LevelRecord* LevelChannels::GetLevelOf(const Box* box) { return box ? GetLevel(box->GetLayoutLevel()) : nullptr; }

Point LevelChannels::GetLevelExtent(const Box* box) {
  const LevelRecord* r = GetLevelOf(box);
  return r ? Point(r->rightEdge, r->extentY) : Point();
}

int LevelChannels::GetNearBound(int level) const {
  return HasBounds() && HasLevel(level) ? m_near[static_cast<std::size_t>(level)] : kNoBound;
}

int LevelChannels::GetFarBound(int level) const {
  return HasBounds() && HasLevel(level) ? m_far[static_cast<std::size_t>(level)] : kNoBound;
}

std::vector<Box*> LevelChannels::Boxes() const {
  BoxList* list = m_model ? m_model->GetBoxList() : nullptr;
  return list ? list->GetBoxes() : std::vector<Box*>{};
}

// --- Building the table.

void LevelChannels::Free() {
  DropBand();
  m_levels.clear();
  m_near.clear();
  m_far.clear();
  SummarizeEdges();
}

void LevelChannels::Allocate() {
  // Freeing first means that every early return below leaves an empty table, bounds included. With
  // a deepest level of 3 the new table has 13 records, levels 0 to 12.
  Free();
  const std::vector<Box*> boxes = Boxes();
  if (boxes.empty()) return;
  int deepest = 0;
  for (const Box* box : boxes) deepest = std::max(deepest, box->GetLayoutLevel());
  if (deepest > kMaxLevels) return;
  try {
    m_levels.assign(static_cast<std::size_t>(deepest) + kSpareLevels, LevelRecord{});
  } catch (const std::bad_alloc&) {
    m_levels.clear();
  }
  SummarizeEdges();
}

// Both contours are allocated or neither, since HasBounds looks at m_near alone and then vouches
// for m_far too.
void LevelChannels::AllocateBounds() {
  m_near.clear();
  m_far.clear();
  if (m_levels.empty()) return;
  try {
    m_near.assign(m_levels.size(), kNoBound);
    m_far.assign(m_levels.size(), kNoBound);
  } catch (const std::bad_alloc&) {
    m_near.clear();
    m_far.clear();
  }
}

void LevelChannels::ResetBounds() {
  std::fill(m_near.begin(), m_near.end(), kNoBound);
  std::fill(m_far.begin(), m_far.end(), kNoBound);
}

void LevelChannels::MeasureWhere(bool (*counts)(const Box*)) {
  for (LevelRecord& r : m_levels) r.bottom = 0;
  for (const Box* box : Boxes()) {
    if (!counts(box)) continue;
    if (LevelRecord* r = GetLevelOf(box)) r->bottom = std::max(r->bottom, box->GetHalfSize().cy);
  }
}

void LevelChannels::MeasureScope() { MeasureWhere(IsInScope); }

void LevelChannels::MeasureSubtree(Box* box) {
  if (!box) return;
  // Cleared here as well as in MeasureWhere, so that a layer without boxes still leaves no old
  // heights behind.
  for (LevelRecord& r : m_levels) r.bottom = 0;
  BoxList* list = m_model ? m_model->GetBoxList() : nullptr;
  if (!list || list->GetCount() == 0) return;
  list->ClearSubtreeMarks();
  box->MarkSubtree();
  if (Box* parent = box->GetParent(); parent && parent->IsTopLevel()) parent->SetState(Box::kSubtreeMark, true);
  MeasureWhere(IsFlagged);
}

// Needs a fresh measuring pass each time, because it overwrites the half heights in bottom with
// positions. With contentTop 67, a vertical spacing of 20 and half heights 15 and 10, the levels
// become 67 to 97 and 117 to 137. A level without boxes has height 0 but still takes up one
// spacing.
void LevelChannels::PlaceLevels(int contentTop) {
  if (m_levels.empty()) return;
  const Size spacing = SpacingOf(m_model);
  const int direction = m_model ? m_model->GetDiagramDirection() : 0;
  int y = direction == 0 || direction == 2 ? contentTop : spacing.cx;
  for (LevelRecord& r : m_levels) {
    const int height = 2 * r.bottom;
    r.top = y;
    r.bottom = y + height;
    y += spacing.cy + height;
  }
}

// --- Right edges.

void LevelChannels::PlaceRightOf(Box* box) {
  const LevelRecord* r = GetLevelOf(box);
  if (!r) return;
  // With a right edge of 100, a spacing of 20 and a half width of 30 the centre goes to 150, and
  // the level's edge then grows to 180.
  box->SetCenterX(r->rightEdge + SpacingOf(m_model).cx + box->GetHalfSize().cx);
  ExtendToBox(box);
}

void LevelChannels::JoinLevels(int a, int b) {
  LevelRecord* ra = GetLevel(a);
  LevelRecord* rb = GetLevel(b);
  if (!ra || !rb) return;
  // Read only after both GetLevel calls, as the second may settle a band and so change the first
  // record too.
  const int right = std::max(ra->rightEdge, rb->rightEdge);
  WriteEdge(a, right);
  WriteEdge(b, right);
}

int LevelChannels::SpreadMax(int first, int last) {
  const int count = GetCount();
  int start = first == -1 ? 0 : first;
  int end = last == -1 ? count : last;
  if (start > end) {
    start = last;
    end = first;
  }
  int result = start;
  end = std::min(end, count);
  // WriteEdge and At check no index, so the range is clipped to the table before either is used.
  start = std::max(start, 0);
  SettleBandAt(start, end);
  int widest = 0;
  for (int level = start; level < end; ++level) {
    // The strict comparison keeps the first of equal levels: edges 40, 90, 90 give 1. When no edge
    // is above 0, the levels are all set to 0.
    if (At(level).rightEdge > widest) {
      widest = At(level).rightEdge;
      result = level;
    }
  }
  for (int level = start; level < end; ++level) WriteEdge(level, widest);
  return result;
}

void LevelChannels::RaiseRange(const Box* upper, const Box* lower) {
  if (!upper || !lower) return;
  const int right = lower->GetRect().right;
  const int end = std::min(lower->GetLayoutLevel(), GetCount());
  for (int level = std::max(upper->GetLayoutLevel(), 0); level < end; ++level) ExtendLevel(level, right);
}

// The limits may come in either order, the larger one being excluded: 5 and 2 change levels 2, 3
// and 4.
void LevelChannels::AddToRange(int first, int last, int delta) {
  if (first > last) std::swap(first, last);
  const int end = std::min(last, GetCount());
  const int start = std::max(std::min(first, GetCount()), 0);
  SettleBandAt(start, end);
  for (int level = start; level < end; ++level) WriteEdge(level, At(level).rightEdge + delta);
}

void LevelChannels::SetRange(int first, int last, int value) {
  if (first > last) std::swap(first, last);
  const int end = std::min(last, GetCount());
  const int start = std::max(std::min(first, GetCount()), 0);
  // Needed although the old edges are overwritten: a value written into a band level would have
  // the offset added to it later.
  SettleBandAt(start, end);
  for (int level = start; level < end; ++level) WriteEdge(level, value);
}

int LevelChannels::GetFilledRunEnd(int level, int& widest) const {
  // A decision asks for the run below its branch, and in a long flow that
  // is most of the table: whole blocks of filled levels are taken from the
  // summary, the blocks where the run starts and ends level by level, and
  // a band (all filled) from its own table.
  const int count = GetCount();
  level = std::max(level, 0);
  if (!HasBand() || level >= m_bandEnd) return FilledRunEndBefore(level, count, widest);
  if (level < m_bandFirst) {
    level = FilledRunEndBefore(level, m_bandFirst, widest);
    if (level < m_bandFirst) return level;
  }
  // Entering from above or starting inside, the run goes through to the band's end, so the one
  // stored maximum from this level on covers the rest of the band.
  widest = std::max(widest, m_bandWidestBelow[static_cast<std::size_t>(level)] + m_bandOffset);
  return FilledRunEndBefore(m_bandEnd, count, widest);
}

// Reads block summaries only for whole blocks between level and limit. GetFilledRunEnd passes
// ranges that end at the band's start or begin at its end, so no block read here touches the band,
// whose summaries are out of date.
int LevelChannels::FilledRunEndBefore(int level, int limit, int& widest) const {
  const auto byLevel = [&](int end) {
    for (; level < end; ++level) {
      const int edge = At(level).rightEdge;
      if (!IsFilled(edge)) return false;
      widest = std::max(widest, edge);
    }
    return true;
  };
  // Goes level by level to the next block start: from 70 to 128, and nowhere from 128, which is
  // one already.
  if (!byLevel(std::min(limit, (level + kEdgeBlock - 1) & ~(kEdgeBlock - 1)))) return level;
  for (; level + kEdgeBlock <= limit; level += kEdgeBlock) {
    const int block = level >> kEdgeBlockShift;
    // The run ends somewhere in this block, and the level by level pass below finds where.
    if (m_edgeBlocks[static_cast<std::size_t>(block)].unfilled > 0) break;
    widest = std::max(widest, WidestOfBlock(block));
  }
  byLevel(limit);
  return level;
}

void LevelChannels::JoinBand(int first, int end) {
  // A band grows only towards lower level numbers, so a new piece has to end exactly where the
  // band starts; any other range is ignored.
  if (first >= end || first < 0 || end > GetCount() || (HasBand() && end != m_bandFirst)) return;
  if (m_bandWidestBelow.size() != m_levels.size()) m_bandWidestBelow.assign(m_levels.size(), 0);
  if (!HasBand()) {
    m_bandEnd = end;
    m_bandOffset = 0;
  }
  // Runs from the end backwards because each stored maximum builds on the one of the level after
  // it.
  for (int level = end - 1; level >= first; --level) {
    // Taking off the offset keeps the real edge unchanged: with an offset of 30, an edge of 100 is
    // kept as 70 and still reads as 100. The slot is written directly, so the block summaries stay
    // behind until SettleBand.
    const int kept = At(level).rightEdge - m_bandOffset;
    At(level).rightEdge = kept;
    const int below = level + 1 < m_bandEnd ? m_bandWidestBelow[static_cast<std::size_t>(level) + 1] : INT_MIN;
    m_bandWidestBelow[static_cast<std::size_t>(level)] = std::max(kept, below);
  }
  m_bandFirst = first;
}

void LevelChannels::SettleBand() {
  if (!HasBand()) return;
  const int first = m_bandFirst;
  const int end = m_bandEnd;
  // The offset has to go back into the records before DropBand sets it to 0; the limits were
  // copied above for the same reason.
  for (int level = first; level < end; ++level) At(level).rightEdge += m_bandOffset;
  DropBand();
  // The summaries of the blocks the band touched, measured again.
  for (int block = first >> kEdgeBlockShift; block <= (end - 1) >> kEdgeBlockShift; ++block) {
    EdgeBlock& summary = m_edgeBlocks[static_cast<std::size_t>(block)];
    const int from = block << kEdgeBlockShift;
    const int to = std::min(from + kEdgeBlock, GetCount());
    summary = {0, INT_MIN, false};
    for (int level = from; level < to; ++level) {
      const int edge = At(level).rightEdge;
      summary.unfilled += static_cast<int>(!IsFilled(edge));
      summary.widest = std::max(summary.widest, edge);
    }
  }
}

void LevelChannels::SummarizeEdges() {
  // The block count is rounded up, so 70 levels get two blocks, the last one partly used.
  m_edgeBlocks.assign((m_levels.size() + kEdgeBlock - 1) >> kEdgeBlockShift, EdgeBlock{0, INT_MIN, false});
  for (std::size_t level = 0; level < m_levels.size(); ++level) {
    EdgeBlock& block = m_edgeBlocks[level >> kEdgeBlockShift];
    const int edge = m_levels[level].rightEdge;
    block.unfilled += static_cast<int>(!IsFilled(edge));
    block.widest = std::max(block.widest, edge);
  }
}

int LevelChannels::WidestOfBlock(int block) const {
  EdgeBlock& summary = m_edgeBlocks[static_cast<std::size_t>(block)];
  // WriteEdge sets stale when it lowers an edge that equalled the block's maximum; the scan is put
  // off until someone asks, which is why m_edgeBlocks is mutable.
  if (summary.stale) {
    const int first = block << kEdgeBlockShift;
    const int end = std::min(first + kEdgeBlock, GetCount());
    summary.widest = At(first).rightEdge;
    for (int level = first + 1; level < end; ++level) summary.widest = std::max(summary.widest, At(level).rightEdge);
    summary.stale = false;
  }
  return summary.widest;
}

// --- Contours.

void LevelChannels::Build() {
  if (!HasBounds()) return;
  std::fill(m_near.begin(), m_near.end(), kNoBound);
  const int count = GetCount();
  int deepest = 0;
  int deepestLeft = 0;
  for (const Box* box : Boxes()) {
    const int level = box->GetLayoutLevel();
    if (!IsFlagged(box) || !HasLevel(level)) continue;
    const int left = box->GetRect().left;
    int& nearBound = Near(level);
    // kNoBound is -1 and would win the minimum against any left side from 0 up, so an empty entry
    // is replaced instead.
    nearBound = nearBound == kNoBound ? left : std::min(nearBound, left);
    // Below a LOOP box the far contour is carried down.
    if (box->IsLoop() && HasLevel(level + 1) && Far(level + 1) == kNoBound) {
      // Each level copies the one before it, so this box's far bound runs to the end of the table.
      for (int l = level + 1; l < count; ++l) Far(l) = Far(l - 1);
    }
    if (level > deepest)
      deepestLeft = left;
    else if (level == deepest)
      deepestLeft = std::min(deepestLeft, left);
    deepest = std::max(deepest, level);
    // A branch that skips levels counts here with its centre: a box with left side 40 and a deeper
    // child centred at 25 gives 25.
    ForEachDeeperBranch(box, level, [&](const Box* c) { nearBound = std::min(nearBound, c->GetCenter().x); });
  }
  // Levels below the deepest flagged box get its left side as long as the far contour goes on, so
  // that MinGap can compare them too.
  for (int l = deepest + 1; l < count && Far(l) != kNoBound; ++l)
    Near(l) = deepestLeft;
}

void LevelChannels::BuildFarBounds() {
  if (!HasBounds()) return;
  std::fill(m_far.begin(), m_far.end(), kNoBound);
  // The first line from each box, looked up once for the whole pass.
  std::unordered_map<const Box*, const Box*> firstLineEnd;
  if (auto* lines = m_model ? dynamic_cast<LineList*>(m_model->GetObjectList(DiagramModel::kConnectorLineSlot)) : nullptr) {
    for (ListElement* e : lines->GetIndexArray()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      // emplace leaves an existing entry alone, so the first line in index order counts for each
      // box.
      if (line->GetStartBox()) firstLineEnd.emplace(line->GetStartBox(), line->GetEndBox());
    }
  }
  for (const Box* box : Boxes()) {
    const int level = box->GetLayoutLevel();
    if (!box->IsMarked() || !HasLevel(level)) continue;
    int& farBound = Far(level);
    farBound = std::max(farBound, box->GetRect().right);
    ForEachDeeperBranch(box, level, [&](const Box* c) { farBound = std::max(farBound, c->GetCenter().x); });
    if (box->GetFirstChild()) continue;
    const auto line = firstLineEnd.find(box);
    if (line == firstLineEnd.end() || !line->second) continue;
    // The contour follows the line down to its end box.
    const int end = std::min(line->second->GetLayoutLevel(), GetCount());
    // Only the levels in between are raised: from a box on level 2 to an end box on level 6, these
    // are 3, 4 and 5. They get the level's bound so far, which may come from another box.
    for (int l = level + 1; l < end; ++l) {
      int& bound = Far(l);
      bound = std::max(bound, farBound);
    }
  }
}

void LevelChannels::SetFarBoundsFrom(int level, const std::vector<int>* edges) {
  std::fill(m_far.begin(), m_far.end(), kNoBound);
  if (!edges || !HasBounds() || !HasLevel(level)) return;
  // The first edge belongs to the given level. Edges past the table are dropped, and levels
  // without one keep kNoBound.
  const std::size_t n = std::min(edges->size(), static_cast<std::size_t>(GetCount() - level));
  std::copy_n(edges->begin(), n, m_far.begin() + level);
}

int LevelChannels::MinGap(int level) const {
  if (!HasBounds()) return 0;
  const int count = GetCount();
  int l = std::max(level, 0);
  while (l < count && Far(l) < 0) ++l;
  if (l == count) return 0;
  // No real gap reaches the start value, however wide the diagram.
  constexpr int kNoGap = INT_MAX;
  int gap = kNoGap;
  // Stops at the first level that lacks either contour. Far bounds 100 and 120 against near bounds
  // 130 and 140 give gaps of 30 and 20, so 20 is returned; a negative result means the contours
  // overlap.
  for (; l < count && Near(l) != kNoBound && Far(l) != kNoBound; ++l)
    gap = std::min(gap, Near(l) - Far(l));
  return gap < kNoGap ? gap : 0;
}

}  // namespace vorrel
