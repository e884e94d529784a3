/*
 * Links elements into and out of a doubly linked list whose nodes carry their own pointers.
 * Inserting an element that already has an owner first unlinks it there, then joins it to this
 * element's neighbours and keeps the owner's count, tail and change mark in step. Elements without
 * an owner can still form a bare chain.
 */
#include "engine/util/list_element.h"

#include "engine/util/object_list_base.h"

namespace vorrel {

ListElement::~ListElement() { Unlink(); }

void ListElement::InsertAfter(ListElement* element) {
  if (!element || element == this) return;
  // An element lives in one list only.
  if (element->m_owner) element->Unlink();
  // The neighbours are read only after the unlinking, which may have changed them: when element
  // was already m_next, m_next now points past it.
  element->m_owner = m_owner;
  element->m_prev = this;
  element->m_next = m_next;
  if (m_next) m_next->m_prev = element;
  m_next = element;
  if (m_owner) {
    if (m_owner->m_last == this) m_owner->m_last = element;
    ++m_owner->m_count;
    m_owner->MarkChanged();
  }
}

void ListElement::InsertBefore(ListElement* element) {
  if (!element || element == this) return;
  if (element->m_owner) element->Unlink();
  // No tail update is needed here, since the new element always has this one behind it.
  if (m_prev) {
    element->m_owner = m_owner;
    element->m_prev = m_prev;
    element->m_next = this;
    m_prev->m_next = element;
    m_prev = element;
    if (m_owner) {
      ++m_owner->m_count;
      m_owner->MarkChanged();
    }
  } else if (m_owner) {
    m_owner->AddFirst(element);
  } else {
    element->m_prev = nullptr;
    element->m_next = this;
    m_prev = element;
  }
}

void ListElement::Unlink() {
  // The owner is called while this element's links and m_owner are still intact; they are cleared
  // below.
  if (m_owner) m_owner->StepOff(this);
  if (m_prev) m_prev->m_next = m_next;
  if (m_next) m_next->m_prev = m_prev;
  m_prev = nullptr;
  m_next = nullptr;
  m_owner = nullptr;
}

ListElement* ListElement::GetChainTail() {
  if (m_owner) return m_owner->m_last;
  ListElement* tail = this;
  while (tail->m_next) tail = tail->m_next;
  return tail;
}

void ListElement::AppendChain(ListElement* chain) {
  if (!chain) return;
  ListElement* tail = GetChainTail();
  if (!tail) return;
  tail->m_next = chain;
  chain->m_prev = tail;
}

}  // namespace vorrel
