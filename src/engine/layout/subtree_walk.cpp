/*
 * Unites the visible boxes of a subtree into one rectangle, and flattens a tree into a pre-order
 * array where each subtree runs from its box's index to its end. Build fills the arrays that
 * IndexOf looks boxes up in.
 */
#include "engine/layout/subtree_walk.h"

#include "engine/model/box_list.h"

namespace vorrel {

Rect GetVisibleSubtreeBounds(Box* box) {
  // A cluster's bounds take every box of it, several times a layout.
  Rect bounds;
  ForEachMarkedInSubtree(box, [&bounds](Box* b) {
    // The walk passes on the starting box even when it is hidden.
    if (b->IsVisible()) bounds.UnionRect(bounds, b->GetRect());
  });
  return bounds;
}

void SubtreeRuns::Build(Box* head, BoxList* list) {
  m_order.clear();
  m_ends.clear();
  if (!head || !list) return;
  m_indexByPosition.resize(static_cast<std::size_t>(list->GetCount()), -1);
  // The indices of the boxes whose subtrees are open, down to the current one.
  std::vector<int> open;
  Box* b = head;
  for (;;) {
    const int index = static_cast<int>(m_order.size());
    const int position = b->GetPosition();
    // A box not found at its position gets no index: IndexOf gives -1 and ShiftSubtree follows the
    // links instead.
    if (position >= 0 && position < static_cast<int>(m_indexByPosition.size()) && list->GetAt(position) == b)
      m_indexByPosition[static_cast<std::size_t>(position)] = index;
    m_order.push_back(b);
    m_ends.push_back(index + 1);
    open.push_back(index);
    if (Box* c = b->GetFirstChild()) {
      b = c;
      continue;
    }
    for (;;) {
      // For H with children A and B, and C under A, the order H, A, C, B gets the ends 4, 3, 3, 4.
      m_ends[static_cast<std::size_t>(open.back())] = static_cast<int>(m_order.size());
      open.pop_back();
      // Tested before the sibling step, or the head's own siblings would join the order.
      if (b == head) return;
      if (Box* s = b->GetNextSibling()) {
        b = s;
        break;
      }
      b = b->GetParent();
    }
  }
}

int SubtreeRuns::IndexOf(const Box* box) const {
  const int position = box->GetPosition();
  if (position < 0 || position >= static_cast<int>(m_indexByPosition.size())) return -1;
  const int index = m_indexByPosition[static_cast<std::size_t>(position)];
  return index >= 0 && index < static_cast<int>(m_order.size()) && At(index) == box ? index : -1;
}

}  // namespace vorrel
