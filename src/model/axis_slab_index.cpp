/*
 * Files rectangles by the strips, or slabs, that their edges cut each axis into, so that a search
 * at one coordinate need look only at one slab's members and the rectangles set aside. The
 * constructor gathers the edges of both axes, sets aside rectangles that span too many slabs, then
 * fills one flat member array per axis. The index counts as filed only once both axes are done; an
 * early return can leave partial tables behind.
 */
#include "model/axis_slab_index.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// A rectangle over more slabs than this is offered to every search.
constexpr std::size_t kMostSlabsPerRect = 64;
// Filings per rectangle on one axis, on average, beyond which the set is
// left unfiled.
constexpr std::size_t kMostFilingsPerRect = 16;

struct Span {
  int low;
  int high;
};

Span SpanAcross(const Rect& r, bool acrossX) {
  return acrossX ? Span{std::min(r.left, r.right), std::max(r.left, r.right)}
                 : Span{std::min(r.top, r.bottom), std::max(r.top, r.bottom)};
}

// Exact only for a v that is among the edges, as the ends of every span are by the time this is
// called.
std::size_t IndexOf(const std::vector<int>& edges, int v) {
  return static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), v) - edges.begin());
}
}  // namespace

AxisSlabIndex::AxisSlabIndex(const std::vector<Rect>& rects) {
  if (rects.size() >= std::numeric_limits<std::uint32_t>::max()) return;
  for (auto [slabs, acrossX] : {std::pair{&m_columns, true}, std::pair{&m_rows, false}}) {
    slabs->edges.clear();
    slabs->edges.reserve(2 * rects.size());
    for (const Rect& r : rects) {
      const Span s = SpanAcross(r, acrossX);
      slabs->edges.push_back(s.low);
      slabs->edges.push_back(s.high);
    }
    std::sort(slabs->edges.begin(), slabs->edges.end());
    slabs->edges.erase(std::unique(slabs->edges.begin(), slabs->edges.end()), slabs->edges.end());
  }
  // A rectangle too wide on either axis is set aside for both.
  const auto slabCount = [](const Rect& r, const Slabs& slabs, bool acrossX) {
    const Span s = SpanAcross(r, acrossX);
    // A rectangle covers the slabs from its low edge up to, not including, its high edge; one
    // without extent on this axis covers none.
    return IndexOf(slabs.edges, s.high) - IndexOf(slabs.edges, s.low);
  };
  std::vector<char> aside(rects.size(), 0);
  for (std::size_t n = 0; n < rects.size(); ++n) {
    if (slabCount(rects[n], m_columns, true) > kMostSlabsPerRect ||
        slabCount(rects[n], m_rows, false) > kMostSlabsPerRect) {
      aside[n] = 1;
      m_aside.push_back(static_cast<std::uint32_t>(n));
    }
  }
  for (auto [slabs, across] : {std::pair{&m_columns, true}, std::pair{&m_rows, false}}) {
    const bool acrossX = across;
    const std::size_t count = slabs->edges.empty() ? 0 : slabs->edges.size() - 1;
    slabs->start.assign(count + 1, 0);
    std::size_t total = 0;
    for (std::size_t n = 0; n < rects.size(); ++n) {
      if (aside[n]) continue;
      const Span s = SpanAcross(rects[n], acrossX);
      const std::size_t first = IndexOf(slabs->edges, s.low);
      const std::size_t end = IndexOf(slabs->edges, s.high);
      // Counted one place ahead, so that the running sum below turns counts into offsets: counts
      // 2, 0, 3 become starts 0, 2, 2, 5, the last being the total.
      for (std::size_t j = first; j < end; ++j) ++slabs->start[j + 1];
      total += end - first;
    }
    if (total > kMostFilingsPerRect * rects.size()) return;
    for (std::size_t j = 0; j < count; ++j) slabs->start[j + 1] += slabs->start[j];
    slabs->members.resize(total);
    slabs->alongLow.resize(total);
    slabs->longest.assign(count, 0);
    // Filed in the order of the low edge along the other axis.
    std::vector<std::uint32_t> order;
    order.reserve(rects.size());
    for (std::size_t n = 0; n < rects.size(); ++n)
      if (!aside[n]) order.push_back(static_cast<std::uint32_t>(n));
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return SpanAcross(rects[a], !acrossX).low < SpanAcross(rects[b], !acrossX).low;
    });
    std::vector<std::uint32_t> next(slabs->start.begin(), slabs->start.end() - 1);
    for (const std::uint32_t n : order) {
      const Span s = SpanAcross(rects[n], acrossX);
      const Span along = SpanAcross(rects[n], !acrossX);
      const std::size_t first = IndexOf(slabs->edges, s.low);
      const std::size_t end = IndexOf(slabs->edges, s.high);
      for (std::size_t j = first; j < end; ++j) {
        slabs->alongLow[next[j]] = along.low;
        slabs->members[next[j]++] = n;
        // Widened before subtracting, since the difference of two ints can overflow.
        slabs->longest[j] = std::max(slabs->longest[j], std::int64_t(along.high) - along.low);
      }
    }
  }
  m_filed = true;
}

// A value on an edge belongs to the slab above it, and the last edge to none: with edges 0, 10,
// 20, v = 10 gives slab 1, while 20 and -5 give -1.
int AxisSlabIndex::SlabAt(const Slabs& slabs, int v) {
  const auto above = std::upper_bound(slabs.edges.begin(), slabs.edges.end(), v);
  if (above == slabs.edges.begin() || above == slabs.edges.end()) return -1;
  return static_cast<int>(above - slabs.edges.begin()) - 1;
}

}  // namespace vorrel
