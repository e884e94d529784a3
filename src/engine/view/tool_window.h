#pragma once

// A modeless tool window as the window list and the engine see it: it
// shows a target object, has a place on the screen, takes the focus, and
// hears the selection broadcast as a message target. A tool window leaves
// its list by itself when it is destroyed.

#include "engine/platform/geometry.h"
#include "engine/platform/message_target.h"

namespace vorrel {

class DiagramObject;
class WindowList;

class ToolWindow : public MessageTarget {
 public:
  ToolWindow() = default;
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;
  ~ToolWindow() override;

  // The object the window shows; null for none.
  virtual void SetTarget(DiagramObject* target) = 0;
  // False when the window object exists but its window could not be made.
  virtual bool HasWindow() const = 0;
  // In screen coordinates.
  virtual Rect GetWindowRect() const = 0;
  // Moves the window and repaints it.
  virtual void MoveWindow(const Rect& rect) = 0;
  virtual void TakeFocus() = 0;
  virtual void ShowNormal() = 0;
  // Asks the window to close, as the user closing it would.
  virtual void Close() = 0;

 private:
  friend class WindowList;
  WindowList* m_list = nullptr;
};

}  // namespace vorrel
