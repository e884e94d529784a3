#include "engine/layout/tree_layout.h"

#include "engine/layout/outgoing_lines.h"
#include "engine/layout/subtree_walk.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/routing/level_channels.h"

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {

LayoutTask TreeLayoutDone() { co_return; }

bool IsTreeLeaf(const Box* box) { return box->GetFirstChild() == nullptr; }

int StyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }

// Styles whose branch lines run down beside their children: a shift of such
// a box keeps the levels its branches span equally wide.
bool SpreadsBranchChannels(int style) {
  switch (style) {
    case 9: case 10: case 17: case 18: case 21: case 22: case 27: case 28: case 29: case 31: case 32:
      return true;
    default:
      return false;
  }
}

// The trunk styles measure their children by their outer edges.
bool MeasuresByEdges(int style) { return style >= kStyleStacked && style <= kStyleStackedRightOver; }

}  // namespace

void TreeLayout::SetSpacing(int horizontal, int vertical, int halfGotoDistance) {
  m_h = horizontal;
  m_v = vertical;
  m_h2 = horizontal / 2;
  m_g2 = halfGotoDistance;
}

void TreeLayout::FillTable() {
  const auto set = [this](int first, int last, Handler handler) {
    for (int style = first; style <= last; ++style) m_table[static_cast<std::size_t>(style)] = handler;
  };
  set(kStyleTree, kStyleTree, &TreeLayout::LayoutChildren);
  set(kStyleStaggered, kStyleStaggered, &TreeLayout::PlaceStaggered);
  set(kStyleRowsOfTwo, kStyleRowsOfTwoLoose, &TreeLayout::PlaceRowsOfTwo);
  set(kStyleStacked, kStyleStacked, &TreeLayout::PlaceStacked);
  set(kStyleStackedUnder, kStyleStackedUnder, &TreeLayout::PlaceStacked);
  set(kStyleStackedRight, kStyleStackedRight, &TreeLayout::PlaceStackedRight);
  set(kStyleStackedRightOver, kStyleStackedRightOver, &TreeLayout::PlaceStackedRight);
  set(kStyleLeafRuns, kStyleLeafRuns, &TreeLayout::PlaceLeafRuns);
  set(kFirstDecisionStyle, kLastDecisionStyle, &TreeLayout::PlaceDecision);
  set(kFirstCaseStyle, kCaseCentredLast, &TreeLayout::PlaceCaseCentred);
  set(kCaseCentredLast + 1, kCaseOverLast, &TreeLayout::PlaceCaseOver);
  set(kCaseOverLast + 1, kLastCaseStyle, &TreeLayout::PlaceCaseStepped);
  set(kFirstLoopStyle, kLoopSideLeft - 1, &TreeLayout::PlaceLoop);
  set(kLoopSideLeft, kLoopSideRight, &TreeLayout::PlaceLoopSide);
  set(kFishboneStyle, kFishboneBottomOnly, &TreeLayout::PlaceFishbone);
}

void TreeLayout::LayoutCluster(Box* head) {
  if (!m_levels || !head) return;
  if (!m_table[0]) FillTable();
  m_list = m_model ? m_model->GetBoxList() : nullptr;
  if (m_contours.GetCount() != m_levels->GetCount()) m_contours.Allocate(m_levels->GetCount());
  m_clusterHead = head;
  m_runsHead = nullptr;
  // Only under GOTO logic does a branch carry the rest of the flow along
  // with every decision above it (see MoveBackToTheLeftSide).
  const bool first = m_list && m_list->GetGotoLogic() && StandsOnEmptyLevels(head);
  LayoutBox(head).Run();
  Thaw();
  m_runs.Clear();
  m_clusterHead = nullptr;
  if (first) MoveBackToTheLeftSide(head);
  // The moves ShiftSubtree made quietly, told once for every box.
  Box::WalkSubtree(head, [](Box* b) {
    b->NoteMoved();
    return true;
  });
}

bool TreeLayout::StandsOnEmptyLevels(Box* head) {
  int top = INT_MAX;
  int bottom = INT_MIN;
  Box::WalkSubtree(head, [&](Box* b) {
    top = std::min(top, b->GetLayoutLevel());
    bottom = std::max(bottom, b->GetLayoutLevel());
    return true;
  });
  m_clusterLevels = {std::max(top, 0), std::min(bottom + 1, m_levels->GetCount())};
  for (int level = m_clusterLevels.first; level < m_clusterLevels.second; ++level)
    if (m_levels->GetFilledRightEdge(level) != LevelChannels::kNoBound) return false;
  return true;
}

void TreeLayout::MoveBackToTheLeftSide(Box* head) {
  // A decision stands over its continuation by moving right with its
  // branches, and under GOTO logic a branch carries the rest of the flow:
  // the flow's lower part moved right with every decision above it, far
  // beyond the side a box on an empty level is placed from. The cluster
  // goes back to start there, as every other does, and its levels' right
  // edges with it.
  int left = INT_MAX;
  Box::WalkSubtree(head, [&](Box* b) {
    if (b->IsVisible()) left = std::min(left, b->GetRect().left);
    return true;
  });
  const int dx = m_h - left;
  if (left == INT_MAX || dx >= 0) return;
  Box::WalkSubtree(head, [&](Box* b) {
    if (b->GetAlternation() != 0) b->SetAlternationValue(b->GetAlternation() + dx);
    b->OffsetXQuietly(dx);
    return true;
  });
  for (int level = m_clusterLevels.first; level < m_clusterLevels.second; ++level) {
    if (const int edge = m_levels->GetFilledRightEdge(level); edge != LevelChannels::kNoBound) m_levels->SetRightEdge(level, edge + dx);
  }
}

LayoutTask TreeLayout::LayoutBox(Box* box) {
  if (!box) return TreeLayoutDone();
  int style = StyleOf(box);
  if (style < 0 || style >= kStyleCount) style = kStyleTree;
  // A decision with more branches than two is laid out as a case.
  if (style >= kFirstDecisionStyle && style <= kLastDecisionStyle && box->CountBranchChildren() > 2)
    style = kFirstCaseStyle;
  ThawSubtree(box);
  const Handler handler = m_table[static_cast<std::size_t>(style)];
  // Flows, decisions and loops read their children and grandchildren only.
  const bool readsNear = handler == &TreeLayout::LayoutChildren || handler == &TreeLayout::PlaceDecision ||
                         handler == &TreeLayout::PlaceLoop || handler == &TreeLayout::PlaceLoopSide;
  return readsNear ? (this->*handler)(box) : LayOutWithoutLateMoves(handler, box);
}

LayoutTask TreeLayout::LayOutWithoutLateMoves(Handler handler, Box* box) {
  ++m_withoutLateMoves;
  co_await (this->*handler)(box);
  --m_withoutLateMoves;
}

// --- Level access.

LevelRecord* TreeLayout::LevelOf(const Box* box) { return m_levels->GetLevelOf(box); }

int TreeLayout::RightEdgeOf(int level) {
  const LevelRecord* record = m_levels->GetLevel(level);
  return record ? record->rightEdge : 0;
}

void TreeLayout::PlaceBeside(Box* box) {
  LevelRecord* level = LevelOf(box);
  if (!level) return;
  box->SetCenterX(level->rightEdge + m_h + box->GetHalfSize().cx);
  m_levels->ExtendToBox(box);
}

Rect TreeLayout::SubtreeRect(const Box* box) {
  ThawSubtree(box);
  return box->GetSubtreeRect();
}

// --- Contour placement.

int TreeLayout::ClearOfEdge(const Box* box, int middle, int edge) const {
  const int halfWidth = box->GetHalfSize().cx;
  return middle - halfWidth < edge + m_h ? edge + m_h + halfWidth : middle;
}

void TreeLayout::PlaceOnLevel(Box* box) {
  LevelRecord* level = LevelOf(box);
  if (!level) return;
  const bool leaf = IsTreeLeaf(box);
  if (leaf) AddLevelSpan(box, nullptr);
  const int middle = ChildrenMidpoint(box);
  const int x = ClearOfEdge(box, middle, level->rightEdge);
  if (x != middle && box->IsExpanded()) {
    if (!box->FindFirstAssistant()) {
      ShiftChildren(box, x - middle);
    } else {
      for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) ShiftSubtree(c, x - middle);
    }
  }
  box->SetCenterX(x);
  m_levels->ExtendToBox(box);
  PlaceAssistants(box);
  if (leaf) AddLevelSpan(box, nullptr);
}

void TreeLayout::PlaceWithDefaultStyle(Box* box) {
  BoxFormat& format = box->GetFormat();
  const int style = format.GetShapeType();
  format.Set(BoxFormat::Field::ShapeNumber, kStyleTree);
  m_restyled = box;
  m_restyledFrom = style;
  PlaceOnLevel(box);
  if (IsTreeLeaf(box)) AddLevelSpan(box, nullptr);
  m_restyled = nullptr;
  format.Set(BoxFormat::Field::ShapeNumber, style);
}

LayoutTask TreeLayout::LayoutChildren(Box* box) {
  if (!box->IsExpanded()) {
    PlaceWithDefaultStyle(box);
    co_return;
  }
  Rect previous;
  for (Box* c = box->FindFirstUnflaggedChild(); c;) {
    Box* next = c->FindNextUnflaggedSibling();
    c->SetAlternationValue(0);
    co_await LayoutBox(c);
    Rect rect;
    bool measured = false;
    if (!previous.IsRectEmpty()) {
      rect = SubtreeRect(c);
      measured = true;
      // Bounding rectangles closer than the spacing: the contours may still
      // leave more room, and then the earlier siblings move up to c.
      if (c != box->GetFirstChild() && rect.left - previous.right < m_h) {
        const std::vector<Box*> marked = MarkBoxesBetween(box, c);
        BuildFarBounds(marked);
        BuildNearBounds(MarkSubtreeBoxes(c));
        const int excess = m_contours.MinGap(c->GetLayoutLevel()) - m_h;
        if (excess > 0) OffsetMarked(marked, excess);
      }
    }
    // A flow's step has one child: its subtree is never measured.
    if (next) previous = measured ? rect : SubtreeRect(c);
    c = next;
  }
  PlaceOnLevel(box);
}

void TreeLayout::PlaceAssistants(Box* box) {
  if (!box->IsExpanded()) return;
  Box* first = box->FindFirstAssistant();
  if (!first) return;
  const int style = box->GetFormat().Get(BoxFormat::Field::AssistantStyle);
  int x = box->GetCenter().x;
  int edge = 0;
  int widest = 0;
  for (Box* a = first; a; a = a->FindNextAssistant()) {
    edge = std::max(edge, RightEdgeOf(a->GetLayoutLevel()));
    widest = std::max(widest, 2 * a->GetHalfSize().cx);
  }
  // Styles that hang an assistant left of the axis first keep room for the
  // widest one there.
  const int room = (style == 1 || style == 2 || style == 5) ? widest : 0;
  if (x < edge + room) {
    const int moved = edge + room + m_h;
    m_levels->SetRightEdge(box->GetLayoutLevel(), moved + box->GetHalfSize().cx);
    ShiftChildren(box, moved - x);
    box->SetCenterX(moved);
    x = moved;
  }
  int turn = 0;
  for (Box* a = first; a; a = a->FindNextAssistant(), turn = 1 - turn) {
    const bool left = style == 1 || ((style == 2 || style == 5) && turn == 1) || ((style == 3 || style == 4) && turn == 0);
    const int halfWidth = a->GetHalfSize().cx;
    a->SetCenterX(left ? x - m_h2 - halfWidth : x + m_h2 + halfWidth);
    m_levels->SetRightEdge(a->GetLayoutLevel(), x + m_h2 + widest);
  }
}

template <typename Test>
int TreeLayout::FirstLineEndLevel(const Box* box, Test test) const {
  if (!m_lines) return -1;
  for (ConnectorLine* line : m_lines->GetConnectors(box)) {
    const Box* end = line->GetEndBox();
    if (end && test(end)) return end->GetLayoutLevel();
  }
  return -1;
}

void TreeLayout::AddLevelSpan(Box* box, Box* other) {
  if (!box) return;
  if (other) {
    m_levels->SpreadMax(box->GetLayoutLevel(), other->GetLayoutLevel());
    return;
  }
  // A line that runs down across levels keeps them as wide as the widest.
  const int end = IsTreeLeaf(box) ? FirstLineEndLevel(box, [](const Box*) { return true; })
                              : FirstLineEndLevel(box, [box](const Box* e) { return e->GetParent() != box; });
  if (end > box->GetLayoutLevel()) m_levels->SpreadMax(box->GetLayoutLevel(), end);
}

void TreeLayout::ShiftOneBox(Box* b, int dx) {
  if (b->GetAlternation() != 0) b->SetAlternationValue(b->GetAlternation() + dx);
  b->OffsetXQuietly(dx);
  m_levels->ExtendToBox(b);
}

void TreeLayout::ShiftSubtree(Box* box, int dx) {
  if (!box) return;
  // A nested structure's subtree moves again with every structure around
  // it: the moves are quiet, and LayoutCluster tells of each box once.
  // A flow whose branches carry the rest of it moves whole for every
  // decision above, so the subtree is read as a run of the cluster's
  // pre-order rather than followed link by link.
  if (m_runsHead != m_clusterHead) BuildRuns();
  const int first = m_runs.IndexOf(box);
  if (first < 0) {
    ShiftSubtreeByLinks(box, dx);
    return;
  }
  // The branch channels of a box are spread when its whole subtree has
  // moved, the innermost first, as the walk by links does on its way up.
  // Under GOTO logic the run is most of the cluster, moved once for many
  // decisions: each box is asked of the memory some boxes ahead, and only
  // its centre, size and alternation are read, its level and spread from
  // the run's own table.
  // A frozen box moves in the table alone; the others below the head's
  // children are frozen as they move, when the handlers running allow it.
  // The band below moves by its offset alone, and the walk passes it by.
  constexpr int kAhead = 12;
  const int end = m_runs.EndOf(first);
  const bool freeze = m_withoutLateMoves == 0;
  const bool band = KeepsBand(first, end, dx, freeze);
  const auto prefetch = [this](int i) {
    if (!m_runBoxes[static_cast<std::size_t>(i)].frozen) m_runs.At(i)->PrefetchLayoutMembers();
  };
  const int prefetched = std::min(end, first + kAhead);
  for (int i = first; i < prefetched; ++i) prefetch(i);
  m_spreadAfter.clear();
  for (int i = first; i < end; i = band ? NextOutsideBand(i + 1) : i + 1) {
    if (i + kAhead < end) prefetch(i + kAhead);
    while (!m_spreadAfter.empty() && m_spreadAfter.back().after <= i) {
      m_levels->SpreadMax(m_spreadAfter.back().first, m_spreadAfter.back().end);
      m_spreadAfter.pop_back();
    }
    RunBox& run = m_runBoxes[static_cast<std::size_t>(i)];
    if (!run.frozen && freeze && i != first && run.parent != first) Freeze(i, m_runs.At(i));
    if (run.frozen) {
      if (run.alternation != 0) run.alternation += dx;
      run.x += dx;
      m_levels->ExtendLevel(run.level, run.x + run.halfWidth);
    } else {
      Box* b = m_runs.At(i);
      if (b->GetAlternation() != 0) b->SetAlternationValue(b->GetAlternation() + dx);
      b->OffsetXQuietly(dx);
      m_levels->ExtendLevel(run.level, b->GetCenter().x + b->GetHalfSize().cx);
    }
    if (run.spreadEnd >= 0) m_spreadAfter.push_back({m_runs.EndOf(i), run.level, run.spreadEnd});
  }
  for (; !m_spreadAfter.empty(); m_spreadAfter.pop_back()) m_levels->SpreadMax(m_spreadAfter.back().first, m_spreadAfter.back().end);
  if (band) {
    m_bandOffset += dx;
    m_levels->MoveBand(dx);
  }
  if (freeze && dx >= 0 && (band || !m_bandAlive)) GrowBand(first, end);
}

void TreeLayout::BuildRuns() {
  m_runs.Build(m_clusterHead, m_list);
  m_runsHead = m_clusterHead;
  // Levels, branches, styles and what is shown stay as they are while the
  // cluster is placed (a collapsed box placed with the default style takes
  // its own back before anything moves it): where each box's branch
  // channels end is known now.
  const int count = m_runs.GetCount();
  m_runBoxes.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Box* b = m_runs.At(i);
    const int style = b == m_restyled ? m_restyledFrom : StyleOf(b);
    const int channelEnd = SpreadsBranchChannels(style) ? BranchChannelEnd(b) : -1;
    const int parent = i == 0 ? -1 : m_runs.IndexOf(b->GetParent());
    m_runBoxes[static_cast<std::size_t>(i)] = {b->GetLayoutLevel(), channelEnd, parent};
  }
  m_frozen.clear();
  m_frozenCounts.assign(static_cast<std::size_t>(count) + 1, 0);
  IndexLevelsForBand();
}

void TreeLayout::ShiftSubtreeByLinks(Box* box, int dx) {
  // Walked through the links, without a stack: the branch channels of a box
  // are spread when its whole subtree has moved, on the way back up.
  Box* b = box;
  for (;;) {
    ShiftOneBox(b, dx);
    if (Box* c = b->GetFirstChild()) {
      b = c;
      continue;
    }
    for (;;) {
      if (SpreadsBranchChannels(StyleOf(b))) SpreadBranchChannels(b);
      if (b == box) return;
      if (Box* s = b->GetNextSibling()) {
        b = s;
        break;
      }
      b = b->GetParent();
    }
  }
}

void TreeLayout::ShiftChildren(Box* box, int dx) {
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) ShiftSubtree(c, dx);
}

int TreeLayout::BranchChannelEnd(const Box* box) {
  if (IsTreeLeaf(box)) return -1;
  if (Box* last = box->GetLastChildOfKind(1); last && last->IsVisible()) return last->GetLayoutLevel() + 1;
  return box->GetLayoutLevel() + 1;
}

void TreeLayout::SpreadBranchChannels(Box* box) {
  if (const int end = BranchChannelEnd(box); end >= 0) m_levels->SpreadMax(box->GetLayoutLevel(), end);
}

int TreeLayout::ChildrenMidpoint(Box* box) {
  if (!box || IsTreeLeaf(box) || !box->IsExpanded()) return 0;
  // A box placed already keeps its place.
  if (box->GetCenter().x != 0) return box->GetCenter().x;
  const bool edges = MeasuresByEdges(StyleOf(box));
  int low = INT_MAX;
  int high = INT_MIN;
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    const Rect r = c->GetRect();
    low = std::min(low, edges ? r.left : c->GetCenter().x);
    high = std::max(high, edges ? r.right : c->GetCenter().x);
  }
  if (low > high) return 0;
  return low + (high - low) / 2;
}

int TreeLayout::BranchMidpoint(Box* box) {
  if (!box || IsTreeLeaf(box) || !box->IsExpanded()) return 0;
  if (box->GetCenter().x != 0) return box->GetCenter().x;
  int low = INT_MAX;
  int high = INT_MIN;
  const auto take = [&](const Box* c) {
    low = std::min(low, c->GetCenter().x);
    high = std::max(high, c->GetCenter().x);
  };
  if (box->IsLoop()) {
    // A loop's body is its first child.
    take(box->GetFirstChild());
    for (Box* c = box->GetFirstChild()->FindNextSibling(1); c; c = c->FindNextSibling(1)) take(c);
  } else {
    for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) take(c);
  }
  if (low > high) return 0;
  return low + (high - low) / 2;
}

void TreeLayout::PlaceOverBranches(Box* box) {
  LevelRecord* level = LevelOf(box);
  if (!level) return;
  const int middle = BranchMidpoint(box);
  const int x = ClearOfEdge(box, middle, level->rightEdge);
  // Only the branches are laid out yet: what follows the box is laid out
  // after it, from a zero x, and must not be moved before that.
  if (x != middle && box->IsExpanded()) ShiftBranchSubtrees(box, x - middle);
  box->SetCenterX(x);
  m_levels->ExtendToBox(box);
}

LayoutTask TreeLayout::AlignWithFirstChild(Box* box) {
  Box* next = box->FindChild(0);
  // A loop lines up with what follows its body.
  if (next && box->IsLoop()) next = next->GetNextSibling();
  if (!next) co_return;
  co_await LayoutBox(next);
  const int d = box->GetCenter().x - next->GetCenter().x;
  if (d > 0)
    ShiftSubtree(next, d);
  else if (d < 0)
    ShiftBranches(box, -d);
}

void TreeLayout::ShiftBranches(Box* box, int dx) {
  box->Offset(dx, 0);
  m_levels->ExtendToBox(box);
  ShiftBranchSubtrees(box, dx);
}

void TreeLayout::ShiftBranchSubtrees(Box* box, int dx) {
  if (box->IsLoop()) {
    Box* body = box->GetFirstChild();
    ShiftSubtree(body, dx);
    for (Box* c = body ? body->FindNextSibling(1) : nullptr; c; c = c->FindNextSibling(1)) ShiftSubtree(c, dx);
    return;
  }
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) ShiftSubtree(c, dx);
}

// --- Moving sets of boxes.

std::vector<Box*> TreeLayout::MarkBoxesBetween(Box* a, Box* b) {
  std::vector<Box*> marked;
  if (!m_list || !a || !b) return marked;
  const int first = a->GetPosition();
  const int last = b->GetPosition();
  if (m_list->GetAt(first) != a || m_list->GetAt(last) != b) return marked;
  for (int position = first + 1; position < last; ++position) {
    Box* box = m_list->GetAt(position);
    if (box->IsVisible()) marked.push_back(box);
  }
  ThawIfAnyFrozen(marked);
  return marked;
}

std::vector<Box*> TreeLayout::MarkSubtreeBoxes(Box* box) {
  std::vector<Box*> marked;
  if (box) ForEachMarkedInSubtree(box, [&marked](Box* b) { marked.push_back(b); });
  ThawIfAnyFrozen(marked);
  return marked;
}

void TreeLayout::OffsetMarked(const std::vector<Box*>& marked, int dx) {
  ThawIfAnyFrozen(marked);
  for (Box* box : marked) {
    box->Offset(dx, 0);
    box->SetAlternationValue(box->GetAlternation() + dx);
  }
}

void TreeLayout::BuildFarBounds(const std::vector<Box*>& marked) {
  ThawIfAnyFrozen(marked);
  m_contours.ClearFar();
  for (Box* box : marked)
    m_contours.AddFarBox(box, IsTreeLeaf(box) ? FirstLineEndLevel(box, [](const Box*) { return true; }) : -1);
}

void TreeLayout::BuildNearBounds(const std::vector<Box*>& flagged) {
  ThawIfAnyFrozen(flagged);
  m_contours.BeginNear();
  for (Box* box : flagged) m_contours.AddNearBox(box);
  m_contours.EndNear();
}

}  // namespace vorrel
