// Case styles 21 to 32: a Case box with several branch children and at most
// one join box where the branches meet; the branches in one row with the
// head over one of them (21 to 23), hung from a bar (24 to 26), or as a
// staircase (27 to 32).

#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/routing/level_channels.h"

namespace vorrel {

// Outside the anonymous namespace: the coroutines below keep one in their
// frames, and a frame may not hold a type of this file alone.
struct CaseStart {
  Box* join = nullptr;
  int branches = 0;
  // The branch (counting from 1) the head stands over.
  int target = 0;
};

namespace {

int CaseStyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }

CaseStart ReadCase(Box* box) {
  CaseStart start;
  start.join = box->FindChild(0);
  start.branches = box->GetChildCount() - (start.join ? 1 : 0);
  const int style = CaseStyleOf(box);
  if (style == 23 || style == 29 || style == 30)
    start.target = start.branches;
  else if (style == 22 || style == 31 || style == 32)
    start.target = 1;
  else
    start.target = (start.branches + 1) / 2;
  return start;
}

}  // namespace

LayoutTask TreeLayout::BeginCase(Box* box, bool& done) {
  done = true;
  // One child: a plain tree node; collapsed: the head alone.
  if (box->GetChildCount() <= 1) {
    co_await LayoutChildren(box);
    co_return;
  }
  if (!box->IsExpanded()) {
    PlaceBeside(box);
    co_return;
  }
  done = false;
}

LayoutTask TreeLayout::LayoutCaseBranch(Box* head, Box* branch, bool target) {
  if (!target) {
    co_await LayoutBox(branch);
    co_return;
  }
  // A target narrower than the head is laid out as wide as the head, so
  // that its subtree leaves room for it; the head stands over it.
  const Size half = branch->GetHalfSize();
  if (half.cx < head->GetHalfSize().cx) branch->SetHalfSize({head->GetHalfSize().cx, half.cy});
  co_await LayoutBox(branch);
  branch->SetHalfSize(half);
  head->SetCenterX(branch->GetCenter().x);
  m_levels->ExtendToBox(head);
}

LayoutTask TreeLayout::PlaceCaseCentred(Box* box) {
  bool done = false;
  co_await BeginCase(box, done);
  if (done) co_return;
  const CaseStart start = ReadCase(box);
  const int level = box->GetLayoutLevel();
  m_levels->JoinLevels(level + 1, level);
  int i = 1;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1), ++i) {
    co_await LayoutCaseBranch(box, c, i == start.target);
    AddLevelSpan(c, start.join);
  }
  m_levels->JoinLevels(level, level + 1);
  co_await AlignWithFirstChild(box);
}

LayoutTask TreeLayout::PlaceCaseOver(Box* box) {
  bool done = false;
  co_await BeginCase(box, done);
  if (done) co_return;
  const int style = CaseStyleOf(box);
  const int level = box->GetLayoutLevel();
  m_levels->JoinLevels(level + 1, level);
  Box* last = nullptr;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
    co_await LayoutBox(c);
    last = c;
  }
  if (style == 24) {
    PlaceOverBranches(box);
  } else if (style == 26) {
    if (last) box->SetCenterX(last->GetCenter().x);
    m_levels->ExtendToBox(box);
  } else {
    // Over the first child, the branches pushed right when the head would
    // come closer than the spacing to its level's right edge. The join is
    // laid out after the head, from a zero x, and must not move before.
    int x = box->GetFirstChild()->GetCenter().x;
    const int edge = RightEdgeOf(level);
    const int halfWidth = box->GetHalfSize().cx;
    if (edge + m_h > x - halfWidth) {
      const int d = edge + m_h + halfWidth - x;
      ShiftBranchSubtrees(box, d);
      x += d;
    }
    box->SetCenterX(x);
    m_levels->ExtendToBox(box);
  }
  co_await AlignWithFirstChild(box);
}

LayoutTask TreeLayout::PlaceCaseStepped(Box* box) {
  bool done = false;
  co_await BeginCase(box, done);
  if (done) co_return;
  const CaseStart start = ReadCase(box);
  const int style = CaseStyleOf(box);
  const int level = box->GetLayoutLevel();
  m_levels->SpreadMax(level, level + box->GetChildCount());
  m_levels->JoinLevels(level + 1, level);
  Box* last = nullptr;
  int i = 1;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1), ++i) {
    last = c;
    co_await LayoutCaseBranch(box, c, i == start.target);
    int end = c->GetLayoutLevel() + 1;
    if ((style == 27 || style == 29 || style == 31) && !start.join && c->GetNextSibling())
      end = c->GetNextSibling()->GetLayoutLevel() + 1;
    m_levels->SpreadMax(level, end);
    AddLevelSpan(c, start.join);
  }
  m_levels->JoinLevels(level, level + 1);
  co_await AlignWithFirstChild(box);
  if (last) m_levels->RaiseRange(box, last);
}

}  // namespace vorrel
