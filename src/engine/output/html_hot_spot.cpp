#include "engine/output/html_hot_spot.h"

namespace vorrel {

int HotSpot::PageOf(const Rect& rect, Size pageSize, int columns) {
  if (pageSize.cx <= 0 || pageSize.cy <= 0) return 0;
  // Rounded down, so that a box above or left of the grid is on no page.
  const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  return columns * floorDiv(rect.top, pageSize.cy) + floorDiv(rect.left, pageSize.cx) + 1;
}

}  // namespace vorrel
