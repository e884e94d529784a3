#pragma once

// A rectangle's outline drawn as a line, with the current pen and no fill.

#include "engine/platform/geometry.h"

namespace vorrel {

class CDC;

// The closed five-point polyline round the rectangle.
void DrawRectOutline(CDC* dc, const Rect& rect);

}  // namespace vorrel
