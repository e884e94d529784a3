/*
 * Implements the free shape's defaults, anchoring, text layout and formatting. The laid-out text
 * in m_subObjects is a cache: changes to the text, its format or the size empty it, and
 * UpdateTextLayout fills it again. For shapes sized by their text that layout also sets the
 * rectangle. The anchor offset is measured from the shape's centre, which is why the text layout
 * resizes around the centre.
 */
#include "engine/model/free_shape.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_format.h"
#include "engine/model/picture_list.h"
#include "engine/model/property_record.h"
#include "engine/model/style_drawing.h"
#include "engine/model/text_layout.h"
#include "engine/model/text_placer_dlg.h"

namespace vorrel {

FreeShape::FreeShape() { Init(); }

FreeShape::FreeShape(const Rect& r) {
  Init();
  SetRect(r);
}

void FreeShape::Init() {
  SetKind(kFreeShapeKind);
  m_text.clear();
  m_format.Reset();
  // The type is stored inside m_format, so it must be set after the reset.
  SetShapeType(FreeShapeType::Rectangle);
  m_style.fillColor = kNewShapeFillColour;
  // Clears the shadow bits and leaves the other style flags as they are.
  m_style.flags &= static_cast<quint8>(~StyleAttributes::kShadow);
  SetPictureIndex(0);
  m_spareRect = Rect();
}

bool FreeShape::IsSizedByText() const {
  const FreeShapeType type = GetShapeType();
  return type == FreeShapeType::Text || type == FreeShapeType::DescriptionLabel;
}

void FreeShape::GetDefaultFormat(ObjectFormat* format) const {
  if (format) *format = DefaultFreeShapeFormat();
}

void FreeShape::AttachTo(int boxIndex, int x, int y) {
  const Point c = GetCenter();
  m_anchor = {boxIndex, {c.x - x, c.y - y}, 0};
}

void FreeShape::MoveBy(int dx, int dy, int /*flag*/) {
  Offset(dx, dy);
  // The offset takes the same shift, so a later layout update keeps the shape where it was moved.
  if (IsAnchored()) m_anchor.offset.Offset(dx, dy);
}

void FreeShape::SetText(const QString& text) {
  m_text.clear();
  if (!text.isEmpty()) m_text = text;
  m_subObjects.RemoveAll();
}

void FreeShape::UpdateTextLayout() {
  m_subObjects.RemoveAll();
  // Text of nothing but white space leaves the run list empty and the rectangle unchanged.
  if (m_text.trimmed().isEmpty()) return;
  DiagramModel* model = GetModel();
  TextLayout layout(this, model ? &model->GetTextPlacer() : nullptr);
  layout.AlignLines();
  m_subObjects.CopyFrom(layout.GetRuns());
  if (m_subObjects.IsEmpty() || !IsSizedByText()) return;
  // Saved first, because SetRect grows or shrinks from the top left corner. A shape from 0 to 100
  // with a widest line of 60 becomes 0 to 60, then 20 to 80 once the centre is restored.
  const Point centre = GetCenter();
  const Rect r = GetRect();
  SetRect(Rect(r.left, r.top, r.left + layout.GetRuns().GetWidestLine(), r.top + layout.GetRuns().GetTotalHeight()));
  SetCenter(centre);
}

void FreeShape::ApplyFormat(const ObjectFormat& format) {
  format.ApplyBoxTo(m_format);
  format.ApplyStyleTo(m_style);
  format.ApplyFillTo(m_fill);
  const bool textChanged = format.ApplyTextTo(m_textFormat);
  // A copy is edited and stored only when ApplySizeTo returns true.
  Size half = GetHalfSize();
  const bool sized = format.ApplySizeTo(half);
  if (sized) SetHalfSize(half);
  // Line breaks and positions depend on both, while a new fill or frame keeps the layout.
  if (textChanged || sized) m_subObjects.RemoveAll();
}

void FreeShape::ApplyDefaultFormat() {
  ObjectFormat format = DefaultFreeShapeFormat();
  // Marks both half sizes as unchanged, so the defaults do not resize an existing shape.
  format.halfSize = {ObjectFormat::kUnchanged, ObjectFormat::kUnchanged};
  ApplyFormat(format);
}

int FreeShape::ApplyProperties(const PropertyRecord& record) {
  if (record.fontIndex != PropertyRecord::kUnchanged) {
    m_textFormat.fontIndex = record.fontIndex;
    // A new font changes the text's measures, so the layout is redone at once; a text or label
    // shape may change size here.
    UpdateTextLayout();
  }
  if (record.textColor != PropertyRecord::kUnchanged) m_textFormat.colourIndex = static_cast<quint8>(record.textColor);
  return 1;
}

void FreeShape::FitToPicture() {
  if (GetShapeType() != FreeShapeType::Picture || GetPictureIndex() <= 0) return;
  DiagramModel* model = GetModel();
  const Picture* picture = model ? model->GetPictureList().FindById(GetPictureIndex()) : nullptr;
  if (!picture) return;
  const Size size = picture->GetImageSize();
  // Keeps a zero height out of the division below, and a zero width from making the ratio zero.
  if (size.cx < 1 || size.cy < 1) return;
  const float ratio = static_cast<float>(size.cx) / static_cast<float>(size.cy);
  Rect r = GetRect();
  // An image of 400 by 200 has the ratio 2, so a shape 150 wide becomes 75 high.
  r.bottom = r.top + static_cast<int>(static_cast<float>(r.Width()) / ratio);
  SetRect(r);
}

// The qualified name reaches the free function; unqualified, the member of the same name would
// hide it.
Rect FreeShape::GetFrameRect(int n) const { return vorrel::GetFrameRect(m_style, GetRect(), n); }

Box* FreeShape::GetAnchorBox() const {
  DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // A detached shape has a negative index, which must not reach GetAt.
  return boxes && m_anchor.boxIndex >= 0 ? boxes->GetAt(m_anchor.boxIndex) : nullptr;
}

}  // namespace vorrel
