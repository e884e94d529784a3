#pragma once

// A device context of the display, for measuring menu items and texts away
// from any window.

#include "engine/platform/memory_dc.h"

namespace vorrel {

class DisplayDC : public MemoryDC {
 public:
  DisplayDC() = default;
};

}  // namespace vorrel
