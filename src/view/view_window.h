#pragma once

// What engine code needs of the window that shows a diagram: its scroll
// position and repainting of an area. The diagram view implements it.

#include "platform/geometry.h"

#include <climits>

namespace vorrel {

// Larger than any view; the window clips it to what it shows.
inline constexpr Rect kWholeViewRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;

  // Scroll position in view pixels.
  virtual Point GetScrollPosition() const = 0;
  // Marks an area in view pixels for repainting.
  virtual void InvalidateRect(const Rect& area, bool erase) = 0;
};

}  // namespace vorrel
