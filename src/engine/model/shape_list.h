#pragma once

// The list class of rectangular objects, which the box, free-shape and
// deployment-table lists build on: bounds, resizing and selection by area.

#include "engine/model/object_list.h"
#include "engine/model/rect_object.h"

namespace vorrel {

class ShapeList : public ObjectList {
 public:
  using ObjectList::ObjectList;

  // Each half size grows by (dx, dy) and stays at least 5.
  int ResizeSelected(int dx, int dy) override;
  // Selects every object that overlaps rect; returns the first of them.
  DiagramObject* SelectInRect(const Rect& rect) override;
  // The union of the visible objects' rectangles; empty when there is none.
  virtual Rect GetBounds();

  void ResizeAll(int dx, int dy);
  void ResizeSelectedByHandle(Point delta, int handle);
  void ResizeAllByHandle(int dx, int dy, int handle);
  void OffsetAll(int dx, int dy);
  // A focus frame around every object; drawn again, the frames go away.
  void DrawFocusRects(CDC* dc);

 protected:
  template <typename Fn>
  void ForEachRectObject(Fn fn) {
    ForEachObject([&fn](DiagramObject* o) {
      if (o->IsRectObject()) fn(static_cast<RectObject*>(o));
    });
  }
};

}  // namespace vorrel
