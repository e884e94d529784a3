#pragma once

namespace vorrel {

class ObjectListBase;

// Base of every element of an intrusive list. The element carries its links,
// its owner list and its position number; deleting an element always takes it
// out of its list first.
class ListElement {
 public:
  ListElement() = default;
  virtual ~ListElement();

  ListElement(const ListElement&) = delete;
  ListElement& operator=(const ListElement&) = delete;

  // Position in the list, written by numbering and index rebuilds only;
  // insertions and removals leave it alone.
  int GetPosition() const { return m_position; }
  void SetPosition(int position) { m_position = position; }

  ListElement* GetNext() const { return m_next; }
  ListElement* GetPrev() const { return m_prev; }
  ObjectListBase* GetOwner() const { return m_owner; }

  void InsertAfter(ListElement* element);
  void InsertBefore(ListElement* element);
  void Unlink();
  // The owner's tail, or for an element in no list the end of its chain.
  ListElement* GetChainTail();
  void AppendChain(ListElement* chain);

 private:
  friend class ObjectListBase;

  int m_position = 0;
  ListElement* m_next = nullptr;
  ListElement* m_prev = nullptr;
  ObjectListBase* m_owner = nullptr;
};

}  // namespace vorrel
