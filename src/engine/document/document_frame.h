#pragma once

// What the document asks of the window that shows it (the child frame):
// the messages it sends it (the pane to activate, the layers bar) and
// whether it is maximised when the document closes.

#include "engine/platform/message_target.h"

namespace vorrel {

class DocumentFrame : public MessageTarget {
 public:
  virtual bool IsFrameMaximized() const { return false; }
};

}  // namespace vorrel
