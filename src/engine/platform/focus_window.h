#pragma once

// A window that can take the keyboard focus: the diagram view and its
// partner views, which the controller makes active as the user moves
// between them.

#include "engine/platform/geometry.h"

namespace vorrel {

class FocusWindow {
 public:
  virtual ~FocusWindow() = default;

  virtual bool HasFocus() const { return false; }
  virtual void SetFocus() {}
  // Where the window lies on the screen; empty for a window not shown.
  virtual Rect GetScreenRect() const { return {}; }
};

}  // namespace vorrel
