#pragma once

// A view of the child frame's right pane that works beside the diagram view
// on the same layers: the Editor, the Data view and the Analyzer. The
// controller reaches each by messages and asks whether its window shows.

#include "engine/platform/focus_window.h"
#include "engine/platform/message_target.h"

namespace vorrel {

class PartnerView : public MessageTarget, public FocusWindow {
 public:
  virtual bool IsWindowVisible() const = 0;
  // Shows the current selection: the Editor the box's script line, the
  // Outline and Data views their item.
  virtual void ShowCurrentSelection() {}
  // Shows the box a text window picked for the next view (the Outline).
  virtual void SelectPendingBox() {}
  // Paints the whole window again.
  virtual void InvalidateView() {}
};

}  // namespace vorrel
