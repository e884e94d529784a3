/*
 * Hands each box's data value list to a callback.
 */
#include "engine/model/box_list.h"

namespace vorrel {

void BoxList::ForEachValueList(const std::function<void(DataValueList&)>& visit) {
  ForEachBox([&visit](Box* box) { visit(box->GetDataValues()); });
}

}  // namespace vorrel
