/*
 * Traces a rectangle as one connected line whose fifth point repeats the first to close the left
 * side; a null context draws nothing.
 */
#include "engine/output/rect_outline.h"

#include "engine/platform/cdc.h"

#include <array>

namespace vorrel {

void DrawRectOutline(CDC* dc, const Rect& rect) {
  if (!dc) return;
  const std::array<Point, 5> points = {Point(rect.left, rect.top), Point(rect.right, rect.top),
                                       Point(rect.right, rect.bottom), Point(rect.left, rect.bottom),
                                       Point(rect.left, rect.top)};
  dc->Polyline(points);
}

}  // namespace vorrel
