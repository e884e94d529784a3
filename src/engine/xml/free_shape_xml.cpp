// A free shape and its exchange record of the XML form. Free shapes carry
// real colours; a fill colour outside the palette keeps its own RGB.

#include "engine/xml/free_shape_xml.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/object_list.h"
#include "engine/model/object_rich_text.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/util/xml_run_font.h"

namespace vorrel {

namespace {

// Writes the real colour behind a palette index, so the text does not depend on the palette's
// numbering.
QString FreeShapePaletteColourText(int index) { return ColorToHexString(GetPaletteColor(index)); }

// Glue to a box beyond the layer's boxes leaves a shape free.
int FreeShapeXmlBoxCount(const DiagramModel* model) {
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // Zero without a model or a box list, which makes every glue index fail the range test in
  // AddFreeShapesFromXml.
  return boxes ? static_cast<int>(boxes->GetIndexArray().size()) : 0;
}

}  // namespace

// The shape's style decides which colours go out, and the text is written both plain and as runs.
// A shape without an owner list counts as position 0 and so gets id 1.
void FillXmlFreeBoxRecord(FreeShape& shape, XmlFreeBoxRecord& record) {
  record = XmlFreeBoxRecord{};
  ObjectList* owner = shape.GetOwnerList();
  const int position = owner ? owner->IndexOf(&shape) : 0;
  const AnchorInfo anchor = shape.GetAnchor();
  const StyleAttributes& style = shape.GetStyle();
  const FillInfo& fill = shape.GetFill();
  record.id = record.secondId = position + 1;
  record.glueBox = anchor.boxIndex;
  record.glueOffsetX = anchor.offset.x;
  record.glueOffsetY = anchor.offset.y;
  record.centreX = shape.GetCenter().x;
  record.centreY = shape.GetCenter().y;
  record.halfWidth = shape.GetHalfSize().cx;
  record.halfHeight = shape.GetHalfSize().cy;
  record.shape = shape.GetShapeTypeCode();
  record.border.style = style.penStyle;
  record.border.weight = style.lineWidth;
  record.border.colour = FreeShapePaletteColourText(style.lineColor);
  if (style.flags & StyleAttributes::kGradient) {
    record.colour1 = FreeShapePaletteColourText(fill.colour1);
    record.colour2 = FreeShapePaletteColourText(fill.colour2);
  } else {
    // The black index stands both for black and for a fill colour outside the palette. The real
    // colour is then in the style's own RGB, which is written instead of the palette's black;
    // without this test such a fill would go out as black.
    record.colour1 = style.fillColor == kPaletteBlack ? ColorToHexString(style.GetRgb(StyleAttributes::kFillRgb))
                                                      : FreeShapePaletteColourText(style.fillColor);
    // The missing second colour is what makes ApplyXmlFreeBoxFill read the fill as a plain one.
    record.colour2 = kXmlNoColour;
  }
  record.FillFrom(fill);
  const QString text = shape.GetText();
  record.text.SetText(text);
  const MemoryBlock& richText = *shape.GetRichText();
  // Without rich text the plain text still goes out as one run, so the runs hold the text in
  // either case.
  if (richText.IsEmpty()) {
    TextRun run;
    run.text = text;
    record.text.Add(run);
  } else {
    RtfToTextRuns(record.text, richText, 0);
  }
}

// Each of the three pen values is taken on its own. The border colour is kept as a palette index
// alone, with no RGB beside it as the fill has.
void ApplyXmlFreeBoxPen(FreeShape& shape, const XmlFreeBoxRecord& record) {
  StyleAttributes& style = shape.GetStyle();
  if (record.border.style != -1) style.penStyle = static_cast<quint8>(record.border.style);
  if (record.border.weight != -1) style.lineWidth = static_cast<quint8>(record.border.weight);
  if (!IsAbsentXmlColour(record.border.colour))
    style.lineColor = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.border.colour)));
}

// One colour makes a plain fill and two make a gradient. With no first colour, the flag and the
// colours stay as they are, but the record's other fill values are still applied.
void ApplyXmlFreeBoxFill(FreeShape& shape, const XmlFreeBoxRecord& record) {
  StyleAttributes& style = shape.GetStyle();
  FillInfo& fill = shape.GetFill();
  const bool first = !IsAbsentXmlColour(record.colour1);
  const bool second = !IsAbsentXmlColour(record.colour2);
  if (first && !second) {
    const COLORREF colour = ColorFromHexString(record.colour1);
    const int index = GetPaletteIndex(colour);
    // Clears the gradient bit alone, so that a shape that had a gradient shows the single colour;
    // the other flags stay.
    style.flags &= static_cast<quint8>(~StyleAttributes::kGradient);
    style.fillColor = static_cast<quint8>(index);
    // Black and colours outside the palette are kept as the style's own.
    if (index == kPaletteBlack) style.SetRgb(StyleAttributes::kFillRgb, colour);
  } else if (first && second) {
    style.flags |= StyleAttributes::kGradient;
    fill.colour1 = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.colour1)));
    fill.colour2 = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.colour2)));
  }
  record.ApplyTo(fill);
}

// Adds formatted text to a shape that already has its plain text, which AddFreeShapesFromXml sets
// first. On the early return the rich text and the sub-objects stay untouched.
void ApplyXmlFreeBoxText(FreeShape& shape, const XmlFreeBoxRecord& record) {
  // A text without formatting stays plain text, as it went out.
  if (record.text.IsEmpty() || !XmlRunsCarryFormat(record.text)) return;
  // The record is const, so the conversion works on a copy of its runs.
  TextRunArray runs = record.text;
  TextRunsToRtf(runs, *shape.GetRichText(), &shape);
  shape.GetSubObjects().RemoveAll();
}

void AddFreeShapesFromXml(FreeShapeList& list, const std::vector<XmlFreeBoxRecord*>& records) {
  // Counted once, since the loop adds shapes and no boxes. With 5 boxes, glue to index 4 holds,
  // while index 5 leaves the shape free.
  const int boxCount = FreeShapeXmlBoxCount(list.GetModel());
  // A value the record does not give, or a size below 0, leaves the new
  // shape's own.
  const auto given = [](qint32 value) { return value != XmlFreeBoxRecord::kNotGiven; };
  for (const XmlFreeBoxRecord* record : records) {
    if (!record) continue;
    auto* shape = new FreeShape;
    shape->SetText(record->text.GetText());
    // Glue to a box the layer does not have leaves the shape free.
    if (record->glueBox >= 0 && record->glueBox < boxCount)
      shape->SetAnchor(record->glueBox, record->glueOffsetX, record->glueOffsetY, 0);
    else
      shape->SetAnchor(AnchorInfo::kDetached, 0, 0, 0);
    list.AddShape(shape);
    // A code outside the known shape types is skipped, and the shape keeps the type it was made
    // with.
    if (record->shape >= 0 && record->shape <= static_cast<int>(FreeShapeType::DescriptionLabel))
      shape->SetShapeTypeCode(record->shape);
    // Read only after the shape has joined the list and has its type, so a value missing from the
    // record falls back on what those steps left.
    const Point centre = shape->GetCenter();
    const Size half = shape->GetHalfSize();
    // Each coordinate falls back by itself: a record with centreX 200 and no centreY moves the
    // shape to x 200 and keeps its y.
    shape->SetCenter(
        {given(record->centreX) ? record->centreX : centre.x, given(record->centreY) ? record->centreY : centre.y});
    // A half size of 0 is accepted, while -20 keeps the shape's own; width and height are decided
    // separately.
    shape->SetHalfSize({given(record->halfWidth) && record->halfWidth >= 0 ? record->halfWidth : half.cx,
                        given(record->halfHeight) && record->halfHeight >= 0 ? record->halfHeight : half.cy});
    ApplyXmlFreeBoxFill(*shape, *record);
    ApplyXmlFreeBoxPen(*shape, *record);
    ApplyXmlFreeBoxText(*shape, *record);
  }
}

}  // namespace vorrel
