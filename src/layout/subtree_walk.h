#pragma once

// Walks over the subtree of one box for the layout, all without recursion:
// a flow of steps is a chain as deep as it is long.

#include "model/box.h"
#include "platform/geometry.h"

#include <vector>

namespace vorrel {

// The box's rectangle united with the subtree rectangles of its children
// while they are visible, when it is expanded; an expanded box of style 5
// reaches further right by styleFiveExtra, for the trunk its children hang
// from.
Rect GetSubtreeRect(const Box* box, int styleFiveExtra);

// The box and, when it is expanded, every child's subtree the same way.
void OffsetSubtree(Box* box, int dx, int dy);
// Only the children's subtrees, when the box is expanded.
void OffsetChildren(Box* box, int dx, int dy);

// The box and the visible boxes below it that hang on it through visible
// boxes only: the boxes a subtree mark reaches. fn(Box*) in pre-order.
template <typename Fn>
void ForEachMarkedInSubtree(Box* box, Fn fn) {
  Box::WalkSubtree(box, [&](Box* b) {
    if (b != box && !b->IsVisible()) return false;
    fn(b);
    return true;
  });
}

// The union of the visible boxes among those.
Rect GetVisibleSubtreeBounds(Box* box);

// The first and second branch box of a decision head: its first two branch
// children, in child order for the odd decision styles and swapped for the
// others; both present, the first gets the first-branch bit and the second
// loses it. A lone branch child is first or second by that bit and the
// style's parity.
void GetBranchBoxes(Box* box, Box*& first, Box*& second);

}  // namespace vorrel
