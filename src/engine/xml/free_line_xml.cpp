// A free line and its exchange record of the XML form. Unlike free shapes,
// free lines carry palette indexes, written as colour texts whose red part
// is the index.

#include "engine/xml/free_line_xml.h"

#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/util/color_functions.h"
#include "engine/xml/xml_free_box_record.h"

namespace vorrel {

namespace {

// A colour value holds red in its lowest byte, so index 12 becomes a colour with red 12 and no
// green or blue. The mask keeps the index within that byte.
QString IndexColourText(int index) { return ColorToHexString(static_cast<quint32>(index & 0xFF)); }

// The inverse of IndexColourText: green and blue are dropped, and the red byte is the index again.
int IndexOfColourText(const QString& text) { return static_cast<int>(ColorFromHexString(text) & 0xFF); }

template <typename Field>
void TakeGiven(qint32 value, Field& field) {
  // A value of -1 means that the record gives none, and the field then keeps what the line had.
  if (value != -1) field = static_cast<Field>(value);
}

}  // namespace

void FillXmlFreeLineRecord(const FreeLine& line, XmlFreeLineRecord& record, int index) {
  const LineAttributes& attributes = line.GetAttributes();
  const StyleAttributes& style = line.GetStyle();
  const FillInfo& fill = line.GetFill();
  const PointArray& points = line.GetPoints();
  // Starts from a fresh record, so nothing from an earlier use of the same object survives.
  record = XmlFreeLineRecord{};
  record.id = index + 1;
  record.type = attributes.GetKind();
  record.style = style.penStyle;
  record.weight = style.lineWidth;
  record.points.assign(points.begin(), points.end());
  record.arrowStart = attributes.Get(LineAttributes::Field::StartArrow);
  record.arrowEnd = attributes.Get(LineAttributes::Field::EndArrow);
  record.arrowSize = attributes.Get(LineAttributes::Field::ArrowSize);
  // The two colour texts also tell the reader which case applies. A gradient writes both fill
  // colours and leaves out the line colour; otherwise the first text is the line colour and the
  // second is marked as no colour.
  if (style.flags & StyleAttributes::kGradient) {
    record.colour1 = IndexColourText(fill.colour1);
    record.colour2 = IndexColourText(fill.colour2);
  } else {
    record.colour1 = IndexColourText(style.lineColor);
    record.colour2 = kXmlNoColour;
  }
  // The style's fill colour is the arrow colour of a free line, which is why it has a text of its
  // own beside the other two.
  record.arrowColour = IndexColourText(style.fillColor);
  record.FillFrom(fill);
}

// Works as a partial update: a value that the record marks as absent leaves the line's own, so a
// record can be applied to a line that already has its settings.
void ApplyXmlFreeLineRecord(FreeLine& line, const XmlFreeLineRecord& record) {
  LineAttributes& attributes = line.GetAttributes();
  StyleAttributes& style = line.GetStyle();
  FillInfo& fill = line.GetFill();
  // A given point list replaces the old one as a whole; an empty one means that the points stay.
  if (!record.points.empty()) line.SetPoints(PointArray(record.points.begin(), record.points.end()));
  const bool first = !IsAbsentXmlColour(record.colour1);
  const bool second = !IsAbsentXmlColour(record.colour2);
  // One colour sets the line colour, and two set the gradient pair. A second colour without a
  // first matches neither branch and is ignored.
  if (first && !second) {
    style.lineColor = static_cast<quint8>(IndexOfColourText(record.colour1));
  } else if (first && second) {
    style.flags |= StyleAttributes::kGradient;
    fill.colour1 = static_cast<quint8>(IndexOfColourText(record.colour1));
    fill.colour2 = static_cast<quint8>(IndexOfColourText(record.colour2));
    style.SetRgb(StyleAttributes::kFillColor1Rgb, ColorFromHexString(record.colour1));
    style.SetRgb(StyleAttributes::kFillColor2Rgb, ColorFromHexString(record.colour2));
  }
  record.ApplyTo(fill);
  if (record.type != -1) attributes.Set(LineAttributes::Field::Kind, record.type);
  TakeGiven(record.style, style.penStyle);
  TakeGiven(record.weight, style.lineWidth);
  if (record.arrowStart != -1) attributes.Set(LineAttributes::Field::StartArrow, record.arrowStart);
  if (record.arrowEnd != -1) attributes.Set(LineAttributes::Field::EndArrow, record.arrowEnd);
  if (record.arrowSize != -1) attributes.Set(LineAttributes::Field::ArrowSize, record.arrowSize);
  if (!IsAbsentXmlColour(record.arrowColour))
    style.fillColor = static_cast<quint8>(IndexOfColourText(record.arrowColour));
}

void AddFreeLinesFromXml(FreeLineList& list, const std::vector<XmlFreeLineRecord*>& records) {
  for (const XmlFreeLineRecord* record : records) {
    // The line joins the list before its values are set. A null record adds no line, and the id in
    // the record is not used here.
    if (record) ApplyXmlFreeLineRecord(*list.AddLine(new FreeLine), *record);
  }
}

}  // namespace vorrel
