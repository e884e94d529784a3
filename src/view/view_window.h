#pragma once

// What engine code needs of the window that shows a diagram: its scroll
// position, repainting of an area, the focus and the wait cursor. The
// diagram view implements it. A view window that is also a `MessageTarget`
// hears the controller's and the selection's messages.

#include "platform/geometry.h"
#include "view/focus_window.h"

#include <climits>

namespace vorrel {

// Larger than any view; the window clips it to what it shows.
inline constexpr Rect kWholeViewRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);

class ViewWindow : public FocusWindow {
 public:
  // Scroll position in view pixels.
  virtual Point GetScrollPosition() const = 0;
  // Marks an area in view pixels for repainting.
  virtual void InvalidateRect(const Rect& area, bool erase) = 0;
  // Around work the user waits for, such as a layout.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
};

}  // namespace vorrel
