#pragma once

// The crossing test that routing, the route pass and the box list share: a
// rectangle against a second rectangle, or against an axis-parallel segment
// given as a rectangle of no width or height. Touching edges count.

namespace vorrel {

constexpr bool RectsOverlap(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (y1 < top && y2 < top) return false;
  if (y1 > bottom && y2 > bottom) return false;
  if (x1 < left && x2 < left) return false;
  if (x1 > right && x2 > right) return false;
  return true;
}

}  // namespace vorrel
