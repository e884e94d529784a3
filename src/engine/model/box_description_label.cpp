// The label in which a box shows its description: a free shape anchored to
// the box, on its left or right, that stays beside it after rebuilds.

#include "engine/model/box_description_label.h"

#include "engine/model/box.h"
#include "engine/model/layer_free_objects.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/style_drawing.h"
#include "engine/script/script_language.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr int kNoSide = 0;
constexpr int kLeftSide = 1;

// Moves r vertically by the label's vertical text alignment: centred on the
// box, level with its bottom, or left where it is.
void AlignVertically(Rect& r, const Rect& box, int alignment) {
  // Any other alignment leaves r at the height the caller gave it.
  if (alignment == kAlignMiddle)
    r.OffsetRect(0, box.CenterPoint().y - r.CenterPoint().y);
  else if (alignment == kAlignBottom)
    r.OffsetRect(0, box.bottom - r.bottom);
}

FreeShape* MakeLabel(FreeShapeList& shapes, const Rect& r, const QString& description) {
  FreeShape* label = shapes.AddShape(new FreeShape(r));
  label->SetText(description);
  label->SetRect(r);
  label->SetShapeType(FreeShapeType::DescriptionLabel);
  // The new shape gets a plain look here: no fill pattern, no frame depth and a thin black line.
  // The mask clears the depth bits alone and keeps the other bits of that byte.
  label->GetBoxFormat()->Set(BoxFormat::Field::FormatByte, 0);
  StyleAttributes& style = label->GetStyle();
  style.fillPattern = 0;
  style.frameDepth &= static_cast<quint8>(~kFrameDepthMask);
  style.shadowColor = kPaletteBlack;
  style.penStyle = 0;
  style.lineWidth = 1;
  style.lineColor = kPaletteBlack;
  return label;
}

}  // namespace

int GetDescriptionSide(const Box& box) { return box.GetFormat().Get(BoxFormat::Field::DescriptionSide); }

// Removes, makes or moves the label for the new side and then stores that side in the box format.
// Unlike RefreshDescriptionLabel, it puts the label right beside the box wherever it stood before.
void ShowDescriptionLabel(Box& box, int side) {
  const QString& description = box.GetDescription();
  const int current = GetDescriptionSide(box);
  if (description.isEmpty() || current == side) return;
  DiagramModel* model = box.GetModel();
  if (FreeShapeList* shapes = GetFreeShapes(model)) {
    // The label and the stored format are both looked up by the box's position, so the index must
    // be current before the position is read.
    model->GetBoxList()->RebuildIndex(0);
    const int position = box.GetPosition();
    const Rect r = box.GetRect();
    const MemoryBlock* format = FindFormattedText(model, kKeywordDescription, position);
    // A box without a side has no label to look for, so one is made below.
    FreeShape* label = current == kNoSide ? nullptr : shapes->FindDescriptionLabel(position);
    if (side == kNoSide) {
      delete label;
    } else {
      // A label deleted by hand is made again.
      if (!label) {
        label = MakeLabel(*shapes, r, description);
        if (format) *label->GetRichText() = *format;
        label->UpdateTextLayout();
      }
      // The label is detached while its text and place change, and attached again at the end with
      // the box's current position and centre.
      label->Detach();
      label->SetText(description);
      if (format) *label->GetRichText() = *format;
      Rect lr = label->GetRect();
      lr.OffsetRect(r.left - lr.left, r.top - lr.top);
      const int gap = model->GetSpacing().cx;
      // The label now lies on the box's top left corner and moves sideways from there. With a box
      // from 100 to 180, a gap of 20 and a label 50 wide, the left side gives 30 to 80 and the
      // right side 200 to 250.
      lr.OffsetRect(side == kLeftSide ? -(lr.Width() + gap) : r.Width() + gap, 0);
      AlignVertically(lr, r, label->GetTextFormat()->verticalAlignment);
      label->SetRect(lr);
      label->AttachTo(position, box.GetCenter().x, box.GetCenter().y);
    }
  }
  // The side is stored even when the model has no free shapes. It is kept to two bits.
  box.GetFormat().Set(BoxFormat::Field::DescriptionSide, side & 3);
}

void RefreshDescriptionLabel(Box& box) {
  DiagramModel* model = box.GetModel();
  FreeShapeList* shapes = GetFreeShapes(model);
  if (!shapes || GetDescriptionSide(box) == kNoSide || box.GetDescription().isEmpty()) return;
  // Rebuilding the diagram may have renumbered the boxes, and the lookups below go by position.
  model->GetBoxList()->RebuildIndex(0);
  RefreshDescriptionLabel(box, shapes->FindDescriptionLabel(box.GetPosition()),
                          FindFormattedText(model, kKeywordDescription, box.GetPosition()));
}

void RefreshDescriptionLabel(Box& box, FreeShape* label, const MemoryBlock* format) {
  const int side = GetDescriptionSide(box);
  const DiagramModel* model = box.GetModel();
  // Callers may pass a label that was not found; a null format is allowed and leaves the label's
  // rich text as it is.
  if (!label || !model || side == kNoSide || box.GetDescription().isEmpty()) return;
  const Rect r = box.GetRect();
  label->Detach();
  // The same text in the same form keeps its laid-out runs, so that the
  // labels of a rebuilt diagram are not laid out again.
  if (format && *label->GetRichText() != *format) {
    *label->GetRichText() = *format;
    // Emptying the text makes the comparison below differ, because the description is not empty
    // here. SetText then runs even when only the format has changed.
    label->SetText(QString());
  }
  if (label->GetText() != box.GetDescription()) label->SetText(box.GetDescription());
  Rect lr = label->GetRect();
  const int gap = model->GetSpacing().cx;
  const int leftLimit = r.left - gap;
  const int rightLimit = r.right + gap;
  // Only a label that reaches into the gap is moved. With the box's left edge at 100 and a gap of
  // 20 the limit is 80: a label ending at 90 moves 10 to the left, one ending at 60 stays.
  if (side == kLeftSide) {
    if (lr.right > leftLimit) lr.OffsetRect(leftLimit - lr.right, 0);
  } else if (lr.left < rightLimit) {
    lr.OffsetRect(rightLimit - lr.left, 0);
  }
  AlignVertically(lr, r, label->GetTextFormat()->verticalAlignment);
  label->SetRect(lr);
  label->AttachTo(box.GetPosition(), box.GetCenter().x, box.GetCenter().y);
}

}  // namespace vorrel
