/*
 * Unites the marked boxes' rectangles; a hidden start box adds nothing, its visible children still
 * do.
 */
#include "layout/subtree_walk.h"

namespace vorrel {

Rect GetVisibleSubtreeBounds(Box* box) {
  Rect bounds;
  ForEachMarkedInSubtree(box, [&bounds](Box* b) {
    if (b->IsVisible()) bounds.UnionRect(bounds, b->GetRect());
  });
  return bounds;
}

}  // namespace vorrel
