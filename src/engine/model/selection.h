#pragma once

// What is selected in one diagram view: the current object (the one that
// handles, dialogs and commands act on first) and the selected objects of
// its list. All selected objects belong to the current object's list; the
// selected state itself is each object's selected byte, mirrored here. The
// view's controller owns the selection; through it the selection reaches
// the view window and the frame that hear of its changes.

#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

class DiagramModel;
class DiagramObject;
class LayerViews;
class MessageTarget;
class ObjectList;
class ViewController;
class ViewWindow;

class Selection {
 public:
  // Key-state bit of a mouse message that adds to the selection.
  static constexpr int kShiftHeld = 4;
  // Handle codes from this value on are the edges and lanes of a deployment
  // table, which any other object at the point takes precedence over.
  static constexpr int kFirstTablePartHandle = 200;

  Selection() = default;
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // The controller as the callers above the model know it, and the same
  // controller as the windows its objects reach.
  void SetController(ViewController* controller, LayerViews* views) {
    m_controller = controller;
    m_views = views;
  }
  ViewController* GetController() const { return m_controller; }
  LayerViews* GetViews() const { return m_views; }

  // The layer's object lists in the layer's order; a slot without a list
  // stays null.
  void SetLists(DiagramModel* model);
  // i must lie inside the list array.
  ObjectList* GetListAt(int i) const { return m_lists.at(static_cast<std::size_t>(i)); }
  int GetListCount() const { return static_cast<int>(m_lists.size()); }

  DiagramObject* GetCurrentObject() const { return m_current; }
  DiagramObject* GetPreviousObject() const { return m_previous; }
  const std::vector<DiagramObject*>& GetSelectedObjects() const { return m_selected; }
  int GetCount() const { return static_cast<int>(m_selected.size()); }
  // The last point given to HitTest.
  Point GetPoint() const { return m_point; }

  // A grip of a selected object first, then the front-most object from the
  // top drawing level down; a deployment table's edge only when nothing else
  // lies at the point.
  DiagramObject* HitTest(int x, int y);
  // The first grip or inside code of a selected object at the point; -1.
  int HitTestHandles(int x, int y);
  // Makes object current and selected (flags 0), extends or reduces the
  // selection with Shift, or clears it for a null object. Returns whether
  // the selection changed; tells the frame when it did, and the view always.
  int SelectObject(DiagramObject* object, int flags);
  // Every visible object of the list; its head becomes current.
  void SelectAll(ObjectList* list);
  // Makes the object current without changing what is selected.
  void SetCurrentAndRedraw(DiagramObject* object);
  void Clear();
  void RebuildArray();
  // 1 when the stacking levels changed, so that the view redraws.
  int BringToFront();
  int SendToBack();
  // Drops every reference to an object that is being deleted.
  void Forget(const DiagramObject* object);

 private:
  ViewWindow* GetViewWnd() const;
  MessageTarget* GetFrame() const;
  // The unselected visible objects that overlap a selected one.
  std::vector<DiagramObject*> CollectOverlaps() const;

  std::vector<ObjectList*> m_lists;
  Point m_point;
  DiagramObject* m_current = nullptr;
  DiagramObject* m_previous = nullptr;
  int m_changed = 0;
  ViewController* m_controller = nullptr;
  LayerViews* m_views = nullptr;
  std::vector<DiagramObject*> m_selected;
};

}  // namespace vorrel
