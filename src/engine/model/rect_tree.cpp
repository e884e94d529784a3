/*
 * Keeps the bounds behind the searches in step with the rectangles, as an array in which a node's
 * place gives its children's. A new count of rectangles goes through Plan, which sizes the tree,
 * and BoundAll, which fills it; a later version of the same count needs Refit alone. Leaves are
 * bounded before the nodes above them, because BoundNode reads only its two children.
 */
#include "engine/model/rect_tree.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// Beyond every int edge, so that a run of no rectangles meets no area and
// is never the best.
constexpr qint64 kFar = qint64(std::numeric_limits<int>::max()) * 4;
}  // namespace

// The rectangles and bounds stay, so the next filing of the same count still only compares and
// refits.
void RectTree::Forget() {
  m_built = false;
  m_versionAsked = false;
  m_searchesOfVersion = 0;
  LoseTrack();
}

// Only the run is noted: rectangle 20 marks run 2, and HoldsNoted then reads that whole run
// afresh.
void RectTree::NoteChanged(std::size_t n) {
  if (!IsNoting()) return;
  if (n >= m_count) {
    LoseTrack();
    return;
  }
  const std::size_t run = n / kRunLength;
  if (m_runNoted[run]) return;
  m_runNoted[run] = 1;
  m_notedRuns.push_back(run);
}

void RectTree::LoseTrack() {
  m_noting = false;
  ClearNotes();
}

void RectTree::ClearNotes() {
  for (const std::size_t run : m_notedRuns) m_runNoted[run] = 0;
  m_notedRuns.clear();
}

RectTree::Area RectTree::AreaOf(const Rect& r) {
  return {std::min<qint64>(r.left, r.right), std::min<qint64>(r.top, r.bottom), std::max<qint64>(r.left, r.right),
          std::max<qint64>(r.top, r.bottom)};
}

qint64 RectTree::KeyOf(const Bounds& b, Edge edge) {
  switch (edge) {
    case Edge::kLeft:
      return b.left;
    case Edge::kTop:
      return b.top;
    case Edge::kRight:
      // Negated, so that the greatest right edge has the smallest key; FindExtremeEdge turns the
      // sign back.
      return -b.right;
    case Edge::kBottom:
      return -b.bottom;
  }
  return 0;
}

qint64 RectTree::KeyOf(const Rect& r, Edge edge) { return KeyOf(Bounds{r.left, r.top, r.right, r.bottom}, edge); }

void RectTree::Plan(std::size_t count) {
  // 20 rectangles make 3 runs and so 4 leaves in 8 nodes, node 0 being unused; no rectangles still
  // give one leaf, which meets nothing.
  const std::size_t runs = std::max<std::size_t>(1, (count + kRunLength - 1) / kRunLength);
  m_leaves = 1;
  while (m_leaves < runs) m_leaves *= 2;
  m_nodes.assign(2 * m_leaves, Bounds{kFar, kFar, -kFar, -kFar});
  m_notedRuns.clear();
  m_runNoted.assign(m_leaves, 0);
}

void RectTree::BoundRun(std::size_t run) {
  Bounds b{kFar, kFar, -kFar, -kFar};
  const std::size_t first = run * kRunLength;
  const std::size_t last = std::min(first + kRunLength, m_count);
  for (std::size_t n = first; n < last; ++n) {
    const Rect& r = m_rects[n];
    b.left = std::min<qint64>(b.left, r.left);
    b.top = std::min<qint64>(b.top, r.top);
    b.right = std::max<qint64>(b.right, r.right);
    b.bottom = std::max<qint64>(b.bottom, r.bottom);
  }
  m_nodes[m_leaves + run] = b;
}

void RectTree::BoundNode(std::size_t node) {
  const Bounds& p = m_nodes[2 * node];
  const Bounds& q = m_nodes[2 * node + 1];
  m_nodes[node] = {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right),
                   std::max(p.bottom, q.bottom)};
}

void RectTree::BoundAll() {
  const std::size_t runs = (m_count + kRunLength - 1) / kRunLength;
  for (std::size_t run = 0; run < runs; ++run) BoundRun(run);
  for (std::size_t node = m_leaves - 1; node >= 1; --node) BoundNode(node);
}

void RectTree::Refit(const std::vector<std::size_t>& changedRuns) {
  // Many changed runs: bounding all is as quick as following each upwards.
  if (changedRuns.size() * 8 > m_leaves) {
    BoundAll();
    return;
  }
  for (const std::size_t run : changedRuns) {
    BoundRun(run);
    // With 64 leaves, run 5 is node 69, and its parents 34, 17, 8, 4, 2 and 1 follow in that
    // order.
    for (std::size_t node = (m_leaves + run) / 2; node >= 1; node /= 2) BoundNode(node);
  }
}

}  // namespace vorrel
