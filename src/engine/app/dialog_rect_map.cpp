/*
 * Looks up stored dialog rectangles without adding entries, and builds the shared map on first
 * use.
 */
#include "engine/app/dialog_rect_map.h"

namespace vorrel {

// On a miss rect is left as the caller set it.
int DialogRectMap::Lookup(int key, Rect& rect) const {
  const auto it = m_rects.find(key);
  if (it == m_rects.end()) return 0;
  rect = it->second;
  return 1;
}

DialogRectMap& GetDialogRectMap() {
  static DialogRectMap map;
  return map;
}

}  // namespace vorrel
