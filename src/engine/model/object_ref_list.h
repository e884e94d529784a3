#pragma once

// An ordered list of pairs of 32-bit values: an object and a value, or the x
// and y of a point. Line routes are handed in and out through it, and the
// mouse tracker collects the points of a line drawn point by point in one.

#include "engine/util/list_element.h"
#include "engine/util/object_list_base.h"

#include <QtGlobal>

#include <utility>

namespace vorrel {

class ObjectRefEntry : public ListElement {
 public:
  ObjectRefEntry(qint32 a, qint32 b) : m_a(a), m_b(b) {}

  std::pair<qint32, qint32> GetPair() const { return {m_a, m_b}; }
  void SetPair(qint32 a, qint32 b) {
    m_a = a;
    m_b = b;
  }

 private:
  qint32 m_a;
  qint32 m_b;
};

// Owns its entries; deleting an entry while walking takes it out of the list.
class ObjectRefList : public ObjectListBase {
 public:
  using ObjectListBase::Add;
  ObjectRefEntry* Add(qint32 a, qint32 b);
  ObjectRefEntry* FirstEntry() { return static_cast<ObjectRefEntry*>(First()); }
  ObjectRefEntry* NextEntry() { return static_cast<ObjectRefEntry*>(Next()); }
};

}  // namespace vorrel
