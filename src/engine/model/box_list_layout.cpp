/*
 * Brings the saved rectangles of one range of boxes up to date, noting just those that differ.
 */
#include "engine/model/box_list.h"

#include <algorithm>

namespace vorrel {

void BoxList::SaveBoxRectsInRange(int first, int last) {
  const std::vector<ListElement*>& index = GetIndexArray();
  // Rectangles and boxes are paired by position alone, so another count calls for saving the whole
  // list.
  if (m_boxRects.size() != index.size()) {
    SaveBoxRects();
    return;
  }
  last = std::min(last, static_cast<int>(index.size()));
  bool changed = false;
  for (int position = std::max(first, 0); position < last; ++position) {
    Rect& saved = m_boxRects[static_cast<std::size_t>(position)];
    const Rect now = AsBox(index[static_cast<std::size_t>(position)])->GetRect();
    if (saved == now) continue;
    saved = now;
    changed = true;
    m_savedRectTree.NoteChanged(static_cast<std::size_t>(position));
  }
  // The obstacle index of the saved rectangles is stale only when one moved.
  if (changed) ++m_boxRectsVersion;
}

}  // namespace vorrel
