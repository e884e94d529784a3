/*
 * Builds the tree by working off a stack of ranges of m_order, the rectangles themselves staying
 * in place. Each range yields one node with its bounds; one too large for a leaf is partitioned
 * within m_order and pushed back as two.
 */
#include "engine/routing/rect_split_tree.h"

#include <algorithm>
#include <numeric>

namespace vorrel {

void RectSplitTree::Build(const std::vector<Rect>& rects) {
  m_nodes.clear();
  m_order.resize(rects.size());
  std::iota(m_order.begin(), m_order.end(), 0u);
  // Set before the early return, so a build over no rectangles counts as built too.
  m_built = true;
  if (rects.empty()) return;
  // Each node is made before its halves, the first half right after it;
  // the second half's number is filled in when its turn comes.
  struct Part {
    quint32 first;
    quint32 count;
    quint32 parent;
    bool second;
  };
  std::vector<Part> parts{{0, static_cast<quint32>(rects.size()), 0, false}};
  while (!parts.empty()) {
    const Part part = parts.back();
    parts.pop_back();
    const auto number = static_cast<quint32>(m_nodes.size());
    if (part.second) m_nodes[part.parent].second = number;
    const auto begin = m_order.begin() + part.first;
    const auto end = begin + part.count;
    Rect bounds = rects[*begin];
    for (auto it = begin; it != end; ++it) {
      const Rect& r = rects[*it];
      bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                std::max(bounds.bottom, r.bottom)};
    }
    // A second of 0 marks a leaf for the search; node 0 is the root and never a half.
    m_nodes.push_back({bounds, part.first, part.count, 0});
    if (part.count <= kMostInLeaf) continue;
    // Halved by the centres along the longer side.
    const bool alongX = qint64(bounds.right) - bounds.left >= qint64(bounds.bottom) - bounds.top;
    const auto centre = [&rects, alongX](quint32 n) {
      const Rect& r = rects[n];
      // Twice the centre, which spares the rounding of a halving; 64 bits keep the sum from
      // overflowing.
      return alongX ? qint64(r.left) + r.right : qint64(r.top) + r.bottom;
    };
    const quint32 half = part.count / 2;
    // Dividing by count shrinks the parts even when all centres are equal: 9 give 4 and 5.
    std::nth_element(begin, begin + half, end, [&centre](quint32 p, quint32 q) { return centre(p) < centre(q); });
    parts.push_back({part.first + half, part.count - half, number, true});
    // Pushed last to be popped next, so it becomes node number + 1, where the search expects it.
    parts.push_back({part.first, half, number, false});
  }
}

}  // namespace vorrel
