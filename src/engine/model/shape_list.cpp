/*
 * Resizes, moves, selects and frames the objects of a list by walking it with a small function per
 * object. The resizing methods reach rectangular objects only, whereas the others walk all kinds
 * of objects.
 */
#include "engine/model/shape_list.h"

#include "engine/model/rect_object.h"
#include "engine/platform/cdc.h"

#include <algorithm>

namespace vorrel {

namespace {
// Each side is limited on its own: with a minimum of 5, a half size of 20 by 8 changed by (-10,
// -10) becomes 10 by 5.
Size GrownHalfSize(const RectObject* o, int dx, int dy) {
  const Size half = o->GetHalfSize();
  return {std::max(half.cx + dx, RectObject::kListMinimumSize), std::max(half.cy + dy, RectObject::kListMinimumSize)};
}
}  // namespace

int ShapeList::ResizeSelected(int dx, int dy) {
  ForEachRectObject([=](RectObject* o) {
    if (!o->IsSelected()) return;
    o->SetHalfSize(GrownHalfSize(o, dx, dy));
    o->KeepInPositiveArea();
    if (o->GetKind() == kFreeShapeKind) o->UpdateTextLayout();
  });
  return 0;
}

void ShapeList::ResizeAll(int dx, int dy) {
  ForEachRectObject([=](RectObject* o) { o->SetHalfSize(GrownHalfSize(o, dx, dy)); });
}

// Objects selected earlier stay selected, since nothing is cleared first; the result is null
// without a model or an overlap.
DiagramObject* ShapeList::SelectInRect(const Rect& rect) {
  if (!GetModel()) return nullptr;
  DiagramObject* first = nullptr;
  ForEachObject([&](DiagramObject* o) {
    Rect overlap;
    if (!overlap.IntersectRect(o->GetRect(), rect)) return;
    o->SetSelected(1);
    if (!first) first = o;
  });
  return first;
}

Rect ShapeList::GetBounds() {
  Rect bounds;
  ForEachObject([&bounds](DiagramObject* o) {
    if (o->IsVisible()) bounds.UnionRect(bounds, o->GetRect());
  });
  return bounds;
}

void ShapeList::ResizeSelectedByHandle(Point delta, int handle) {
  ForEachRectObject([=](RectObject* o) {
    if (o->IsSelected()) o->ResizeByHandle(delta, handle);
  });
}

void ShapeList::ResizeAllByHandle(int dx, int dy, int handle) {
  ForEachRectObject([=](RectObject* o) {
    Rect r = o->GetRect();
    // The edges move on a copy, and the object takes the finished rectangle in one call.
    RectObject::MoveEdgesByHandle(r, {dx, dy}, handle, RectObject::kListMinimumSize);
    o->SetRect(r);
  });
}

void ShapeList::OffsetAll(int dx, int dy) {
  ForEachObject([=](DiagramObject* o) { o->Offset(dx, dy); });
}

void ShapeList::DrawFocusRects(CDC* dc) {
  if (!dc) return;
  ForEachObject([dc](DiagramObject* o) { dc->DrawFocusRect(o->GetRect()); });
}

}  // namespace vorrel
