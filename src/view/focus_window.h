#pragma once

// A window that can take the keyboard focus: the diagram view and its
// partner views, which the controller makes active as the user moves
// between them.

namespace vorrel {

class FocusWindow {
 public:
  virtual ~FocusWindow() = default;

  virtual bool HasFocus() const { return false; }
  virtual void SetFocus() {}
};

}  // namespace vorrel
