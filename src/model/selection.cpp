/*
 * Keeps the current object, the selected bytes of the objects and the array of selected objects in
 * step. SelectObject settles which object becomes current, repaints it and the previous one, and
 * ends by rebuilding the array from the bytes. Clear and Forget drop references without choosing a
 * new current object.
 */
#include "model/selection.h"

#include "model/diagram_object.h"
#include "model/object_list.h"

#include <algorithm>

namespace vorrel {

namespace {
ObjectList* OwnerList(const DiagramObject* object) {
  return object ? dynamic_cast<ObjectList*>(object->GetOwner()) : nullptr;
}
}  // namespace

int Selection::SelectObject(DiagramObject* object, int flags) {
  m_changed = 0;
  m_previous = m_current;
  const bool add = (flags & kShiftHeld) != 0;
  DiagramObject* target = object;
  if (m_current) {
    if (!object || object->GetKind() != m_current->GetKind()) {
      Clear();
    } else if (!add) {
      // An already selected object keeps the whole selection, so that a
      // multi-selection can be dragged.
      if (!object->IsSelected()) {
        Clear();
      } else if (object->HasSelectableParts()) {
        object->SelectPartAt(m_point.x, m_point.y, flags);
      }
    } else if (object->HasSelectableParts()) {
      object->SelectPartAt(m_point.x, m_point.y, flags);
    } else {
      // Shift on a selected object takes it out, and the first object still selected in the list
      // becomes current; on an unselected one, target stays the object itself, which is flagged
      // below.
      m_changed = 1;
      if (object->IsSelected()) {
        object->SetSelected(0);
        object->Invalidate(m_view);
        ObjectList* list = OwnerList(m_current);
        target = list ? list->GetFirstSelected() : nullptr;
      }
    }
  }
  m_current = target;
  if (m_current != m_previous) m_changed = 1;
  if (m_changed && m_current && m_current->IsVisible()) {
    m_current->SetSelected(1);
    m_current->Invalidate(m_view);
    if (m_previous) m_previous->Invalidate(m_view);
  }
  RebuildArray();
  return m_changed;
}

void Selection::Clear() {
  // The list is found through m_current, so it has to be deselected before the pointer is reset.
  // m_previous stays, as SelectObject still compares and repaints it.
  if (ObjectList* list = OwnerList(m_current)) list->DeselectAll(m_view);
  m_current = nullptr;
  m_selected.clear();
}

void Selection::RebuildArray() {
  m_selected.clear();
  if (!m_current || !m_current->GetOwner()) return;
  for (ListElement* e = m_current->GetOwner()->GetFirst(); e; e = e->GetNext()) {
    // The cast is unchecked: the owner's list must hold nothing but DiagramObjects.
    auto* object = static_cast<DiagramObject*>(e);
    if (object->IsSelected()) m_selected.push_back(object);
  }
}

void Selection::Forget(const DiagramObject* object) {
  if (!object) return;
  if (m_current == object) {
    m_current = nullptr;
    m_selected.clear();
  }
  std::erase(m_selected, object);
  if (m_previous == object) m_previous = nullptr;
}

}  // namespace vorrel
