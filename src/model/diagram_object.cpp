/*
 * Provides what the kinds of diagram object share: selection state, fonts and colours, text
 * content and the common archive part. An object reaches its model through its owner list, so the
 * lookups here fall back to null, -1 or a default when it stands in no list. Colour updates go
 * through the model's selection and the owner list rather than straight into the object.
 */
#include "model/diagram_object.h"

#include "document/diagram_model.h"
#include "document/file_version.h"
#include "model/object_colors.h"
#include "model/object_format.h"
#include "model/object_list.h"
#include "model/selection.h"
#include "platform/archive.h"
#include "util/font_table.h"

namespace vorrel {

namespace {
// Documents up to this version keep the common part in the old format record.
constexpr int kLastVersionWithoutCommonPart = 6313;
constexpr int kPointGripHalf = 3;
}  // namespace

// The selection must drop its reference before the object is gone. This works only while the owner
// is still set, since the model is found through it.
DiagramObject::~DiagramObject() {
  if (DiagramModel* model = GetModel()) {
    if (Selection* selection = model->GetSelection()) selection->Forget(this);
  }
}

bool DiagramObject::Intersects(const DiagramObject* other) const {
  if (!other) return false;
  Rect overlap;
  return overlap.IntersectRect(GetRect(), other->GetRect());
}

// Compares the object's format with a copy whose stored colours are recomputed, and applies the
// difference if the styles differ. The existing selection is cleared even when nothing differs.
void DiagramObject::UpdateStoredColors() {
  DiagramModel* model = GetModel();
  ObjectList* list = GetOwnerList();
  if (!model || !list) return;
  ObjectFormat current;
  ObjectFormat changes;
  current.CopyFrom(this);
  changes.CopyFrom(this);
  current.RecomputeStoredColors();
  // Taken before Diff works on changes, while both still hold full formats.
  const bool differs = current.style != changes.style;
  Selection* selection = model->GetSelection();
  if (selection) selection->SelectObject(nullptr, 0);
  changes.Diff(current);
  // The change set is applied through the selection, to this object alone.
  if (!differs || !selection) return;
  selection->SelectObject(this, 0);
  list->ApplyFormatToSelected(changes);
}

// A hidden object cannot be selected; asking for it clears the flag.
void DiagramObject::SetSelected(int value) { m_selected = IsHidden() ? 0 : static_cast<quint8>(value != 0); }

// Null without an owner or when the owner is another kind of list.
ObjectList* DiagramObject::GetOwnerList() const { return dynamic_cast<ObjectList*>(GetOwner()); }

DiagramModel* DiagramObject::GetModel() const {
  const ObjectList* list = GetOwnerList();
  return list ? list->GetModel() : nullptr;
}

int DiagramObject::GetFileVersion() { return ::vorrel::GetFileVersion(); }

const LogFont* DiagramObject::GetFont(int index) const {
  DiagramModel* model = GetModel();
  return model ? model->GetFontTable().GetFont(index) : nullptr;
}

// Index -1 stands for the object's own text font. The default font is filled in first and remains
// when the table has no such font or there is no model.
LogFont DiagramObject::GetLogFont(int index) const {
  LogFont font;
  InitDefaultLogFont(font);
  if (index == -1) index = m_textFormat.fontIndex;
  if (const LogFont* own = GetFont(index)) font = *own;
  return font;
}

int DiagramObject::GetFontIndex(const LogFont& font) const {
  DiagramModel* model = GetModel();
  return model ? model->GetFontTable().FindOrAdd(font) : -1;
}

COLORREF DiagramObject::GetTextColor(int index) const {
  return GetLineDrawColor(index == -1 ? m_textFormat.colourIndex : index);
}

Rect DiagramObject::GetPointGripRect(int x, int y) {
  // The point 10, 20 gives the rectangle 7, 17, 13, 23.
  return {x - kPointGripHalf, y - kPointGripHalf, x + kPointGripHalf, y + kPointGripHalf};
}

void DiagramObject::SetTextContent(const TextContent& content) {
  SetText(content.text);
  m_richText.Assign(content.richText);
  m_textFormat.CopyFrom(content.format);
}

int DiagramObject::GetSelectionType() const {
  switch (m_kind) {
    case kBoxKind:
      return kBoxSelection;
    case kConnectorLineKind: {
      const DiagramModel* model = GetModel();
      // Both sorts of line share one kind, so the owning list decides; without a model the line
      // counts as a goto line.
      const bool connector = model && GetOwner() == model->GetObjectList(DiagramModel::kConnectorLineSlot);
      return connector ? kConnectorLineSelection : kGotoLineSelection;
    }
    case kFreeShapeKind:
      return kFreeShapeSelection;
    case kFreeLineKind:
      return kFreeLineSelection;
    case kDeploymentTableKind:
      return kDeploymentTableSelection;
    default:
      return kNoSelectionType;
  }
}

// ReadCommon takes the parts in this same order, so the two must change together.
void DiagramObject::WriteCommon(Archive& ar) const {
  ar.WriteUInt8(m_level);
  m_richText.Write(ar);
  m_fill.Write(ar);
  m_textFormat.Write(ar);
  m_style.Write(ar);
}

void DiagramObject::ReadCommon(Archive& ar) {
  // Nothing is consumed for versions up to 6313, and the members keep their present values.
  if (GetFileVersion() <= kLastVersionWithoutCommonPart) return;
  m_level = ar.ReadUInt8();
  m_richText.Read(ar);
  m_fill.Read(ar);
  m_textFormat.Read(ar);
  m_style.Read(ar);
}

}  // namespace vorrel
