#include "engine/routing/axis_slab_index.h"

#include "engine/util/sorted_search.h"
#include "engine/util/stable_radix_sort.h"

#include <algorithm>
#include <limits>
#include <tuple>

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

// Where the rectangles stand on one axis: the distinct edge values, rising,
// and each rectangle's span as the numbers of the edges it runs between.
// Every edge, tagged with its rectangle and side, is put in the order of
// its value, equal values in the order of the tags; that gives both at
// once, and lists the low edges in the order of their value (equal values
// in the order of the rectangles), which is the order the other axis files
// its members in.
struct AxisCuts {
  // An edge's value moved into the unsigned range, so that it sorts as it
  // compares, and its tag: the rectangle's number and the side (low first).
  struct TaggedValue {
    std::uint32_t value;
    std::uint32_t tag;
  };

  std::vector<int> edges;
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> end;
  std::vector<std::uint32_t> byLowEdge;

  AxisCuts(const std::vector<Rect>& rects, bool acrossX) {
    const std::size_t count = rects.size();
    // Tagged in rising order, which the sort keeps among equal values.
    std::vector<TaggedValue> values;
    values.reserve(2 * count);
    for (std::size_t n = 0; n < count; ++n) {
      const Span s = SpanAcross(rects[n], acrossX);
      values.push_back({std::uint32_t(s.low) ^ 0x80000000u, static_cast<std::uint32_t>(2 * n)});
      values.push_back({std::uint32_t(s.high) ^ 0x80000000u, static_cast<std::uint32_t>(2 * n + 1)});
    }
    StableRadixSort(values, [](const TaggedValue& v) { return v.value; });
    first.resize(count);
    end.resize(count);
    byLowEdge.reserve(count);
    edges.reserve(values.size());
    for (const auto& [sorted, tag] : values) {
      const int value = int(sorted ^ 0x80000000u);
      if (edges.empty() || edges.back() != value) edges.push_back(value);
      const std::uint32_t rect = tag / 2;
      const auto edge = static_cast<std::uint32_t>(edges.size() - 1);
      if (tag % 2 == 0) {
        first[rect] = edge;
        byLowEdge.push_back(rect);
      } else {
        end[rect] = edge;
      }
    }
  }

  std::size_t SlabCount(std::size_t n) const { return end[n] - first[n]; }
};
}  // namespace

AxisSlabIndex::AxisSlabIndex(const std::vector<Rect>& rects) {
  // The rectangle's number and its side share 32 bits in the sort.
  if (rects.size() >= std::numeric_limits<std::uint32_t>::max() / 2) return;
  const AxisCuts columns(rects, true);
  const AxisCuts rows(rects, false);
  // A rectangle too wide on either axis is set aside for both.
  std::vector<char> aside(rects.size(), 0);
  for (std::size_t n = 0; n < rects.size(); ++n) {
    if (columns.SlabCount(n) > kMostSlabsPerRect || rows.SlabCount(n) > kMostSlabsPerRect) {
      aside[n] = 1;
      m_aside.push_back(static_cast<std::uint32_t>(n));
    }
  }
  // Columns cut x and file along y; rows the other way round.
  for (auto [slabs, cuts, along, alongX] :
       {std::tuple{&m_columns, &columns, &rows, false}, std::tuple{&m_rows, &rows, &columns, true}}) {
    slabs->edges = cuts->edges;
    const std::size_t count = slabs->edges.empty() ? 0 : slabs->edges.size() - 1;
    // Each rectangle adds one to the slabs from its first to its end: the
    // counts are the running sum of a step up at the first and down at the
    // end.
    std::vector<std::int64_t> steps(count + 1, 0);
    std::size_t total = 0;
    for (std::size_t n = 0; n < rects.size(); ++n) {
      if (aside[n]) continue;
      ++steps[cuts->first[n]];
      --steps[cuts->end[n]];
      total += cuts->SlabCount(n);
    }
    if (total > kMostFilingsPerRect * rects.size()) return;
    slabs->start.assign(count + 1, 0);
    std::int64_t running = 0;
    for (std::size_t j = 0; j < count; ++j) {
      running += steps[j];
      slabs->start[j + 1] = slabs->start[j] + static_cast<std::uint32_t>(running);
    }
    slabs->members.resize(total);
    slabs->alongLow.resize(total);
    slabs->longest.assign(count, 0);
    // Filed in the order of the low edge along the other axis.
    std::vector<std::uint32_t> next(slabs->start.begin(), slabs->start.end() - 1);
    for (const std::uint32_t n : along->byLowEdge) {
      if (aside[n]) continue;
      const Span alongSpan = SpanAcross(rects[n], alongX);
      const std::int64_t length = std::int64_t(alongSpan.high) - alongSpan.low;
      for (std::size_t j = cuts->first[n]; j < cuts->end[n]; ++j) {
        slabs->alongLow[next[j]] = alongSpan.low;
        slabs->members[next[j]++] = n;
        slabs->longest[j] = std::max(slabs->longest[j], length);
      }
    }
  }
  m_filed = true;
}

int AxisSlabIndex::SlabAt(const Slabs& slabs, int v) {
  const std::vector<int>& edges = slabs.edges;
  if (edges.empty() || v < edges.front() || v >= edges.back()) return -1;
  return static_cast<int>(LastAtOrBelow(edges, v));
}

}  // namespace vorrel
