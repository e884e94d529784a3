#pragma once

// What the objects of a layer ask of the windows that show it: the diagram
// window, the partner views and the frame to tell of changes, and a new
// layout after a change. The controller that owns the layers answers; the
// objects reach it through their layer list without knowing it.

namespace vorrel {

class Box;
class DataViewBase;
class EditorPartner;
class MessageTarget;
class ViewWindow;

class LayerViews {
 public:
  virtual ViewWindow* GetViewWnd() const = 0;
  virtual EditorPartner* GetEditView() const = 0;
  virtual DataViewBase* GetDataView() const = 0;
  virtual MessageTarget* GetFrame() const = 0;
  // Lays the current layer out again from startBox (all of it when null)
  // and redraws it.
  virtual void RelayoutAndRedraw(Box* startBox) = 0;

 protected:
  ~LayerViews() = default;
};

}  // namespace vorrel
