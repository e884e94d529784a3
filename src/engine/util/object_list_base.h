#pragma once

// Intrusive doubly linked list with one shared iteration cursor. Every walk
// resets the cursor, so code that walks a list inside another walk of the
// same list saves its element and repositions with Find afterwards.

#include "engine/util/list_element.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorrel {

class ObjectListBase {
 public:
  ObjectListBase() = default;
  virtual ~ObjectListBase();

  ObjectListBase(const ObjectListBase&) = delete;
  ObjectListBase& operator=(const ObjectListBase&) = delete;

  // Deletes every element; the list owns them.
  virtual void RemoveAll();
  // Hooks around an index rebuild, for per-element tables of derived lists.
  virtual void BeforeIndexRebuild() {}
  // Unlinks without deleting, then moves the cursor to the head.
  virtual void Remove(ListElement* element);
  virtual void AfterIndexRebuild() {}
  // Told by an element of this list when its rectangle changed, and by a
  // box when its in-scope mark changed, for lists that keep search
  // structures over their elements up to date.
  virtual void ElementMoved(ListElement* /*element*/) {}
  virtual void ElementScopeChanged(ListElement* /*element*/) {}

  ListElement* GetFirst() const { return m_first; }
  ListElement* GetLast() const { return m_last; }

  // Iteration; each returns the element at the new cursor or null.
  ListElement* First();
  ListElement* Last();
  ListElement* Next();
  ListElement* Prev();
  ListElement* GetCurrent() const { return m_current; }
  int GetCurrentIndex() const { return m_index; }
  ListElement* SetPosition(int n);
  ListElement* Find(const ListElement* element);
  int IndexOf(const ListElement* element);

  void Add(ListElement* element);
  ListElement* AddFirst(ListElement* element);
  ListElement* InsertAt(int n, ListElement* element);
  ListElement* InsertAtCurrent(ListElement* element, int before);
  // Takes chain as the whole list without deleting the old elements; the
  // caller owns the returned old chain.
  ListElement* AdoptChain(ListElement* chain);
  ListElement* Unlink(ListElement* element);
  // Forgets the elements without touching them.
  void Clear();
  int CollectObjects(std::vector<ListElement*>& out) const;

  // Re-derives the count (and the tail) while the count is dirty.
  int GetCount();
  int CountObjects() const;
  void SetCountDirty(int flag) {
    if (flag) MarkChanged();
    m_countDirty = flag;
  }
  int IsCountDirty() const { return m_countDirty; }
  // Grows with every change of which elements the list holds or of their
  // order (and with what a derived list counts as a change of its own), so
  // that a table made over the list knows whether it still holds.
  std::uint64_t GetChangeCount() const { return m_changeCount; }
  void RenumberObjects();
  // Numbers the elements and fills the index again where a change made it
  // stale, or always when forced. Asked once per box in many passes of a
  // layout, so the common case, an index that still holds, costs no call.
  void RebuildIndex(int force) {
    if (force || m_countDirty || m_indexArray.size() != static_cast<std::size_t>(m_count)) RebuildStaleIndex(force);
  }
  const std::vector<ListElement*>& GetIndexArray() {
    RebuildIndex(0);
    return m_indexArray;
  }
  // Reorders the list by the positions stored in its elements.
  void SortByIndex();

 protected:
  // Lists that look their elements up by position keep a positional index.
  void UseIndexArray() { m_hasIndex = true; }
  // For lists without index hooks: an element appended to a list whose
  // index is up to date joins the index at once, so that a run of appends
  // and look-ups does not rebuild the index every time.
  void KeepIndexOnAppend() { m_keepIndexOnAppend = true; }
  // The index as its last rebuild left it, without rebuilding it: an
  // element stands at its position there only while no rebuild is due.
  const std::vector<ListElement*>& GetBuiltIndex() const { return m_indexArray; }
  // A change of the elements that the list's own tables depend on.
  void CountChange() { ++m_changeCount; }

 private:
  friend class ListElement;
  // An element leaving the list: keeps head, tail and cursor valid.
  void StepOff(ListElement* element);
  void RebuildStaleIndex(int force);
  void Adopt(ListElement* chain);
  // The count, the tail and the index are due again.
  void MarkChanged() {
    m_countDirty = 1;
    ++m_changeCount;
  }

  ListElement* m_current = nullptr;
  ListElement* m_first = nullptr;
  ListElement* m_last = nullptr;
  int m_index = 0;
  int m_count = 0;
  int m_countDirty = 1;
  bool m_hasIndex = false;
  bool m_keepIndexOnAppend = false;
  std::uint64_t m_changeCount = 0;
  std::vector<ListElement*> m_indexArray;
};

}  // namespace vorrel
