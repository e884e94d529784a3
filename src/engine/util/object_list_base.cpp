#include "engine/util/object_list_base.h"

#include <algorithm>

namespace vorrel {

ObjectListBase::~ObjectListBase() { RemoveAll(); }

void ObjectListBase::RemoveAll() {
  m_indexArray.clear();
  // Each element unlinks itself in its destructor.
  while (m_first) delete m_first;
  Clear();
}

void ObjectListBase::Remove(ListElement* element) {
  Unlink(element);
  First();
}

void ObjectListBase::StepOff(ListElement* element) {
  // The index, stale from now on, names no element that left: a derived list
  // reads it before the next rebuild to carry its own tables across.
  const int slot = element->m_position;
  if (slot >= 0 && static_cast<std::size_t>(slot) < m_indexArray.size() &&
      m_indexArray[static_cast<std::size_t>(slot)] == element)
    m_indexArray[static_cast<std::size_t>(slot)] = nullptr;
  if (m_first == element) {
    m_first = element->m_next;
    m_current = m_first;
    m_index = 0;
  }
  if (m_last == element) {
    m_last = element->m_prev;
    m_current = m_last;
    m_index = m_count - 2;
  } else if (m_current == element) {
    // Never leave the cursor on an element that is gone.
    m_current = nullptr;
  }
  if (m_count > 0) --m_count;
  MarkChanged();
}

void ObjectListBase::Adopt(ListElement* chain) {
  ListElement* tail = nullptr;
  for (ListElement* e = chain; e; e = e->m_next) {
    e->m_owner = this;
    ++m_count;
    tail = e;
  }
  if (tail) m_last = tail;
}

ListElement* ObjectListBase::First() {
  m_current = m_first;
  m_index = 0;
  return m_current;
}

ListElement* ObjectListBase::Last() {
  m_index = GetCount() - 1;
  m_current = m_last;
  return m_current;
}

ListElement* ObjectListBase::Next() {
  if (!m_current) return nullptr;
  m_current = m_current->m_next;
  ++m_index;
  return m_current;
}

ListElement* ObjectListBase::Prev() {
  if (!m_current) return nullptr;
  m_current = m_current->m_prev;
  --m_index;
  return m_current;
}

ListElement* ObjectListBase::SetPosition(int n) {
  if (n < 0) {
    m_current = nullptr;
    return nullptr;
  }
  if (n == 0) return First();
  // An index built since the last change of the list gives the element at
  // once: callers that look up by position in turn (pairs of boxes, lines by
  // their number) would otherwise walk the list from the cursor every time.
  if (m_hasIndex && !m_countDirty && static_cast<std::size_t>(n) < m_indexArray.size()) {
    m_current = m_indexArray[static_cast<std::size_t>(n)];
    m_index = n;
    return m_current;
  }
  if (!m_current) First();
  while (m_current && n < m_index) Prev();
  while (m_current && m_index < n) Next();
  return m_current;
}

ListElement* ObjectListBase::Find(const ListElement* element) {
  if (!element) {
    m_current = nullptr;
    m_index = m_count;
    return nullptr;
  }
  First();
  while (m_current && m_current != element) Next();
  return m_current;
}

int ObjectListBase::IndexOf(const ListElement* element) {
  if (!element || !Find(element)) return -1;
  return m_index;
}

void ObjectListBase::Add(ListElement* element) {
  if (!element) return;
  if (element->m_owner) element->Unlink();
  // Before the element joins: a count that is not dirty is exact.
  const bool indexCurrent =
      m_keepIndexOnAppend && m_hasIndex && !m_countDirty && m_indexArray.size() == static_cast<std::size_t>(m_count);
  const int position = m_count;
  element->m_prev = nullptr;
  if (m_last) {
    m_last->m_next = element;
    element->m_prev = m_last;
  } else {
    m_first = element;
  }
  Adopt(element);
  m_current = element;
  m_index = position;
  if (indexCurrent && element->m_next == nullptr) {
    element->m_position = position;
    m_indexArray.push_back(element);
    CountChange();
    return;
  }
  MarkChanged();
}

ListElement* ObjectListBase::AddFirst(ListElement* element) {
  if (!element) return nullptr;
  if (element->m_owner) element->Unlink();
  MarkChanged();
  element->m_prev = nullptr;
  ListElement* oldFirst = m_first;
  ListElement* oldLast = m_last;
  Adopt(element);
  ListElement* chainTail = m_last;
  if (oldFirst) {
    chainTail->m_next = oldFirst;
    oldFirst->m_prev = chainTail;
    m_last = oldLast;
  }
  m_first = element;
  First();
  return m_first;
}

ListElement* ObjectListBase::InsertAt(int n, ListElement* element) {
  if (!element) return nullptr;
  ListElement* saved = m_current == element ? nullptr : m_current;
  if (element->m_owner) element->Unlink();
  if (n <= 0) {
    AddFirst(element);
  } else if (n >= m_count) {
    Add(element);
  } else if (ListElement* before = SetPosition(n - 1)) {
    before->InsertAfter(element);
  } else {
    Add(element);
  }
  Find(saved);
  return element;
}

ListElement* ObjectListBase::InsertAtCurrent(ListElement* element, int before) {
  if (!element || element == m_current) return element;
  if (element->m_owner) element->Unlink();
  if (!m_current) {
    Add(element);
    return element;
  }
  if (before == 0) {
    m_current->InsertAfter(element);
    m_current = element;
    ++m_index;
  } else if (m_current == m_first) {
    AddFirst(element);
  } else {
    m_current->InsertBefore(element);
    m_current = element;
  }
  return element;
}

ListElement* ObjectListBase::AdoptChain(ListElement* chain) {
  if (chain && chain->m_owner && chain->m_owner != this) chain->Unlink();
  ListElement* old = m_first;
  // The old chain goes to the caller; it no longer belongs here.
  for (ListElement* e = old; e; e = e->m_next) e->m_owner = nullptr;
  Clear();
  if (chain) {
    if (chain->m_prev) {
      chain->m_prev->m_next = nullptr;
      chain->m_prev = nullptr;
    }
    m_first = chain;
    Adopt(chain);
  }
  return old == chain ? nullptr : old;
}

ListElement* ObjectListBase::Unlink(ListElement* element) {
  if (!element || element->m_owner != this) return nullptr;
  element->Unlink();
  MarkChanged();
  return element;
}

void ObjectListBase::Clear() {
  m_first = nullptr;
  m_last = nullptr;
  m_current = nullptr;
  m_count = 0;
  m_index = 0;
  MarkChanged();
}

int ObjectListBase::CollectObjects(std::vector<ListElement*>& out) const {
  for (ListElement* e = m_first; e; e = e->m_next) out.push_back(e);
  return static_cast<int>(out.size());
}

int ObjectListBase::GetCount() {
  if (m_countDirty) {
    int n = 0;
    m_last = nullptr;
    for (ListElement* e = m_first; e; e = e->m_next) {
      m_last = e;
      ++n;
    }
    m_count = n;
    m_current = nullptr;
    m_index = n;
  }
  return m_count;
}

int ObjectListBase::CountObjects() const {
  if (!m_countDirty) return m_count;
  int n = 0;
  for (ListElement* e = m_first; e; e = e->m_next) ++n;
  return n;
}

void ObjectListBase::RenumberObjects() {
  int i = 0;
  for (ListElement* e = m_first; e; e = e->m_next) e->m_position = i++;
  First();
}

void ObjectListBase::RebuildStaleIndex(int force) {
  if (!m_hasIndex) return;
  if (force) MarkChanged();
  const int n = GetCount();
  if (static_cast<int>(m_indexArray.size()) == n && !m_countDirty) return;
  // The hook still sees the index it is about to lose.
  BeforeIndexRebuild();
  m_indexArray.clear();
  if (n == 0) return;
  m_indexArray.resize(n);
  int i = 0;
  for (ListElement* e = First(); e; e = Next()) {
    e->m_position = i;
    m_indexArray[i++] = e;
  }
  AfterIndexRebuild();
  m_countDirty = 0;
}

void ObjectListBase::SortByIndex() {
  std::vector<ListElement*> elements;
  CollectObjects(elements);
  for (ListElement* e : elements) e->Unlink();
  // A stable sort gives the same order as the exchange by stored positions
  // for a true permutation, and stays in bounds when the numbers are not one.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const ListElement* a, const ListElement* b) { return a->m_position < b->m_position; });
  for (ListElement* e : elements) Add(e);
}

}  // namespace vorrel
