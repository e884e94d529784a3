#pragma once

// The boxes a subtree mark reaches, walked without recursion: a flow of
// steps is a chain as deep as it is long.

#include "engine/model/box.h"
#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

class BoxList;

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

// A tree's boxes in pre-order (first child, then the next sibling), every
// subtree one run of it. Moving a long flow box by box through the links
// waits on each box before it knows the next; read from an array, the
// boxes are fetched ahead.
class SubtreeRuns {
 public:
  // head and every box below it; the boxes are found again by their
  // positions in list.
  void Build(Box* head, BoxList* list);
  void Clear() { m_order.clear(); }
  // The box's index in the order, -1 when it is not in the tree.
  int IndexOf(const Box* box) const;
  int GetCount() const { return static_cast<int>(m_order.size()); }
  Box* At(int index) const { return m_order[static_cast<std::size_t>(index)]; }
  // One past the last box of the subtree at index.
  int EndOf(int index) const { return m_ends[static_cast<std::size_t>(index)]; }

 private:
  std::vector<Box*> m_order;
  std::vector<int> m_ends;
  // Index in the order by list position; stale entries of another tree
  // fail the check against m_order.
  std::vector<int> m_indexByPosition;
};

}  // namespace vorrel
