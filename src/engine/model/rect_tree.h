#pragma once

// Bounds over numbered rectangles, kept as a binary tree over runs of
// consecutive numbers, for the "what lies in the way" searches of line
// routing over the boxes of a layer. Boxes that follow each other in the
// list lie near each other (a box, its children, the next box), so the
// bounds of a run are tight where the searches look, and a search walks
// down to the few runs an area meets. A move of some boxes only widens or
// narrows the bounds above them, so a new version of the rectangles costs a
// comparison of each and no new filing. A search hands out candidates, each
// once, and the caller applies its own exact test to them; the extreme-edge
// search returns the edge a scan of the accepted rectangles gives.
//
// The bounds take the rectangles' edges as they are: the area test is the
// crossing test of the routing, which holds for rectangles whose edges are
// the wrong way round too.

#include "engine/model/rect_grid.h"
#include "engine/platform/geometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vorrel {

class RectTree {
 public:
  // The four edges an extreme-edge search can ask for.
  enum class Edge { kLeft, kTop, kRight, kBottom };

  // Whether the tree holds this version of the rectangles given by number.
  // A version is filed only once a few searches asked for it (as many as a
  // RectGrid waits for), so one searched once or twice costs the caller a
  // plain scan; filing a version of as many rectangles as the last one
  // compares them with it and bounds again the runs that changed.
  // A caller that knows many searches of the version follow (fileAtOnce)
  // has it filed at the first.
  template <class RectAt>
  bool Holds(quint64 version, std::size_t count, RectAt rectAt, bool fileAtOnce = false);
  // Holds for a caller that tells the tree of every rectangle that changes
  // (NoteChanged), or that it lost count of them (LoseTrack): once filed,
  // the tree takes any later version at once, bounding again only the runs
  // of the rectangles noted, so that a version costs what changed in it and
  // not the count of rectangles. Filing the first version, and one after
  // the count changed or the track was lost, waits and compares as Holds.
  template <class RectAt>
  bool HoldsNoted(quint64 version, std::size_t count, RectAt rectAt, bool fileAtOnce = false);
  // Whether the tree wants to be told of changes: it holds a version and
  // has been told of every change since.
  bool IsNoting() const { return m_built && m_noting; }
  // Rectangle n changed; a number the tree does not hold loses the track.
  void NoteChanged(std::size_t n);
  void LoseTrack();
  // The rectangles changed in a way no version tells.
  void Forget();
  std::size_t GetCount() const { return m_count; }

  // Calls visit(n) for every rectangle numbered from first up to last
  // (exclusive) that meets the area, each once, in number order, until
  // visit returns true; whether it did.
  template <class Visit>
  bool ForEachNear(const Rect& area, Visit visit, std::size_t first = 0,
                   std::size_t last = static_cast<std::size_t>(-1)) const;
  // Of the rectangles that meet the area and that accept(n) takes, the
  // least left or top edge, or the greatest right or bottom edge, in edge;
  // false when there is none.
  template <class Accept>
  bool FindExtremeEdge(const Rect& area, Edge edge, Accept accept, int& found) const;

 private:
  // Least left and top, greatest right and bottom of a run; wide enough
  // that a run of no rectangles meets no area.
  struct Bounds {
    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
  };
  // An area with its edges in order.
  struct Area {
    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
  };
  static constexpr std::size_t kRunLength = 8;

  static Area AreaOf(const Rect& r);
  static bool Meets(const Bounds& b, const Area& a) {
    return b.left <= a.right && b.right >= a.left && b.top <= a.bottom && b.bottom >= a.top;
  }
  static bool Meets(const Rect& r, const Area& a) {
    return r.left <= a.right && r.right >= a.left && r.top <= a.bottom && r.bottom >= a.top;
  }
  // The edge as a key that the search makes as small as it can.
  static qint64 KeyOf(const Bounds& b, Edge edge);
  static qint64 KeyOf(const Rect& r, Edge edge);
  void Plan(std::size_t count);
  void BoundRun(std::size_t run);
  // A node's bounds from its children's.
  void BoundNode(std::size_t node);
  void BoundAll();
  void Refit(const std::vector<std::size_t>& changedRuns);
  void ClearNotes();

  bool m_built = false;
  quint64 m_version = 0;
  bool m_versionAsked = false;
  int m_searchesOfVersion = 0;
  std::size_t m_count = 0;
  // Leaves from m_leaves up to twice that; node k has children 2k and 2k+1;
  // leaf m_leaves + r bounds rectangles r * kRunLength onwards.
  std::size_t m_leaves = 1;
  std::vector<Bounds> m_nodes;
  std::vector<Rect> m_rects;
  std::vector<std::size_t> m_changedRuns;
  // Noted changes: the runs of the rectangles noted since the version held,
  // each once (marked in m_runNoted).
  bool m_noting = false;
  std::vector<std::size_t> m_notedRuns;
  std::vector<quint8> m_runNoted;
};

template <class RectAt>
bool RectTree::Holds(quint64 version, std::size_t count, RectAt rectAt, bool fileAtOnce) {
  if (m_versionAsked && m_version == version) {
    if (m_built && m_count == count) return true;
  } else {
    m_version = version;
    m_versionAsked = true;
    m_searchesOfVersion = 0;
    m_built = false;
  }
  const int wait = fileAtOnce ? 1 : RectGrid::GetSearchesBeforeFiling();
  if (m_searchesOfVersion < wait) ++m_searchesOfVersion;
  if (m_searchesOfVersion < wait) return false;
  if (m_count == count && m_rects.size() == count && !m_nodes.empty()) {
    // The bounds of an earlier version stay: only the runs whose
    // rectangles changed are bounded again.
    m_changedRuns.clear();
    for (std::size_t n = 0; n < count; ++n) {
      const Rect r = rectAt(n);
      if (r == m_rects[n]) continue;
      m_rects[n] = r;
      const std::size_t run = n / kRunLength;
      if (m_changedRuns.empty() || m_changedRuns.back() != run) m_changedRuns.push_back(run);
    }
    Refit(m_changedRuns);
  } else {
    m_rects.resize(count);
    for (std::size_t n = 0; n < count; ++n) m_rects[n] = rectAt(n);
    m_count = count;
    Plan(count);
    BoundAll();
  }
  ClearNotes();
  m_built = true;
  return true;
}

template <class RectAt>
bool RectTree::HoldsNoted(quint64 version, std::size_t count, RectAt rectAt, bool fileAtOnce) {
  if (IsNoting() && m_count == count) {
    if (!m_notedRuns.empty()) {
      for (const std::size_t run : m_notedRuns) {
        const std::size_t first = run * kRunLength;
        const std::size_t last = std::min(first + kRunLength, m_count);
        for (std::size_t n = first; n < last; ++n) m_rects[n] = rectAt(n);
      }
      Refit(m_notedRuns);
      ClearNotes();
    }
    m_version = version;
    m_versionAsked = true;
    return true;
  }
  if (!Holds(version, count, rectAt, fileAtOnce)) return false;
  m_noting = true;
  return true;
}

template <class Visit>
bool RectTree::ForEachNear(const Rect& area, Visit visit, std::size_t first, std::size_t last) const {
  last = std::min(last, m_count);
  if (!m_built || first >= last) return false;
  const Area a = AreaOf(area);
  // Runs of the rectangles asked for: a node none of whose runs is among
  // them is passed over.
  const std::size_t firstRun = first / kRunLength;
  const std::size_t lastRun = (last - 1) / kRunLength;
  struct Pending {
    std::size_t node;
    std::size_t firstRun;
    std::size_t runs;
  };
  const auto wanted = [&](const Pending& p) {
    return p.firstRun <= lastRun && p.firstRun + p.runs > firstRun && Meets(m_nodes[p.node], a);
  };
  // Down the left child while it is wanted, the right one kept for later
  // only when it is wanted too: a search that meets one run passes each
  // level once, with no stack traffic for the halves it does not enter.
  Pending stack[64];
  std::size_t depth = 0;
  Pending p{1, 0, m_leaves};
  if (!wanted(p)) return false;
  for (;;) {
    if (p.runs > 1) {
      const std::size_t half = p.runs / 2;
      const Pending left{2 * p.node, p.firstRun, half};
      const Pending right{2 * p.node + 1, p.firstRun + half, half};
      const bool takeLeft = wanted(left);
      const bool takeRight = wanted(right);
      if (takeLeft || takeRight) {
        if (takeLeft && takeRight) stack[depth++] = right;
        p = takeLeft ? left : right;
        continue;
      }
    } else {
      const std::size_t begin = std::max(p.firstRun * kRunLength, first);
      const std::size_t end = std::min(p.firstRun * kRunLength + kRunLength, last);
      for (std::size_t n = begin; n < end; ++n)
        if (Meets(m_rects[n], a) && visit(n)) return true;
    }
    if (depth == 0) return false;
    p = stack[--depth];
  }
}

template <class Accept>
bool RectTree::FindExtremeEdge(const Rect& area, Edge edge, Accept accept, int& found) const {
  if (!m_built || m_count == 0) return false;
  const Area a = AreaOf(area);
  bool any = false;
  qint64 best = 0;
  std::size_t stack[64];
  std::size_t depth = 0;
  stack[depth++] = 1;
  while (depth > 0) {
    const std::size_t node = stack[--depth];
    const Bounds& b = m_nodes[node];
    // A run whose best edge is no better than the one found cannot change it.
    if (!Meets(b, a) || (any && KeyOf(b, edge) >= best)) continue;
    if (node < m_leaves) {
      // The more promising run is looked at first: it lowers the bar for
      // the other.
      std::size_t near = 2 * node;
      std::size_t far = 2 * node + 1;
      if (KeyOf(m_nodes[far], edge) < KeyOf(m_nodes[near], edge)) std::swap(near, far);
      stack[depth++] = far;
      stack[depth++] = near;
      continue;
    }
    const std::size_t first = (node - m_leaves) * kRunLength;
    const std::size_t last = std::min(first + kRunLength, m_count);
    for (std::size_t n = first; n < last; ++n) {
      const Rect& r = m_rects[n];
      if (!Meets(r, a)) continue;
      const qint64 key = KeyOf(r, edge);
      if (any && key >= best) continue;
      if (!accept(n)) continue;
      best = key;
      any = true;
    }
  }
  if (!any) return false;
  found = static_cast<int>(edge == Edge::kLeft || edge == Edge::kTop ? best : -best);
  return true;
}

}  // namespace vorrel
