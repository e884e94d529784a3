#pragma once

// Walks over every box of a layer's index for the box list's own passes.

#include "engine/model/box.h"
#include "engine/model/prefetch_walk.h"
#include "engine/util/list_element.h"

#include <vector>

namespace vorrel {

// Calls fn for every box of index in order, each box asked for some boxes
// ahead. For passes that neither add nor delete boxes and whose steps for
// one box do not read what the steps for another wrote.
template <typename Fn>
void ForEachIndexedBox(const std::vector<ListElement*>& index, Fn fn) {
  ForEachFetchingAhead(
      index, false, [](const ListElement* e) { static_cast<const Box*>(e)->PrefetchHotMembers(); },
      [](const ListElement*) {}, [&](ListElement* e) { fn(static_cast<Box*>(e)); });
}

}  // namespace vorrel
