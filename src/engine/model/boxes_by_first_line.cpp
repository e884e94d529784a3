/*
 * Keeps a list's boxes sorted by first script line: Update rebuilds the order only when it is
 * stale, and FirstFrom then searches it by halving.
 */
#include "engine/model/boxes_by_first_line.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"

#include <algorithm>

namespace vorrel {

const Box* BoxesByFirstLine::FirstFrom(int line) const {
  const auto it = std::lower_bound(m_order.begin(), m_order.end(), line,
                                   [](const Box* box, int l) { return box->GetFirstScriptLine() < l; });
  return it == m_order.end() ? nullptr : *it;
}

void BoxesByFirstLine::Update(BoxList& boxes) {
  const std::vector<ListElement*>& index = boxes.GetIndexArray();
  const quint64 version = Box::GetScriptLineVersion();
  // The version catches a line changed in an otherwise unchanged list; being cheap, it is tested
  // before the indexes are compared.
  if (m_valid && m_version == version && m_index == index) return;
  m_index = index;
  m_version = version;
  m_valid = true;
  m_order.clear();
  m_order.reserve(index.size());
  for (ListElement* e : index) m_order.push_back(static_cast<const Box*>(e));
  std::stable_sort(m_order.begin(), m_order.end(), [](const Box* a, const Box* b) {
    return a->GetFirstScriptLine() < b->GetFirstScriptLine();
  });
}

}  // namespace vorrel
