#pragma once
// Random rectangles for the tests that check an index of rectangles against
// a plain scan, and the scan's answer.

#include "engine/model/rects_overlap.h"
#include "engine/platform/geometry.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <vector>

namespace vorrel::test {

inline bool Meets(const Rect& r, const Rect& q) {
  return RectsOverlap(r.left, r.top, r.right, r.bottom, q.left, q.top, q.right, q.bottom);
}

// Layers as the routing sees them: clusters of rectangles numbered one
// after the other (clusterSize 1: each on its own; shuffled: numbered at
// random), coordinates from a small range so that rectangles touch a search
// area exactly, share edges or lie on one point; a few are of no width or
// height, a few have their edges the wrong way round, a few are as wide as
// the layer.
inline std::vector<Rect> RandomRects(std::mt19937& random, int count, int range, int clusterSize, bool shuffled) {
  std::uniform_int_distribution<int> coordinate(-range, range);
  std::uniform_int_distribution<int> size(0, range / 8);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<Rect> rects;
  int x0 = 0, y0 = 0;
  for (int i = 0; i < count; ++i) {
    if (i % clusterSize == 0) {
      x0 = coordinate(random);
      y0 = coordinate(random);
    }
    const int x = x0 + coordinate(random) / 8;
    const int y = y0 + coordinate(random) / 8;
    switch (kind(random)) {
      case 0:
        rects.emplace_back(x, y, x, y);
        break;
      case 1:
        rects.emplace_back(x, y, x + size(random), y);
        break;
      case 2:
        rects.emplace_back(x + size(random), y + size(random), x, y);
        break;
      case 3:
        rects.emplace_back(x - range, y, x + range, y + size(random));
        break;
      default:
        rects.emplace_back(x, y, x + size(random), y + size(random));
        break;
    }
  }
  if (shuffled) std::shuffle(rects.begin(), rects.end(), random);
  return rects;
}

// The rectangles a scan finds meeting the area.
inline std::set<std::size_t> ScanAnswer(const std::vector<Rect>& rects, const Rect& area) {
  std::set<std::size_t> hits;
  for (std::size_t n = 0; n < rects.size(); ++n)
    if (Meets(rects[n], area)) hits.insert(n);
  return hits;
}

}  // namespace vorrel::test
