/*
 * Answers questions about boxes, mostly by passing them on to the box itself, which must then not
 * be null. Lookups by index or position go through the model's box list and give null or -1 when
 * there is none. Clipping finds where a segment from inside a box meets its outline.
 * GetEndOutlines hands out the codes and rectangles that clipping works from, and GetOutlineStamp
 * gives a number that moves on when they may have changed.
 */
#include "engine/model/box_list_line_layer.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_geometry.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"

namespace vorrel {

BoxList* BoxListLineLayer::GetBoxList() const { return m_model ? m_model->GetBoxList() : nullptr; }

bool BoxListLineLayer::IsPathDisplayOn() const { return m_model && m_model->GetDisplayOptions().pathDisplay; }

Box* BoxListLineLayer::GetBoxAt(int index) const {
  BoxList* boxes = GetBoxList();
  return boxes ? boxes->GetAt(index) : nullptr;
}

int BoxListLineLayer::GetBoxIndex(const Box* box) const {
  BoxList* boxes = GetBoxList();
  // The owner is compared first because a position means something only within its own list.
  if (!box || !boxes || box->GetOwner() != boxes) return -1;
  // Brings the index up to date, so that the position read next matches the present order of the
  // list.
  boxes->RebuildIndex(0);
  return box->GetPosition();
}

Point BoxListLineLayer::GetCenter(const Box* box) const { return box->GetCenter(); }

Rect BoxListLineLayer::GetRect(const Box* box) const { return box->GetRect(); }

Size BoxListLineLayer::GetHalfSize(const Box* box) const { return box->GetHalfSize(); }

bool BoxListLineLayer::IsVisible(const Box* box) const { return box->IsVisible(); }

bool BoxListLineLayer::IsHidden(const Box* box) const { return box->IsHidden(); }

Box* BoxListLineLayer::GetParent(const Box* box) const { return box->GetParent(); }

int BoxListLineLayer::GetShapeNumber(const Box* box) const { return box->GetFormat().GetShapeType(); }

int BoxListLineLayer::GetOrientation(const Box* box) const {
  return box->GetFormat().Get(BoxFormat::Field::Orientation);
}

int BoxListLineLayer::GetBoxType(const Box* box) const { return box->GetBoxType(); }

bool BoxListLineLayer::GetSubtreeFlag(const Box* box) const { return box->GetSubtreeFlag() != 0; }

bool BoxListLineLayer::IsMarked(const Box* box) const { return box->IsMarked(); }

bool BoxListLineLayer::IsSelected(const Box* box) const { return box->IsSelected(); }

bool BoxListLineLayer::IsPlainBox(const Box* box) const { return box->IsPlainBox(); }

bool BoxListLineLayer::HasNoLines(const Box* box) const { return box->HasNoLines(); }

namespace {

Point ClipToShape(int code, const Box* box, Point inner, Point outer) {
  const ShapeLibrary& library = GetShapeLibrary();
  if (!library.HasShapes()) return ClipSegmentToRect(inner, outer, box->GetRect());
  // The library takes the outer point before the inner one, the reverse of the order used here.
  return library.GetOutlinePoint(code, box->GetRect(), outer.x, outer.y, inner.x, inner.y);
}

// The end of a line treats every code from kFirstUserShapeCode upwards as code 0, while the start
// keeps the box's own code.
int EndOutlineCode(const Box* box) {
  const int code = box->GetFormat().GetShapeCode();
  return code >= ShapeLibrary::kFirstUserShapeCode ? 0 : code;
}

}  // namespace

Point BoxListLineLayer::ClipToOutline(const Box* box, Point inner, Point outer) const {
  return ClipToShape(box->GetFormat().GetShapeCode(), box, inner, outer);
}

Point BoxListLineLayer::ClipToEndOutline(const Box* box, Point inner, Point outer) const {
  return ClipToShape(EndOutlineCode(box), box, inner, outer);
}

quint64 BoxListLineLayer::GetOutlineStamp() const {
  // Each count only ever grows, so their sum moves on whenever any of them
  // does; one more keeps it from being 0.
  return RectObject::GetGeometryVersion() + BoxFormat::GetChangeCount() + Box::GetParentVersion() +
         GetShapeLibrary().GetRevision() + 1;
}

// A hidden start box is replaced by its parent, one step up and without asking whether that one is
// hidden too. The box used comes back in clipStart, which is null when there is none.
bool BoxListLineLayer::GetEndOutlines(const Box* startBox, const Box* endBox, const Box** clipStart,
                                      LineEndOutlines* outlines) const {
  // Asked for every line whenever the ends are clipped, mostly to find
  // nothing changed: the box members are read directly rather than through
  // the boxes' virtual functions (neither is overridden below Box).
  if (startBox && startBox->Box::IsHidden()) startBox = startBox->GetParent();
  *clipStart = startBox;
  // Every change of the library's shapes, emptying it included, moves its revision on.
  outlines->shapesRevision = GetShapeLibrary().GetRevision();
  const Box* boxes[2] = {startBox, endBox};
  for (int i = 0; i < 2; ++i) {
    const Box* box = boxes[i];
    outlines->hasBox[i] = box != nullptr;
    // The code and rectangle of an end without a box are left untouched, so hasBox must be read
    // before them.
    if (!box) continue;
    // The same choice of code as in ClipToOutline for the start and ClipToEndOutline for the end.
    outlines->codes[i] = i == 1 ? EndOutlineCode(box) : box->GetFormat().GetShapeCode();
    outlines->rects[i] = box->RectObject::GetRect();
  }
  return true;
}

}  // namespace vorrel
