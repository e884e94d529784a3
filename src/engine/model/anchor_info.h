#pragma once

// How a free shape, free line or OLE object hangs on a box: the box's
// position in its box list and an offset from it.

#include "engine/platform/geometry.h"

namespace vorrel {

struct AnchorInfo {
  static constexpr int kDetached = -1;

  int boxIndex = kDetached;
  Point offset;
  // Set when RemapBoxIndex changed the index, so that one renumbering pass
  // does not remap the same anchor twice.
  int remapped = 0;

  friend bool operator==(const AnchorInfo&, const AnchorInfo&) = default;

  void Reset(int index) {
    boxIndex = index;
    offset = {};
    remapped = 0;
  }
  void RemapBoxIndex(int oldIndex, int newIndex) {
    if (boxIndex == oldIndex && !remapped) {
      boxIndex = newIndex;
      remapped = 1;
    }
  }
};

}  // namespace vorrel
