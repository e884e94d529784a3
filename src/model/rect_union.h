#pragma once

// The union that Rect::UnionRect makes, inline, for the passes that gather
// the bounds of every box of a layer one box at a time: there a call for
// each box costs more than the union itself.

#include "platform/geometry.h"

#include <algorithm>

namespace vorrel {

// into becomes the union of into and r: an empty rectangle adds nothing,
// and two empty ones leave the empty rectangle.
constexpr void UniteInto(Rect& into, const Rect& r) {
  if (r.IsRectEmpty()) {
    if (into.IsRectEmpty()) into.SetRectEmpty();
    return;
  }
  if (into.IsRectEmpty()) {
    into = r;
    return;
  }
  into = Rect(std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right),
              std::max(into.bottom, r.bottom));
}

}  // namespace vorrel
