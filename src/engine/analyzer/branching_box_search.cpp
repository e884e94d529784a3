/*
 * Searches a layer's box list by position, starting beside a given box, for the nearest one whose
 * branch record shows several branches.
 */
#include "engine/analyzer/branching_box_search.h"

#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"

#include <algorithm>

namespace vorrel {

Box* FindBranchingBox(BoxList& boxes, const Box* from, bool forward, bool unbalancedOnly, bool wrap) {
  const std::vector<Box*> all = boxes.GetBoxes();
  const auto here = std::find(all.begin(), all.end(), from);
  if (here == all.end()) return nullptr;
  const auto start = static_cast<std::ptrdiff_t>(here - all.begin());
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  // A box without a record, or with a single branch, is passed over even when balance does not
  // matter.
  const auto qualifies = [&boxes, unbalancedOnly](const Box* box) {
    const BranchRecord* record = boxes.GetBranchRecord(box);
    return record && record->GetCount() > 1 && (!unbalancedOnly || record->IsInconsistent());
  };
  // Without wrap only the boxes between from and the list's end count: of 5 boxes with start 3,
  // forward tries 1, backward 3.
  const std::ptrdiff_t steps = wrap ? n - 1 : (forward ? n - 1 - start : start);
  for (std::ptrdiff_t k = 1; k <= steps; ++k) {
    const std::ptrdiff_t i = forward ? (start + k) % n : start - k;
    if (qualifies(all[static_cast<std::size_t>(i)])) return all[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

}  // namespace vorrel
