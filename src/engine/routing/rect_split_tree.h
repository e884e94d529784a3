#pragma once

// Bounds over rectangles halved by place, for the question of what a
// slanted segment may pass through. The rectangles are split in two equal
// halves by their centres along the longer side of their bounds, again and
// again down to a few, and a search goes down only into the halves whose
// bounds the segment itself meets: a long segment beside a diagonal row of
// boxes (the ribs of a fishbone drawn as one chain) meets few of them,
// where the area it spans holds most of the diagram. It hands out
// candidates, each once, for the caller's exact test.

#include "engine/platform/geometry.h"
#include "engine/routing/clear_way_finder.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vorrel {

class RectSplitTree {
 public:
  // Files the rectangles, their edges in order, by number. Keeps its memory
  // for the next build.
  void Build(const std::vector<Rect>& rects);
  bool IsBuilt() const { return m_built; }

  // Calls visit(n) for every rectangle whose inside the segment from a to b
  // passes through (PassesThroughInside), and for a few beside it, each
  // once, until visit returns true; whether it did. The bounds are tested
  // as the rectangles are: the clipping of a larger rectangle keeps a
  // longer part of the segment, rounding and all, so no rectangle the
  // segment passes through is lost with its bounds.
  template <class Visit>
  bool ForEachNearSegment(Point a, Point b, Visit visit);

 private:
  // Rectangles m_order[first] up to m_order[first + count]; an inner node's
  // halves are the next node and node second.
  struct Node {
    Rect bounds;
    quint32 first;
    quint32 count;
    quint32 second;
  };
  static constexpr std::size_t kMostInLeaf = 8;

  bool m_built = false;
  std::vector<Node> m_nodes;
  std::vector<quint32> m_order;
  // The nodes a search has yet to look at.
  std::vector<quint32> m_pending;
};

template <class Visit>
bool RectSplitTree::ForEachNearSegment(Point a, Point b, Visit visit) {
  if (!m_built || m_nodes.empty()) return false;
  const Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  m_pending.clear();
  m_pending.push_back(0);
  while (!m_pending.empty()) {
    const quint32 at = m_pending.back();
    m_pending.pop_back();
    const Node& node = m_nodes[at];
    // Most bounds lie beside the segment's own area.
    const Rect& r = node.bounds;
    if (r.right < area.left || r.left > area.right || r.bottom < area.top || r.top > area.bottom ||
        !PassesThroughInsideClipped(r, a, b))
      continue;
    if (node.second == 0) {
      for (quint32 k = node.first; k < node.first + node.count; ++k)
        if (visit(static_cast<std::size_t>(m_order[k]))) return true;
      continue;
    }
    m_pending.push_back(node.second);
    m_pending.push_back(at + 1);
  }
  return false;
}

}  // namespace vorrel
