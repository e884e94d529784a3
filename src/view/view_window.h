#pragma once

// What engine code needs of the window that shows a diagram: its scroll
// position and repainting of an area. The diagram view implements it.

#include "platform/geometry.h"

namespace vorrel {

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;

  // Scroll position in view pixels.
  virtual Point GetScrollPosition() const = 0;
  // Marks an area in view pixels for repainting.
  virtual void InvalidateRect(const Rect& area, bool erase) = 0;
};

}  // namespace vorrel
