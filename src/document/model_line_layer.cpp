/*
 * Answers what a layer's line lists ask about boxes. The two index queries go through the model's
 * box list, which is fetched at each call and may be absent, giving nullptr or -1. The other
 * queries are forwarded to the box passed in, without a null check, so callers must pass a real
 * box.
 */
#include "document/model_line_layer.h"

#include "document/diagram_model.h"
#include "lines/connector_geometry.h"
#include "model/box.h"
#include "model/box_list.h"

namespace vorrel {

Box* ModelLineLayer::GetBoxAt(int index) const {
  BoxList* boxes = m_model.GetBoxList();
  return boxes ? boxes->GetAt(index) : nullptr;
}

int ModelLineLayer::GetBoxIndex(const Box* box) const {
  BoxList* boxes = m_model.GetBoxList();
  // A position has meaning only within the list that owns the box, so a box of another layer gives
  // -1 here rather than an index that would name a different box of this layer.
  if (!box || !boxes || box->GetOwner() != boxes) return -1;
  // Positions are those of the index, which may be stale after an edit.
  boxes->GetIndexArray();
  return box->GetPosition();
}

Point ModelLineLayer::GetCenter(const Box* box) const { return box->GetCenter(); }
Rect ModelLineLayer::GetRect(const Box* box) const { return box->GetRect(); }
Size ModelLineLayer::GetHalfSize(const Box* box) const { return box->GetHalfSize(); }
bool ModelLineLayer::IsVisible(const Box* box) const { return box->IsVisible(); }
bool ModelLineLayer::IsHidden(const Box* box) const { return box->IsHidden(); }
Box* ModelLineLayer::GetParent(const Box* box) const { return box->GetParent(); }
int ModelLineLayer::GetShapeNumber(const Box* box) const { return box->GetFormat().GetShapeType(); }
int ModelLineLayer::GetOrientation(const Box* box) const {
  return box->GetFormat().Get(BoxFormat::Field::Orientation);
}
int ModelLineLayer::GetBoxType(const Box* box) const { return box->GetBoxType(); }
bool ModelLineLayer::GetSubtreeFlag(const Box* box) const { return box->GetSubtreeFlag() != 0; }
bool ModelLineLayer::IsMarked(const Box* box) const { return box->IsMarked(); }
bool ModelLineLayer::IsSelected(const Box* box) const { return box->IsSelected(); }
bool ModelLineLayer::IsPlainBox(const Box* box) const { return box->IsPlainBox(); }
bool ModelLineLayer::HasNoLines(const Box* box) const { return box->HasNoLines(); }

// The cut is made at the rectangle whatever the shape number says, so on a shape narrower than its
// rectangle a line ends short of the drawn edge.
Point ModelLineLayer::ClipToOutline(const Box* box, Point inner, Point outer) const {
  return ClipSegmentToRect(inner, outer, box->GetRect());
}

}  // namespace vorrel
