#pragma once

// What engine code needs of the window that shows a diagram: its scroll
// position and client area, repainting of an area, the focus, the wait
// cursor and the mouse tracker's drag feedback. The
// diagram view implements it. A view window that is also a `MessageTarget`
// hears the controller's and the selection's messages.

#include "engine/platform/focus_window.h"
#include "engine/platform/geometry.h"

#include <QString>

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
  // The visible area in view pixels; empty for a window not shown.
  virtual Rect GetClientRect() const { return {}; }
  // The visible area as it is once nothing needs scrolling (without scroll
  // bars): what a drawing zoomed to fit the window gets.
  virtual Rect GetUnscrolledClientRect() const { return GetClientRect(); }
  // A point on the screen in the client area's pixels.
  virtual Point ScreenToClient(Point screen) const {
    const Rect window = GetScreenRect();
    return {screen.x - window.left, screen.y - window.top};
  }

  // --- Drag feedback of the mouse tracker. The view keeps an image of the
  // diagram from Begin to End and paints only the tracker's feedback over
  // it (MouseTracker::PaintFeedback); tracked points stay inside clip
  // (client pixels).
  virtual void BeginDragFeedback(const Rect& clip) {}
  // The feedback changed: the kept image and the feedback over it again.
  virtual void UpdateDragFeedback() {}
  virtual void EndDragFeedback() {}
  // Asks the user for a picture file to place; empty when cancelled or
  // when the window cannot ask.
  virtual QString ChoosePictureFile() { return {}; }

  // --- Commands of the view that the document forwards to it (the zoom
  // steps, the pointer and drawing tools, snap to grid, automatic
  // pagination).
  // Steps the zoom around the centre of the client area.
  virtual void ZoomBy(int step) {}
  // Zooms to the percent around the centre of the client area.
  virtual void ZoomAroundCentre(int percent) {}
  // Scrolls to the position in view pixels (within the scroll range).
  virtual void ScrollToPosition(Point position) {}
  // True when the view ran the command.
  virtual bool RunViewCommand(unsigned id) { return false; }
  // The command's state from the view's own rule; false when it has none.
  virtual bool UpdateViewCommand(unsigned id, bool* enabled, bool* checked) const { return false; }
};

}  // namespace vorrel
