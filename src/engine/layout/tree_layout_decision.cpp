// Decision styles 9 to 20: an If box with up to two branch children and its
// continuation. The pairs of styles differ in where the two branches stand:
// below on both sides, beside the decision on its row, one beside and one
// below, or both below to one side.

#include "engine/layout/subtree_walk.h"
#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/routing/level_channels.h"

#include <algorithm>

namespace vorrel {

namespace {

bool IsDecisionLeaf(const Box* box) { return box->GetFirstChild() == nullptr; }

int DeepestOf(const std::vector<Box*>& boxes) {
  int deepest = 0;
  for (const Box* b : boxes) deepest = std::max(deepest, b->GetLayoutLevel());
  return deepest;
}

}  // namespace

LayoutTask TreeLayout::PlaceCollapsed(Box* box) {
  PlaceBeside(box);
  // What follows a collapsed decision stands right under it; for a loop
  // that is its last child.
  Box* next = box->IsLoop() ? box->GetLastChild() : box->FindChild(0);
  if (!next) co_return;
  co_await LayoutBox(next);
  const int d = box->GetCenter().x - next->GetCenter().x;
  if (d > 0) {
    ShiftSubtree(next, d);
  } else if (d < 0) {
    box->SetCenterX(next->GetCenter().x);
    m_levels->ExtendToBox(box);
  }
}

void TreeLayout::PlaceAbove(Box* d, Box* c, bool cover) {
  int x = c->GetCenter().x;
  const int halfWidth = d->GetHalfSize().cx;
  const int edge = RightEdgeOf(d->GetLayoutLevel());
  if (x - halfWidth < edge + m_h) {
    const int pushed = edge + m_h + halfWidth;
    ShiftSubtree(c, pushed - x);
    x = pushed;
  }
  d->SetCenterX(x);
  if (cover) m_levels->ExtendToBox(d);
}

SavedContour TreeLayout::SaveContour(int first, int deepest) {
  // A level that nothing filled has no bound. The near contour reaches no
  // deeper than the subtree and, below it, the levels that still have a
  // bound: nothing further is ever read.
  SavedContour saved;
  saved.first = std::max(first, 0);
  const int count = m_levels->GetCount();
  if (saved.first > count) return saved;
  const auto bound = [](int edge) { return edge == LevelChannels::kNoBound ? LevelContours::kNone : edge; };
  // Read level by level: the levels below the run are never read, and in a
  // long flow they are most of the table.
  int level = saved.first;
  for (; level < count && level <= deepest; ++level) saved.edges.push_back(bound(m_levels->GetFilledRightEdge(level)));
  // Without a bound on the deepest level the gap may be measured from
  // inside the run: it is kept level by level.
  const bool summed = level == deepest + 1 && !saved.edges.empty() && saved.edges.back() != LevelContours::kNone;
  if (summed) {
    saved.runEnd = m_levels->GetFilledRunEnd(level, saved.runMax);
    return saved;
  }
  for (; level < count; ++level) {
    const int edge = m_levels->GetFilledRightEdge(level);
    if (edge == LevelChannels::kNoBound) break;
    saved.edges.push_back(edge);
  }
  saved.runEnd = 0;
  return saved;
}

void TreeLayout::Compact(const SavedContour& saved, const std::vector<Box*>& marked, const std::vector<Box*>& flagged,
                         int level, int gap, int limit) {
  m_contours.LoadFar(saved);
  BuildNearBounds(flagged);
  const int tightest = m_contours.MinGap(level);
  const int keep = tightest == gap ? limit : m_h;
  if (tightest - keep > 0) OffsetMarked(marked, tightest - keep);
}

std::vector<Box*> TreeLayout::FirstBranchSide(Box* d, Box* first, Box* second) {
  if (first == d->FindChild(1)) return MarkBoxesBetween(d, second);
  return MarkSubtreeBoxes(first);
}

LayoutTask TreeLayout::PlaceDecision(Box* box) {
  if (!box->IsExpanded()) {
    co_await PlaceCollapsed(box);
    co_return;
  }
  if (box->CountBranchChildren() == 0) {
    co_await LayoutChildren(box);
    co_return;
  }
  Decision d;
  d.next = box->FindChild(0);
  box->GetBranchBoxes(d.first, d.second);
  const int style = box->GetFormat().GetShapeType();
  // Styles 19 and 20 keep the decision's level apart from the next one: the
  // first branch may start left of what stands on the decision's row.
  if (style < 19) m_levels->JoinLevels(box->GetLayoutLevel(), box->GetLayoutLevel() + 1);
  switch (style) {
    case 9: case 10: co_await PlaceDecisionBelow(box, d); break;
    case 11: case 12: co_await PlaceDecisionBeside(box, d); break;
    case 13: case 14: co_await PlaceDecisionSecondBeside(box, d); break;
    case 15: case 16: co_await PlaceDecisionFirstBeside(box, d); break;
    case 17: case 18: co_await PlaceDecisionOverFirst(box, d); break;
    default: co_await PlaceDecisionOverSecond(box, d); break;
  }
  co_await AlignWithFirstChild(box);
}

// Two branches with the room between them for the decision and its two
// branch lines: pushed apart when closer, packed together when further.
void TreeLayout::SpaceBranches(Box* box, const Decision& d, const SavedContour& saved,
                               const std::vector<Box*>& flagged) {
  const int need = 3 * m_h + 2 * box->GetHalfSize().cx;
  const int gap = d.second->GetRect().left - d.first->GetRect().right;
  if (gap < need)
    ShiftSubtree(d.second, need - gap);
  else if (gap > need)
    Compact(saved, FirstBranchSide(box, d.first, d.second), flagged, d.second->GetLayoutLevel(), gap, need);
}

// More than the spacing between the two sides: the first branch's side
// (with the decision, for the styles that stand it over that branch) moves
// toward the second.
void TreeLayout::CompactFirstSide(Box* box, const Decision& d, const SavedContour& saved,
                                  const std::vector<Box*>& flagged, int gap, bool withDecision) {
  if (gap <= m_h) return;
  std::vector<Box*> marked = FirstBranchSide(box, d.first, d.second);
  if (withDecision) marked.push_back(box);
  Compact(saved, marked, flagged, d.second->GetLayoutLevel(), gap, m_h);
}

// --- 9, 10: both branches below, the decision centred between them.

LayoutTask TreeLayout::PlaceDecisionBelow(Box* box, const Decision& d) {
  const int level = box->GetLayoutLevel();
  const int halfWidth = box->GetHalfSize().cx;
  if (!d.first) {
    box->SetCenterX(RightEdgeOf(level) + halfWidth + m_h2);
    m_levels->ExtendToBox(box);
    m_levels->JoinLevels(level, level + 1);
    AddLevelSpan(box, d.next);
    co_await LayoutBox(d.second);
    m_levels->RaiseRange(box, d.second);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    m_levels->JoinLevels(level + 1, level);
    AddLevelSpan(box, d.next);
    box->SetCenterX(RightEdgeOf(level) + halfWidth + m_h2);
    m_levels->ExtendToBox(box);
    m_levels->RaiseRange(box, d.first);
  } else {
    co_await LayoutBox(d.first);
    AddLevelSpan(d.first, d.next);
    const std::vector<Box*> flagged = MarkSubtreeBoxes(d.second);
    const SavedContour saved = SaveContour(d.first->GetLayoutLevel(), DeepestOf(flagged));
    co_await LayoutBox(d.second);
    SpaceBranches(box, d, saved, flagged);
    PlaceOverBranches(box);
    m_levels->RaiseRange(box, d.second);
  }
}

// --- 11, 12: both branches beside the decision, on its row.

LayoutTask TreeLayout::PlaceDecisionBeside(Box* box, const Decision& d) {
  if (!d.first) {
    PlaceBeside(box);
    AddLevelSpan(box, d.next);
    co_await LayoutBox(d.second);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    AddLevelSpan(d.first, d.next);
    PlaceBeside(box);
  } else {
    co_await LayoutBox(d.first);
    if (IsDecisionLeaf(d.first)) AddLevelSpan(d.first, d.next);
    const std::vector<Box*> flagged = MarkSubtreeBoxes(d.second);
    const SavedContour saved = SaveContour(d.first->GetLayoutLevel(), DeepestOf(flagged));
    PlaceBeside(box);
    co_await LayoutBox(d.second);
    SpaceBranches(box, d, saved, flagged);
    // Between two plain branches the decision stands in the middle of the
    // gap; beside a nested decision it stays the spacing right of it.
    if (!d.first->IsPlainBox() && !d.second->IsPlainBox()) {
      const int left = d.first->GetRect().right;
      box->SetCenterX(left + (d.second->GetRect().left - left) / 2);
    }
    m_levels->RaiseRange(box, d.second);
  }
}

// --- 13, 14: the first branch below, the second beside.

LayoutTask TreeLayout::PlaceDecisionSecondBeside(Box* box, const Decision& d) {
  const int level = box->GetLayoutLevel();
  if (!d.first) {
    PlaceBeside(box);
    AddLevelSpan(box, d.next);
    co_await LayoutBox(d.second);
    m_levels->RaiseRange(box, d.second);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    PlaceAbove(box, d.first, true);
    m_levels->JoinLevels(level, level + 1);
    m_levels->RaiseRange(box, d.first);
  } else {
    co_await LayoutBox(d.first);
    PlaceAbove(box, d.first, true);
    const std::vector<Box*> flagged = MarkSubtreeBoxes(d.second);
    const SavedContour saved = SaveContour(level, DeepestOf(flagged));
    co_await LayoutBox(d.second);
    CompactFirstSide(box, d, saved, flagged, d.second->GetRect().left - box->GetRect().right, true);
    m_levels->RaiseRange(box, d.second);
  }
}

// --- 15, 16: the first branch beside, the second below.

LayoutTask TreeLayout::PlaceDecisionFirstBeside(Box* box, const Decision& d) {
  const int level = box->GetLayoutLevel();
  if (!d.first) {
    co_await LayoutBox(d.second);
    PlaceAbove(box, d.second, true);
    m_levels->RaiseRange(box, d.second);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    AddLevelSpan(box, d.next);
    PlaceBeside(box);
    m_levels->RaiseRange(box, d.first);
  } else {
    co_await LayoutBox(d.first);
    if (IsDecisionLeaf(d.first)) AddLevelSpan(d.first, d.next);
    // The decision moves with the second branch, and the tightest gap is
    // taken from its row.
    std::vector<Box*> flagged{box};
    for (Box* b : MarkSubtreeBoxes(d.second)) flagged.push_back(b);
    const SavedContour saved = SaveContour(d.first->GetLayoutLevel(), DeepestOf(flagged));
    co_await LayoutBox(d.second);
    PlaceAbove(box, d.second, false);
    const int gap = box->GetRect().left - d.first->GetRect().right;
    if (gap > m_h)
      Compact(saved, FirstBranchSide(box, d.first, d.second), flagged, level, gap, m_h);
    m_levels->ExtendToBox(box);
    m_levels->RaiseRange(box, d.second);
  }
}

// --- 17, 18: both branches below, the decision over the first.

LayoutTask TreeLayout::PlaceDecisionOverFirst(Box* box, const Decision& d) {
  const int level = box->GetLayoutLevel();
  if (!d.first) {
    PlaceBeside(box);
    AddLevelSpan(box, d.next);
    m_levels->JoinLevels(level + 1, level);
    co_await LayoutBox(d.second);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    PlaceAbove(box, d.first, true);
  } else {
    co_await LayoutBox(d.first);
    if (IsDecisionLeaf(d.first)) AddLevelSpan(d.first, d.next);
    const std::vector<Box*> flagged = MarkSubtreeBoxes(d.second);
    const SavedContour saved = SaveContour(d.first->GetLayoutLevel(), DeepestOf(flagged));
    PlaceAbove(box, d.first, true);
    m_levels->JoinLevels(level, level + 1);
    co_await LayoutBox(d.second);
    CompactFirstSide(box, d, saved, flagged,
                     d.second->GetRect().left - box->GetRect().right, true);
    m_levels->RaiseRange(box, d.second);
  }
}

// --- 19, 20: both branches below, the decision over the second.

LayoutTask TreeLayout::PlaceDecisionOverSecond(Box* box, const Decision& d) {
  const int level = box->GetLayoutLevel();
  if (!d.first) {
    co_await LayoutBox(d.second);
    PlaceAbove(box, d.second, true);
  } else if (!d.second) {
    co_await LayoutBox(d.first);
    m_levels->JoinLevels(level, level + 1);
    AddLevelSpan(box, d.next);
    PlaceBeside(box);
    m_levels->JoinLevels(level, level + 1);
  } else {
    co_await LayoutBox(d.first);
    if (IsDecisionLeaf(d.first)) AddLevelSpan(d.first, d.next);
    const std::vector<Box*> flagged = MarkSubtreeBoxes(d.second);
    const SavedContour saved = SaveContour(d.first->GetLayoutLevel(), DeepestOf(flagged));
    co_await LayoutBox(d.second);
    const int firstHalfWidth = d.first->GetHalfSize().cx;
    if (const LevelRecord* record = m_levels->GetLevel(level)) {
      const int edge = record->rightEdge;
      if (d.first->GetCenter().x < edge + m_h) {
        // The branches only: the continuation is laid out after the
        // decision is placed.
        const int shift = edge + m_h - d.first->GetCenter().x;
        ShiftBranchSubtrees(box, shift);
        m_levels->SetRightEdge(level, m_levels->GetLevel(level)->rightEdge + shift);
      } else {
        m_levels->SetRightEdge(level, d.first->GetCenter().x + (firstHalfWidth != 0 ? firstHalfWidth : m_h));
      }
    }
    PlaceAbove(box, d.second, true);
    // A point-sized first branch is not packed.
    if (firstHalfWidth != 0)
      CompactFirstSide(box, d, saved, flagged,
                       d.second->GetRect().left - d.first->GetRect().right, false);
    m_levels->RaiseRange(box, d.second);
  }
}

}  // namespace vorrel
