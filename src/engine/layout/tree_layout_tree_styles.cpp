// Tree styles 1 to 8: staggered rows, two columns about an axis, stacked
// lists beside a trunk, and trees whose runs of leaves are stacked.

#include "engine/layout/subtree_walk.h"
#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/model/cluster_styles.h"
#include "engine/routing/level_channels.h"

#include <algorithm>

namespace vorrel {

namespace {

// How far styles 7 and 8 move their trunk from the children.
constexpr int kTrunkOffset = 20;
// Start of the searches for the widest level of a leaf run.
constexpr int kNoEdge = -32000;

bool IsStyledTreeLeaf(const Box* box) { return box->GetFirstChild() == nullptr; }

int TreeStyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }

}  // namespace

LayoutTask TreeLayout::LayOutChild(Box* c) {
  if (IsStyledTreeLeaf(c)) return LayoutChildren(c);
  return LayoutBox(c);
}

TreeLayout::ListLevels TreeLayout::SpreadListLevels(Box* box) {
  // The children stand on the levels first up to end (exclusive); those
  // and the box's own start out equally wide.
  const ListLevels levels{box->GetLayoutLevel(), box->FindFirstUnflaggedChild()->GetLayoutLevel(),
                          box->FindLastUnflaggedChild()->GetLayoutLevel() + 1};
  m_levels->SpreadMax(levels.level, levels.end);
  return levels;
}

LayoutTask TreeLayout::BeginListStyle(Box* box, bool& done) {
  done = true;
  if (!box->IsExpanded()) {
    PlaceWithDefaultStyle(box);
    co_return;
  }
  // A single child hangs under its box as in a plain tree.
  if (box->CountUnflaggedChildren() < 2) {
    co_await LayoutChildren(box);
    co_return;
  }
  done = false;
}

// --- Style 1.

LayoutTask TreeLayout::PlaceStaggered(Box* box) {
  if (!box->IsExpanded()) {
    PlaceWithDefaultStyle(box);
    co_return;
  }
  int previousRight = 0;
  int i = 0;
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling(), ++i) {
    co_await PlaceStaggeredChild(c);
    // Children standing further apart than the spacing: the earlier ones
    // are pulled toward c as far as the contours allow.
    if (i > 0 && c->GetRect().left - previousRight > m_h) {
      const std::vector<Box*> marked = MarkBoxesBetween(box, c);
      BuildFarBounds(marked);
      BuildNearBounds(MarkSubtreeBoxes(c));
      int level = c->GetLayoutLevel();
      if (c->GetLayoutLevel() - box->GetLayoutLevel() > 1) {
        // A lower-row child: the upper row keeps clear of the line down to it.
        level = c->GetLayoutLevel() - 1;
        m_contours.SetNear(level, c->GetCenter().x);
      }
      const int excess = m_contours.MinGap(level) - m_h;
      if (excess > 0) OffsetMarked(marked, excess);
    }
    previousRight = c->GetRect().right;
  }
  PlaceOnLevel(box);
}

LayoutTask TreeLayout::PlaceStaggeredChild(Box* c) {
  const int level = c->GetLayoutLevel();
  if (c->GetAlternation() == 0) {
    co_await LayOutChild(c);
    if (c->GetNextSibling() && RightEdgeOf(level) < c->GetRect().left) {
      m_levels->SetRightEdge(level, RightEdgeOf(level + 1));
    }
    co_return;
  }
  // Lower row: about half the spacing right of the upper row's edge.
  const int upper = RightEdgeOf(level - 1);
  const int start = upper - c->GetRect().Width() / 2 - m_h2;
  m_levels->ExtendLevel(level, start);
  co_await LayoutBox(c);
  if (c->GetCenter().x > upper) {
    m_levels->SetRightEdge(level - 1, c->GetCenter().x - m_h2);
  }
}

// --- Styles 2 and 3.

LayoutTask TreeLayout::PlaceRowsOfTwo(Box* box) {
  bool done = false;
  co_await BeginListStyle(box, done);
  if (done) co_return;
  const int odd = box->CountUnflaggedChildren() % 2;
  Box* lone = odd ? box->FindLastUnflaggedChild() : nullptr;
  const int first = box->FindFirstUnflaggedChild()->GetLayoutLevel();
  const int end = box->GetLastChild()->GetLayoutLevel() + 1;
  m_levels->SpreadMax(first, end);
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (c->GetAlternation() == 0) co_await LayOutChild(c);
  }
  m_levels->SpreadMax(first, end - odd);
  int axis = RightEdgeOf(first) + m_h2;
  if (lone && axis < lone->GetCenter().x) {
    m_levels->SetRange(first, end - odd, lone->GetCenter().x - m_h2);
    axis = lone->GetCenter().x;
  }
  // The left column ends half the spacing left of the axis; a lone last
  // child stands on it.
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (c->GetAlternation() != 0 || c == lone) continue;
    const int d = m_h2 + SubtreeRect(c).right - axis;
    if (d < 0) ShiftSubtree(c, -d);
  }
  if (lone) ShiftSubtree(lone, axis - lone->GetCenter().x);
  m_levels->SpreadMax(first, end - odd);
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (c->GetAlternation() == 1) co_await LayOutChild(c);
  }
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) c->SetAlternationValue(axis);
  box->SetCenterX(axis);
  PlaceOnLevel(box);
}

// --- Styles 4 and 7: the box at the left, its children stacked right of
// a trunk.

LayoutTask TreeLayout::PlaceStacked(Box* box) {
  bool done = false;
  co_await BeginListStyle(box, done);
  if (done) co_return;
  const int style = TreeStyleOf(box);
  const auto [level, first, end] = SpreadListLevels(box);
  if (style == kStyleStacked) m_levels->AddToRange(level, end, m_g2);
  int trunk = RightEdgeOf(level) + m_h2;
  box->SetCenterX(trunk + m_h2 + box->GetHalfSize().cx);
  m_levels->ExtendToBox(box);
  if (style == kStyleStackedUnder) {
    m_levels->AddToRange(first, end, kTrunkOffset);
    trunk += kTrunkOffset;
  }
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (!c->IsVisible()) continue;
    co_await LayOutChild(c);
    c->SetAlternationValue(trunk - 1);
  }
  PlaceAssistants(box);
}

// --- Styles 5 and 8: the box at the right, its children right-aligned
// left of a trunk.

LayoutTask TreeLayout::PlaceStackedRight(Box* box) {
  bool done = false;
  co_await BeginListStyle(box, done);
  if (done) co_return;
  const int style = TreeStyleOf(box);
  const auto [level, first, end] = SpreadListLevels(box);
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (c->IsVisible()) co_await LayOutChild(c);
  }
  m_levels->SpreadMax(first, end);
  const int axis = RightEdgeOf(first) + m_h2;
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (!c->IsVisible()) continue;
    const int d = m_h2 + SubtreeRect(c).right - axis;
    if (d < 0) ShiftSubtree(c, -d);
    c->SetAlternationValue(axis + 1);
  }
  m_levels->SpreadMax(level, end);
  box->SetCenterX(RightEdgeOf(level) - box->GetHalfSize().cx + (style == kStyleStackedRightOver ? kTrunkOffset : 0));
  m_levels->ExtendToBox(box);
  if (style == kStyleStackedRight && level < end - 1) m_levels->AddToRange(level, end, m_g2);
  PlaceAssistants(box);
}

// --- Style 6.

LayoutTask TreeLayout::PlaceLeafRuns(Box* box) {
  if (!box->IsExpanded()) {
    PlaceWithDefaultStyle(box);
    co_return;
  }
  Box* firstRegular = box->FindFirstUnflaggedChild();
  if (!firstRegular) {
    co_await LayoutChildren(box);
    co_return;
  }
  Box* lastVisible = nullptr;
  for (Box* c = firstRegular; c; c = c->FindNextUnflaggedSibling()) {
    if (c->IsVisible()) lastVisible = c;
  }
  const int level = box->GetLayoutLevel();
  const int end = (lastVisible ? lastVisible : firstRegular)->GetLayoutLevel() + 1;
  m_levels->SpreadMax(level, end);
  m_levels->AddToRange(level, end, m_g2);
  int calls = 0;
  for (Box* c = firstRegular; c; ++calls) {
    Box* next = nullptr;
    co_await PlaceLeafRun(c, next);
    c = next;
  }
  // More than one group: the box is centred over all of them.
  if (calls > 1) box->SetCenterX(0);
  PlaceOnLevel(box);
  bool rightAligned = false;
  for (Box* c = firstRegular; c;) {
    Box* run = c;
    c = AlignLeafRun(c);
    if (run->HasState(Box::kLayoutWork)) rightAligned = true;
  }
  if (rightAligned) {
    m_levels->SpreadMax(level + 1, end);
    m_levels->AddToRange(level + 1, end, m_g2);
  }
}

LayoutTask TreeLayout::PlaceLeafRun(Box* c, Box*& next) {
  next = nullptr;
  if (!c) co_return;
  if (c->GetAlternation() == 0) {
    co_await LayOutChild(c);
    next = c->GetNextSibling();
    co_return;
  }
  // A run is left-aligned the spacing right of the widest of its levels.
  Box* end = c;
  int left = kNoEdge;
  for (; end && end->GetAlternation() != 0; end = end->GetNextSibling())
    left = std::max(left, RightEdgeOf(end->GetLayoutLevel()));
  left += m_h;
  for (Box* p = c; p != end; p = p->GetNextSibling()) {
    p->SetCenterX(left + p->GetHalfSize().cx);
    m_levels->SetRightEdge(p->GetLayoutLevel(), p->GetCenter().x + p->GetHalfSize().cx);
  }
  next = end;
}

Box* TreeLayout::AlignLeafRun(Box* c) {
  if (!c) return nullptr;
  if (c->GetAlternation() == 0 || !c->GetParent()) return c->GetNextSibling();
  int right = kNoEdge;
  Box* end = c;
  for (; end && end->GetAlternation() != 0; end = end->FindNextUnflaggedSibling()) {
    right = std::max(right, end->GetRect().right);
    end->SetAlternationValue(1);
    end->SetState(Box::kLayoutWork, false);
  }
  if (c->GetParent()->GetCenter().x >= right) return end;
  // A run that passes its parent's axis is right-aligned at its own end.
  for (Box* p = c; p != end; p = p->FindNextUnflaggedSibling()) {
    p->SetCenterX(right - p->GetHalfSize().cx);
    p->SetAlternationValue(2);
    p->SetState(Box::kLayoutWork, true);
    m_levels->ExtendLevel(p->GetLayoutLevel(), right);
  }
  return end ? end->GetNextSibling() : nullptr;
}

}  // namespace vorrel
