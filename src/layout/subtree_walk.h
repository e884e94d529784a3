#pragma once

// The boxes a subtree mark reaches, walked without recursion: a flow of
// steps is a chain as deep as it is long.

#include "model/box.h"
#include "platform/geometry.h"

#include <vector>

namespace vorrel {

// The box and the visible boxes below it that hang on it through visible
// boxes only: the boxes a subtree mark reaches. fn(Box*) in pre-order.
template <typename Fn>
void ForEachMarkedInSubtree(Box* box, Fn fn) {
  Box::WalkSubtree(box, [&](Box* b) {
    if (b != box && !b->IsVisible()) return false;
    fn(b);
    return true;
  });
}

// The union of the visible boxes among those.
Rect GetVisibleSubtreeBounds(Box* box);

}  // namespace vorrel
