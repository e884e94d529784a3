#include "layout/subtree_walk.h"

#include "model/box_format.h"

namespace vorrel {

namespace {
constexpr int kStackedRightStyle = 5;
constexpr int kFirstDecisionStyle = 9;
constexpr int kLastDecisionStyle = 20;
}

Rect GetSubtreeRect(const Box* box, int styleFiveExtra) {
  if (!box) return {};
  struct Frame {
    const Box* box;
    const Box* next;  // the next child to unite
    Rect rect;
  };
  std::vector<Frame> stack;
  const auto open = [&stack](const Box* b) {
    stack.push_back({b, b->IsExpanded() ? b->GetFirstChild() : nullptr, b->GetRect()});
  };
  open(box);
  Rect result;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next && frame.next->IsVisible()) {
      const Box* child = frame.next;
      frame.next = child->GetNextSibling();
      open(child);
      continue;
    }
    Rect rect = frame.rect;
    if (frame.box->IsExpanded() && frame.box->GetFormat().GetShapeType() == kStackedRightStyle)
      rect.right += styleFiveExtra;
    stack.pop_back();
    if (stack.empty())
      result = rect;
    else
      stack.back().rect.UnionRect(stack.back().rect, rect);
  }
  return result;
}

void OffsetSubtree(Box* box, int dx, int dy) {
  Box::WalkSubtree(box, [dx, dy](Box* b) {
    b->Offset(dx, dy);
    return b->IsExpanded();
  });
}

void OffsetChildren(Box* box, int dx, int dy) {
  if (!box || !box->IsExpanded()) return;
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) OffsetSubtree(c, dx, dy);
}

Rect GetVisibleSubtreeBounds(Box* box) {
  Rect bounds;
  ForEachMarkedInSubtree(box, [&bounds](Box* b) {
    if (b->IsVisible()) bounds.UnionRect(bounds, b->GetRect());
  });
  return bounds;
}

void GetBranchBoxes(Box* box, Box*& first, Box*& second) {
  first = second = nullptr;
  if (!box) return;
  Box* p = box->FindChild(1);
  Box* q = p ? p->FindNextSibling(1) : nullptr;
  const int style = box->GetFormat().GetShapeType();
  const bool odd = style >= kFirstDecisionStyle && style <= kLastDecisionStyle && style % 2 == 1;
  if (p && q) {
    first = odd ? p : q;
    second = odd ? q : p;
    first->GetFormat().Set(BoxFormat::Field::FirstBranch, 1);
    second->GetFormat().Set(BoxFormat::Field::FirstBranch, 0);
    return;
  }
  if (!p) return;
  const bool marked = p->GetFormat().Get(BoxFormat::Field::FirstBranch) != 0;
  if (odd == marked)
    first = p;
  else
    second = p;
}

}  // namespace vorrel
