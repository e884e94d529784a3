#pragma once

// Whether any two rectangles overlap (share more than an edge), found by one
// sweep down them: what the layout asks after every cluster, where the
// answer is almost always no. The sweep holds the rectangles it stands in
// ordered across and compares each new one with its neighbours only: while
// none overlap, those it stands in at once follow each other across
// without sharing a column. A procedure's column keeps that set to a box or
// two; a chart's level, to the boxes of the level.

#include "engine/platform/geometry.h"
#include "engine/util/stable_radix_sort.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory_resource>
#include <set>
#include <span>
#include <vector>

namespace vorrel {

namespace overlap_sweep {

struct Start {
  int top;
  std::uint32_t rect;
};

// Orders the starts by top, and those of one top by rectangle. They come in
// by rectangle, so a stable sort by top alone gives that order: for a large
// cluster it is a sort by digits, which keeps the sweep linear in the number
// of boxes.
inline void SortByTop(std::vector<Start>& starts) {
  constexpr std::size_t kFewStarts = 256;
  if (starts.size() < kFewStarts) {
    std::sort(starts.begin(), starts.end(),
              [](const Start& a, const Start& b) { return a.top != b.top ? a.top < b.top : a.rect < b.rect; });
    return;
  }
  // The top with its sign bit flipped orders as an unsigned number.
  StableRadixSort(starts, [](const Start& s) { return static_cast<std::uint32_t>(s.top) ^ 0x80000000u; });
}

}  // namespace overlap_sweep

// Rectangles of no width or height overlap nothing.
inline bool AnyRectanglesOverlap(std::span<const Rect> rects) {
  using overlap_sweep::Start;
  std::vector<Start> starts;
  starts.reserve(rects.size());
  for (std::size_t n = 0; n < rects.size(); ++n) {
    const Rect& r = rects[n];
    if (r.left < r.right && r.top < r.bottom) starts.push_back({r.top, static_cast<std::uint32_t>(n)});
  }
  overlap_sweep::SortByTop(starts);
  // The rectangles the sweep has met, by left; those it has passed (their
  // bottom at or above the sweep, as rectangles that only touch do not
  // overlap) leave once they stand next to a new one.
  struct Crossed {
    int left;
    int right;
    int bottom;
    std::uint32_t rect;
    bool operator<(const Crossed& other) const { return left != other.left ? left < other.left : rect < other.rect; }
  };
  // The sweep inserts every rectangle once and holds only a few at a time:
  // their nodes come from a pool that takes back those that leave.
  std::pmr::unsynchronized_pool_resource nodes;
  std::pmr::set<Crossed> crossed(&nodes);
  // A chart's level goes in from left to right, in list order, and every
  // rectangle that a new one passes leaves the set: each box of the level
  // comes last, right of the one before, which stayed last, and goes in
  // there without a search down thousands of boxes. A rectangle that does
  // not, or a set of a few, is looked for as usual.
  constexpr std::size_t kManyCrossed = 64;
  bool lastWentLast = false;
  Crossed last{};
  for (const Start& start : starts) {
    const Rect& r = rects[start.rect];
    const Crossed item{r.left, r.right, r.bottom, start.rect};
    // One that goes last has nothing to its right: the step to the end
    // would climb from the last leaf to the root of the set every time.
    const bool goesLast = lastWentLast && last < item;
    const auto at = goesLast ? crossed.insert(crossed.end(), item) : crossed.insert(item).first;
    auto right = goesLast ? crossed.end() : std::next(at);
    for (; right != crossed.end(); right = crossed.erase(right)) {
      if (right->bottom <= r.top) continue;
      if (right->left < r.right) return true;
      break;
    }
    lastWentLast = right == crossed.end() && crossed.size() >= kManyCrossed;
    last = item;
    while (at != crossed.begin()) {
      const auto left = std::prev(at);
      if (left->bottom <= r.top) {
        crossed.erase(left);
        continue;
      }
      if (left->right > r.left) return true;
      break;
    }
  }
  return false;
}

}  // namespace vorrel
