#pragma once

// Which of a fixed set of rectangles a segment along an axis may run
// through, for the checks of every route against every box. A uniform grid
// serves badly when the boxes stand in a few narrow columns or rows far
// apart: its cells grow until each holds whole columns. Here the
// rectangles' own edges cut each axis into slabs, and a rectangle is filed
// under every slab it spans, so a vertical segment at x looks only at the
// rectangles over the slab that holds x (and a horizontal one at those over
// the slab that holds its y).
//
// It hands out candidates, each at most once, and the caller applies its
// own exact test. A rectangle that spans too many slabs is kept aside and
// offered to every search; a set whose filing would grow beyond a multiple
// of its size is not filed at all, and IsFiled says so.

#include "engine/platform/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorrel {

class AxisSlabIndex {
 public:
  explicit AxisSlabIndex(const std::vector<Rect>& rects);

  bool IsFiled() const { return m_filed; }

  // Calls visit(n) for every rectangle n with left < x < right whose span
  // from top to bottom meets the span from low to high (and for those kept
  // aside), until visit returns true; whether it did.
  template <class Visit>
  bool ForEachAcrossX(int x, int low, int high, Visit visit) const {
    return ForEach(m_columns, x, low, high, visit);
  }
  // The same across y: every rectangle with top < y < bottom whose span
  // from left to right meets the span from low to high.
  template <class Visit>
  bool ForEachAcrossY(int y, int low, int high, Visit visit) const {
    return ForEach(m_rows, y, low, high, visit);
  }

 private:
  struct Slabs {
    // The distinct edge values, rising; slab j is the open span from
    // edges[j] to edges[j + 1].
    std::vector<int> edges;
    // Slab j holds members[start[j]] up to members[start[j + 1]], in the
    // order of their low edge along the other axis (alongLow), and none of
    // them is longer along that axis than longest[j].
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> members;
    std::vector<int> alongLow;
    std::vector<std::int64_t> longest;
  };

  // The slab whose open span holds v or begins at it; -1 when v lies
  // outside every slab.
  static int SlabAt(const Slabs& slabs, int v);

  template <class Visit>
  bool ForEach(const Slabs& slabs, int v, int low, int high, Visit visit) const {
    for (const std::uint32_t n : m_aside)
      if (visit(static_cast<std::size_t>(n))) return true;
    const int j = SlabAt(slabs, v);
    if (j < 0) return false;
    const auto slab = static_cast<std::size_t>(j);
    // A member that reaches low begins at most its length before it.
    const std::int64_t from = std::int64_t(low) - slabs.longest[slab];
    const auto begin = slabs.alongLow.begin() + slabs.start[slab];
    const auto end = slabs.alongLow.begin() + slabs.start[slab + 1];
    auto k = std::lower_bound(begin, end, from, [](int a, std::int64_t b) { return a < b; });
    for (; k != end && *k <= high; ++k)
      if (visit(static_cast<std::size_t>(slabs.members[static_cast<std::size_t>(k - slabs.alongLow.begin())])))
        return true;
    return false;
  }

  std::vector<std::uint32_t> m_aside;
  Slabs m_columns;
  Slabs m_rows;
  bool m_filed = false;
};

}  // namespace vorrel
