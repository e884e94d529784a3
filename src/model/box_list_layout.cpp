/*
 * Refreshes the saved box rectangles from first up to, not including, last; if their number
 * differs from the index size, all are saved again instead.
 */
#include "model/box_list.h"

#include <algorithm>

namespace vorrel {

void BoxList::SaveBoxRectsInRange(int first, int last) {
  const std::vector<ListElement*>& index = GetIndexArray();
  if (m_boxRects.size() != index.size()) {
    SaveBoxRects();
    return;
  }
  last = std::min(last, static_cast<int>(index.size()));
  for (int position = std::max(first, 0); position < last; ++position)
    m_boxRects[static_cast<std::size_t>(position)] = AsBox(index[static_cast<std::size_t>(position)])->GetRect();
}

}  // namespace vorrel
