// The placement routines of CASE clusters: a head box over its branches
// (the children with the branch flag) and at most one further child, the
// box where the branches join, which is laid out last, under the head.

#include "layout/tree_layout.h"
#include "lines/level_channels.h"
#include "model/box.h"

namespace vorrel {

namespace {
// Styles whose head stands over the last branch, or over the first.
bool TargetsLastBranch(int style) { return style == 23 || style == 29 || style == 30; }
bool TargetsFirstBranch(int style) { return style == 22 || style == 31 || style == 32; }
// Stepped styles whose steps reach down to the next sibling of a branch
// when no box joins the branches.
bool StepsToNextSibling(int style) { return style == 27 || style == 29 || style == 31; }

constexpr int kCaseOverCentred = 24;
constexpr int kCaseOverFirst = 25;
constexpr int kCaseOverLast = 26;
}  // namespace

bool TreeLayout::StartCase(Box* box, Box*& join, int& branches) {
  if (!box) return false;
  const int children = box->GetChildCount();
  if (children <= 1) {
    LayoutChildren(box);
    return false;
  }
  if (box->GetExpandState() == 0) {
    PlaceLeaf(box);
    return false;
  }
  join = box->FindChild(0);
  branches = children - (join ? 1 : 0);
  return true;
}

int TreeLayout::TargetBranch(int style, int branches) {
  if (TargetsLastBranch(style)) return branches;
  if (TargetsFirstBranch(style)) return 1;
  return (branches + 1) / 2;
}

void TreeLayout::LayoutBranch(Box* head, Box* branch, bool target) {
  if (!target) {
    LayoutBox(branch);
    return;
  }
  // The target's subtree leaves room for the head above it.
  const Size half = branch->GetHalfSize();
  if (half.cx < head->GetHalfSize().cx) branch->SetHalfSize({head->GetHalfSize().cx, half.cy});
  LayoutBox(branch);
  branch->SetHalfSize(half);
  head->SetCenterX(branch->GetCenter().x);
  if (m_channels) m_channels->ExtendToBox(head);
}

void TreeLayout::PlaceCaseCentred(Box* box) {
  Box* join = nullptr;
  int branches = 0;
  if (!StartCase(box, join, branches)) return;
  const int level = box->GetLayoutLevel();
  const int target = TargetBranch(box->GetFormat().GetShapeType(), branches);
  if (m_channels) m_channels->JoinLevels(level + 1, level);
  int i = 1;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1), ++i) {
    LayoutBranch(box, c, i == target);
    AddLevelSpan(c, join);
  }
  if (m_channels) m_channels->JoinLevels(level, level + 1);
  AlignWithFirstChild(box);
}

void TreeLayout::PlaceCaseOver(Box* box) {
  Box* join = nullptr;
  int branches = 0;
  if (!StartCase(box, join, branches)) return;
  const int level = box->GetLayoutLevel();
  if (m_channels) m_channels->JoinLevels(level + 1, level);
  Box* last = nullptr;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
    LayoutBox(c);
    last = c;
  }
  switch (box->GetFormat().GetShapeType()) {
    case kCaseOverCentred:
      CentreOverChildren(box);
      break;
    case kCaseOverLast:
      if (last) box->SetCenterX(last->GetCenter().x);
      if (m_channels) m_channels->ExtendToBox(box);
      break;
    case kCaseOverFirst: {
      const int right = m_channels ? m_channels->GetLevelExtent(box).x : 0;
      const int half = box->GetHalfSize().cx;
      int x = box->GetFirstChild()->GetCenter().x;
      if (right + m_horizontalSpacing > x - half) {
        const int d = right + m_horizontalSpacing + half - x;
        ShiftChildren(box, d);
        x += d;
      }
      box->SetCenterX(x);
      if (m_channels) m_channels->ExtendToBox(box);
      break;
    }
    default:
      break;
  }
  AlignWithFirstChild(box);
}

void TreeLayout::PlaceCaseStepped(Box* box) {
  Box* join = nullptr;
  int branches = 0;
  if (!StartCase(box, join, branches)) return;
  const int level = box->GetLayoutLevel();
  const int style = box->GetFormat().GetShapeType();
  if (m_channels) m_channels->SpreadMax(level, level + box->GetChildCount());
  const int target = TargetBranch(style, branches);
  if (m_channels) m_channels->JoinLevels(level + 1, level);
  Box* last = nullptr;
  int i = 1;
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1), ++i) {
    LayoutBranch(box, c, i == target);
    int end = c->GetLayoutLevel() + 1;
    if (StepsToNextSibling(style) && !join && c->GetNextSibling()) end = c->GetNextSibling()->GetLayoutLevel() + 1;
    if (m_channels) m_channels->SpreadMax(level, end);
    AddLevelSpan(c, join);
    last = c;
  }
  if (m_channels) m_channels->JoinLevels(level, level + 1);
  AlignWithFirstChild(box);
  if (last && m_channels) m_channels->RaiseRange(box, last);
}

}  // namespace vorrel
