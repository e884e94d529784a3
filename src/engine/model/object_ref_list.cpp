/*
 * Wraps a pair in a heap entry, which the list then owns.
 */
#include "engine/model/object_ref_list.h"

namespace vorrel {

ObjectRefEntry* ObjectRefList::Add(qint32 a, qint32 b) {
  auto* entry = new ObjectRefEntry(a, b);
  ObjectListBase::Add(entry);
  return entry;
}

}  // namespace vorrel
