// Layout levels, subtree geometry and the user's drags of a box. Every walk
// over a subtree keeps its own stack: a flow of many steps is a chain of
// boxes as deep as it is long.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vorrel {

namespace {
using Field = BoxFormat::Field;

// The slant of fishbone bones, in radians (about 20 degrees).
constexpr double kBoneSlant = 0.3488888888888889;

bool ShowsOddBranchOrder(int shape) {
  switch (shape) {
    case 9: case 11: case 13: case 15: case 17: case 19: return true;
    default: return false;
  }
}

// The tree-box style whose subtree leaves room on the right for GOTO lines.
constexpr int kStackedRightShape = 5;

Size SpacingOf(const Box& box) {
  const DiagramModel* model = box.GetModel();
  return model ? model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
}

int GotoLineRoomOf(const Box& box) {
  const DiagramModel* model = box.GetModel();
  return (model ? model->GetGotoLineDistance().cx : DiagramModel::kDefaultGotoLineDistance) / 2;
}

int SlantOf(int dx) { return static_cast<int>(std::abs(dx) * std::tan(kBoneSlant)); }
}  // namespace

void Box::SetSubtreeLevel(int level) {
  std::vector<std::pair<Box*, int>> pending{{this, level}};
  while (!pending.empty()) {
    const auto [box, n] = pending.back();
    pending.pop_back();
    box->m_layoutLevel = n;
    for (Box* c = box->m_firstChild; c; c = c->m_nextSibling) pending.emplace_back(c, n + 1);
  }
}

void Box::SetSubtreeOrientation(int quarterTurns) {
  WalkSubtree(this, [quarterTurns](Box* b) {
    if (!b->m_parent) return true;
    b->m_format.Set(Field::Orientation, quarterTurns & 7);
    if (b->IsChildOfRoot()) b->SetState(kRotated, true);
    return true;
  });
}

void Box::ResetChildrenMoves() {
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) c->ResetMoves();
}

void Box::ArrangeAssistantLevels() {
  const bool paired = m_format.Get(Field::AssistantStyle) >= 4;
  int level = m_layoutLevel + 1;
  int i = 0;
  for (Box* a = FindFirstAssistant(); a; a = a->FindNextAssistant(), ++i) {
    a->m_layoutLevel = level;
    if (!paired || i % 2 == 1) ++level;
  }
}

void Box::PushRegularChildrenBelowAssistants() {
  if (!m_firstChild || !FindFirstAssistant()) return;
  int deepest = m_layoutLevel;
  for (Box* a = FindFirstAssistant(); a; a = a->FindNextAssistant()) deepest = std::max(deepest, a->m_layoutLevel);
  for (Box* c = m_firstChild; c; c = c->m_nextSibling)
    if (!c->IsAssistant()) c->SetSubtreeLevel(deepest + 1);
}

Rect Box::GetSubtreeRect() const {
  struct Frame {
    const Box* box;
    const Box* next;  // the next child to unite, null when done
    Rect rect;
  };
  const auto enter = [](const Box* b) { return Frame{b, b->IsExpanded() ? b->m_firstChild : nullptr, b->GetRect()}; };
  std::vector<Frame> stack{enter(this)};
  while (true) {
    Frame& top = stack.back();
    if (top.next && top.next->IsVisible()) {
      const Box* child = top.next;
      top.next = child->m_nextSibling;
      stack.push_back(enter(child));
      continue;
    }
    Rect rect = top.rect;
    if (top.box->IsExpanded() && top.box->m_format.GetShapeType() == kStackedRightShape)
      rect.right += GotoLineRoomOf(*top.box);
    stack.pop_back();
    if (stack.empty()) return rect;
    if (!rect.IsRectEmpty()) stack.back().rect.UnionRect(stack.back().rect, rect);
  }
}

void Box::GetBranchBoxes(Box*& first, Box*& second) {
  Box* p = FindChild(1);
  Box* q = p ? p->FindNextSibling(1) : nullptr;
  const bool odd = ShowsOddBranchOrder(m_format.GetShapeType());
  first = second = nullptr;
  if (p && q) {
    first = odd ? p : q;
    second = odd ? q : p;
    first->m_format.Set(Field::FirstBranch, 1);
    second->m_format.Set(Field::FirstBranch, 0);
    return;
  }
  if (!p) return;
  const bool marked = p->m_format.Get(Field::FirstBranch) != 0;
  (odd == marked ? first : second) = p;
}

Point Box::RotateDelta(int dx, int dy) const {
  switch (m_format.Get(Field::Orientation)) {
    case 1: return {dy, -dx};
    case 2: return {dx, -dy};
    case 3: return {dy, dx};
    default: return {dx, dy};
  }
}

void Box::OffsetChildrenRotated(int dx, int dy) {
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) {
    const Point d = c->RotateDelta(dx, dy);
    c->OffsetSavedFixedBoxMove(d.x, d.y);
  }
}

void Box::OffsetSubtree(int dx, int dy) {
  WalkSubtree(this, [=](Box* b) {
    b->Offset(dx, dy);
    return b->IsExpanded();
  });
}

void Box::OffsetChildren(int dx, int dy) {
  if (!IsExpanded()) return;
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) c->OffsetSubtree(dx, dy);
}

void Box::SlantSubtree() {
  // Each bone drops by its distance from the spine; a box measures its own
  // children against its parent, the spine of its bone. The drops read x
  // and move y only, so every box's drop is known before any box moves:
  // the drops of the subtrees a box hangs in (down to a collapsed box, as
  // OffsetSubtree goes) add up on the way down, and each box moves once,
  // not once for every bone above it.
  struct Pending {
    Box* box;
    int carried;   // the drops of the subtree moves that reach the box
    bool reached;  // whether any such move reaches it
  };
  std::vector<Pending> stack{{this, 0, false}};
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    Box* b = p.box;
    const Box* parent = b->m_parent;
    const bool slants = parent && !b->m_alternation;
    if (slants || p.reached)
      b->Offset(0, p.carried + (slants ? SlantOf(b->GetCenter().x - parent->GetCenter().x) : 0));
    // A child's own subtree move, measured against b's parent, and the
    // moves that reach b when b lets them through to its children.
    const bool through = b->IsExpanded();
    const std::size_t first = stack.size();
    for (Box* c = b->m_firstChild; c; c = c->m_nextSibling) {
      const int own = slants ? SlantOf(c->GetCenter().x - parent->GetCenter().x) : 0;
      stack.push_back({c, own + (through ? p.carried : 0), slants || (through && p.reached)});
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  }
}

void Box::ShiftChildrenBelow() {
  struct Frame {
    Box* box;
    Box* next;      // the next child to go down into
    Box* returned;  // the child just done, whose subtree is hung below
    int y0;
  };
  const auto enter = [](Box* b) { return Frame{b, b->m_firstChild, nullptr, b->GetCenter().y + SpacingOf(*b).cy}; };
  std::vector<Frame> stack{enter(this)};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (Box* done = std::exchange(top.returned, nullptr); done && !top.box->m_alternation) {
      // Every child moves by the last measured child's distance, so the
      // children stay together (they agree whenever their tops are level).
      top.box->OffsetChildren(0, top.y0 - done->GetSubtreeRect().top);
    }
    if (Box* child = top.next) {
      top.next = child->m_nextSibling;
      top.returned = child;
      stack.push_back(enter(child));
      continue;
    }
    stack.pop_back();
  }
}

void Box::MoveBy(int dx, int dy, int clusterMove) { MoveBy(dx, dy, clusterMove, clusterMove && HasSelectedAncestor()); }

void Box::MoveClusterOfUnselectedBranch(int dx, int dy) { MoveBy(dx, dy, 1, false); }

void Box::MoveBy(int dx, int dy, int clusterMove, bool carried) {
  const Point oldCenter = GetCenter();
  Offset(dx, dy);
  auto* list = dynamic_cast<BoxList*>(GetOwner());
  const Point c = list ? list->MapOffsetAcrossPages(oldCenter, {dx, dy}) : Point(dx, dy);
  m_moveTotal += c;
  SetSparePoint1(GetSparePoint1() + c);
  // A selected ancestor's cluster move already carries the box.
  if (carried) return;
  const Point r = RotateDelta(c.x, c.y);
  if (clusterMove)
    m_clusterMove += r;
  else
    m_boxMove += r;
  if (GetPositionLock() != kLockOff) {
    if (clusterMove)
      AddFixedClusterMove(r.x, r.y);
    else
      AddFixedBoxMove(r.x, r.y);
  }
  SetMark(1);
}

void Box::ApplyPositionLock(int mode) {
  SetPositionLock(mode);
  SetFixedPoint(GetCenter());
  SetFixedClusterMove(m_clusterMove);
  SetFixedBoxMove(m_boxMove);
}

}  // namespace vorrel
