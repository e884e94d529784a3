#pragma once

// What is selected in one diagram view: the current object and the selected
// objects of its list. All selected objects belong to the current object's
// list; the selected state itself is each object's selected byte.

#include "platform/geometry.h"

#include <vector>

namespace vorrel {

class DiagramObject;
class ViewWindow;

class Selection {
 public:
  // Key-state bit of a mouse message that adds to the selection.
  static constexpr int kShiftHeld = 4;

  DiagramObject* GetCurrentObject() const { return m_current; }
  const std::vector<DiagramObject*>& GetSelectedObjects() const { return m_selected; }
  int GetCount() const { return static_cast<int>(m_selected.size()); }

  // The window of the view that shows the selection; objects are repainted in it.
  void SetViewWindow(ViewWindow* view) { m_view = view; }
  ViewWindow* GetViewWindow() const { return m_view; }

  // Makes object current and selected (flags 0), extends or reduces the
  // selection with Shift, or clears it for a null object. Returns whether
  // the selection changed.
  int SelectObject(DiagramObject* object, int flags);
  void Clear();
  void RebuildArray();
  // Drops every reference to an object that is being deleted.
  void Forget(const DiagramObject* object);

 private:
  Point m_point;
  DiagramObject* m_current = nullptr;
  DiagramObject* m_previous = nullptr;
  int m_changed = 0;
  ViewWindow* m_view = nullptr;
  std::vector<DiagramObject*> m_selected;
};

}  // namespace vorrel
