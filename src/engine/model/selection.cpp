/*
 * Finds the object under a mouse point, keeps track of the current object and the selected ones
 * beside it, and restacks them against whatever they overlap. The selected mark on each object is
 * the source of truth, and m_selected is a copy gathered from the list that owns m_current, so it
 * has to be rebuilt whenever marks or the current object change. A click normally runs through
 * HitTest, which stores the point, and then SelectObject, which uses that point for objects with
 * parts, updates the marks and informs the frame and the view.
 */
#include "engine/model/selection.h"

#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/layer_views.h"
#include "engine/model/object_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/util/drawing_globals.h"

#include <algorithm>
#include <optional>

namespace vorrel {

namespace {
// Null both for a null object and for an owner that is not an ObjectList, so callers test the
// result before using it.
ObjectList* OwnerList(const DiagramObject* object) {
  return object ? dynamic_cast<ObjectList*>(object->GetOwner()) : nullptr;
}

// One above the last level: the start value when searching for a minimum, and the first level that
// is too high.
constexpr int kLevelCount = kLastDrawingLevel + 1;
}  // namespace

ViewWindow* Selection::GetViewWnd() const { return m_views ? m_views->GetViewWnd() : nullptr; }

MessageTarget* Selection::GetFrame() const { return m_views ? m_views->GetFrame() : nullptr; }

// Replaces only the list pointers; the current object and the selected ones stay as they are.
void Selection::SetLists(DiagramModel* model) {
  m_lists.clear();
  if (!model) return;
  for (ObjectList* list : model->GetObjectLists()) m_lists.push_back(list);
}

DiagramObject* Selection::HitTest(int x, int y) {
  m_point = {x, y};
  DiagramObject* found = nullptr;
  int code = -1;
  if (m_current) {
    // Grips are tried before any list, so a selected object can be grabbed by its handle even
    // where another object covers it.
    for (DiagramObject* o : m_selected) {
      code = o->HitTestHandle(x, y);
      if (code != -1) {
        found = o;
        break;
      }
    }
  }
  DiagramObject* deferred = nullptr;
  if (found && found->GetKind() == kDeploymentTableKind && code >= kFirstTablePartHandle) {
    deferred = found;
    found = nullptr;
  }
  // A list is searched only on the levels its objects stand on, which it
  // tells when first reached; where it has none, the search would have
  // found nothing and only left its cursor past the end.
  std::vector<std::optional<std::uint32_t>> levels(m_lists.size());
  const DrawingLevelScope levelScope;
  for (int level = kLastDrawingLevel; level >= kFirstDrawingLevel && !found; --level) {
    // A list's HitTest takes no level argument, so the level is set before the lists are asked.
    // Within one level the earlier list wins.
    SetCurrentDrawingLevel(level);
    for (std::size_t n = 0; n < m_lists.size(); ++n) {
      ObjectList* list = m_lists[n];
      if (!list) continue;
      if (!levels[n]) levels[n] = list->GetDrawingLevels();
      if (!(*levels[n] & DrawingLevelBit(level))) {
        list->SetPosition(-1);
        continue;
      }
      DiagramObject* hit = list->HitTest(x, y);
      // A hit on the deferred table itself does not end the search, so an object in a later list
      // or on a lower level can still win over the table's edge.
      if (hit && hit != deferred) {
        found = hit;
        break;
      }
    }
  }
  return found ? found : deferred;
}

// Unlike HitTest, this neither searches the lists nor changes the stored point.
int Selection::HitTestHandles(int x, int y) {
  for (DiagramObject* o : m_selected) {
    const int code = o->HitTestHandle(x, y);
    if (code != -1) return code;
  }
  return -1;
}

int Selection::SelectObject(DiagramObject* object, int flags) {
  m_changed = 0;
  m_previous = m_current;
  const bool add = (flags & kShiftHeld) != 0;
  DiagramObject* target = object;
  ViewWindow* view = GetViewWnd();
  // The list a clear below left without selected objects.
  const ObjectList* cleared = nullptr;
  if (m_current) {
    // A null object or one of another kind clears the selection even with Shift held, so Shift can
    // extend it only with objects of the current one's kind.
    if (!object || object->GetKind() != m_current->GetKind()) {
      // The owner must be read before Clear, which sets m_current to null.
      cleared = OwnerList(m_current);
      Clear();
    } else if (!add) {
      // An already selected object keeps the whole selection, so that a
      // multi-selection can be dragged.
      if (!object->IsSelected()) {
        cleared = OwnerList(m_current);
        Clear();
      } else if (object->HasSelectableParts()) {
        // Uses the point last given to HitTest, so that call must come first. If the object is
        // already current, m_changed stays 0 and the frame hears nothing.
        object->SelectPartAt(m_point.x, m_point.y, flags);
      }
    } else if (object->HasSelectableParts()) {
      object->SelectPartAt(m_point.x, m_point.y, flags);
    } else {
      // Shift toggles. An unselected object stays the target and is marked further down; a
      // selected one loses its mark and hands the current role on.
      m_changed = 1;
      if (object->IsSelected()) {
        object->SetSelected(0);
        object->Invalidate(view);
        ObjectList* list = OwnerList(m_current);
        // The mark was removed first, so the object cannot be found again here. With A and B
        // selected, Shift on A makes B current; Shift on B then leaves no current object.
        target = list ? list->GetFirstSelected() : nullptr;
      }
    }
  }
  m_current = target;
  if (m_current != m_previous) m_changed = 1;
  // An invisible object can become current but is not marked selected here.
  if (m_changed && m_current && m_current->IsVisible()) {
    m_current->SetSelected(1);
    m_current->Invalidate(view);
    if (m_previous) m_previous->Invalidate(view);
  }
  // In a list just cleared only the new current can be selected: a path
  // played step by step on a large layer does not walk the whole list for
  // every step.
  if (cleared && m_current && OwnerList(m_current) == cleared) {
    m_selected.clear();
    if (m_current->IsSelected()) m_selected.push_back(m_current);
  } else {
    RebuildArray();
  }
  if (m_changed) SendMessage(GetFrame(), kMsgSelectionChanged);
  // The diagram view follows the current object, for instance as its
  // active embedded item.
  SendMessage(dynamic_cast<MessageTarget*>(view), kMsgViewSelectionChanged);
  return m_changed;
}

void Selection::SelectAll(ObjectList* list) {
  // Clears the old selection first, which may belong to another list.
  SelectObject(nullptr, 0);
  if (!list) return;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
    auto* o = static_cast<DiagramObject*>(e);
    if (o->IsVisible()) o->SetSelected(1);
  }
  m_current = static_cast<DiagramObject*>(list->GetFirst());
  RebuildArray();
  PostMessage(GetFrame(), kMsgSelectionChanged);
}

// Sends no message and leaves m_previous alone. The array is rebuilt because the new current
// object may belong to another list.
void Selection::SetCurrentAndRedraw(DiagramObject* object) {
  if (!object) return;
  m_current = object;
  ViewWindow* view = GetViewWnd();
  if (ObjectListBase* list = object->GetOwner()) {
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      auto* o = static_cast<DiagramObject*>(e);
      if (o->IsSelected()) o->Invalidate(view);
    }
  }
  RebuildArray();
}

void Selection::Clear() {
  if (ViewWindow* view = GetViewWnd()) {
    if (ObjectList* list = OwnerList(m_current)) list->DeselectAll(view);
  } else {
    // A list without a view keeps its marks (nothing to redraw), but the
    // objects of the selection are no longer selected: a box left marked
    // would travel with the next move of the selection.
    for (DiagramObject* o : m_selected) o->SetSelected(0);
    if (m_current) m_current->SetSelected(0);
  }
  // m_previous is kept, because SelectObject compares against it after a clear to tell whether the
  // current object changed.
  m_current = nullptr;
  m_selected.clear();
}

// The array follows list order, not the order of clicks, and holds the current object only if that
// is marked.
void Selection::RebuildArray() {
  m_selected.clear();
  if (!m_current || !m_current->GetOwner()) return;
  for (ListElement* e = m_current->GetOwner()->GetFirst(); e; e = e->GetNext()) {
    auto* object = static_cast<DiagramObject*>(e);
    if (object->IsSelected()) m_selected.push_back(object);
  }
}

// Searches every list, not just the selection's own, so objects of other lists count as neighbours
// too.
std::vector<DiagramObject*> Selection::CollectOverlaps() const {
  std::vector<DiagramObject*> overlaps;
  for (ObjectList* list : m_lists) {
    if (!list) continue;
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      auto* o = static_cast<DiagramObject*>(e);
      if (o->IsSelected() || !o->IsVisible()) continue;
      const bool overlaps_selected =
          std::any_of(m_selected.begin(), m_selected.end(), [o](const DiagramObject* s) { return o->Intersects(s); });
      if (overlaps_selected) overlaps.push_back(o);
    }
  }
  return overlaps;
}

int Selection::SendToBack() {
  if (!m_current) return 0;
  const std::vector<DiagramObject*> overlaps = CollectOverlaps();
  if (overlaps.empty()) return 0;
  int lowest = kLevelCount;
  for (const DiagramObject* o : overlaps) lowest = std::min<int>(lowest, o->GetLayer());
  // Overlaps on levels 2 and 4 put the selection on level 1.
  int level = lowest - 1;
  if (level < 0) {
    // With an overlap already on level 0 there is no room below, so the overlaps move up one,
    // stopping at the last level, and the selection takes 0.
    for (DiagramObject* o : overlaps) o->SetLayer(static_cast<quint8>(std::min(o->GetLayer() + 1, kLastDrawingLevel)));
    level = 0;
  }
  // All selected objects get the same level, so level differences among them are lost.
  for (DiagramObject* o : m_selected) o->SetLayer(static_cast<quint8>(level));
  return 1;
}

int Selection::BringToFront() {
  if (!m_current) return 0;
  const std::vector<DiagramObject*> overlaps = CollectOverlaps();
  if (overlaps.empty()) return 0;
  int highest = kFirstDrawingLevel;
  for (const DiagramObject* o : overlaps) highest = std::max<int>(highest, o->GetLayer());
  int level = highest + 1;
  if (level >= kLevelCount) {
    // The maximum is taken again after the overlaps move down. If the top one stood on the last
    // level L, it drops to L - 1 and the selection takes L, which is still in range.
    int newHighest = kFirstDrawingLevel;
    for (DiagramObject* o : overlaps) {
      o->SetLayer(static_cast<quint8>(std::max(o->GetLayer() - 1, kFirstDrawingLevel)));
      newHighest = std::max<int>(newHighest, o->GetLayer());
    }
    level = newHighest + 1;
  }
  for (DiagramObject* o : m_selected) o->SetLayer(static_cast<quint8>(level));
  return 1;
}

// Pointers are only compared, never followed, and no window is told. Losing the current object
// empties the whole array, since its list defined the contents.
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
