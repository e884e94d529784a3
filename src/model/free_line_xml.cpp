// A free line and its exchange record of the XML form. Unlike free shapes,
// free lines carry palette indexes, written as colour texts whose red part
// is the index.

#include "model/free_line.h"

#include "util/color_functions.h"
#include "xml/xml_free_box_record.h"
#include "xml/xml_free_line_record.h"

namespace vorrel {

namespace {

// Only the low byte is kept, so index 40 stays 40 while 300 would come back as 44.
QString IndexColourText(int index) { return ColorToHexString(static_cast<quint32>(index & 0xFF)); }

// The green and blue parts are ignored, so a full colour yields just its red part as an index.
int IndexOfColourText(const QString& text) { return static_cast<int>(ColorFromHexString(text) & 0xFF); }

// In the record -1 means not given, and the field then keeps its value.
template <typename Field>
void TakeGiven(qint32 value, Field& field) {
  if (value != -1) field = static_cast<Field>(value);
}

}  // namespace

void FreeLine::ToXmlRecord(XmlFreeLineRecord& record, int index) const {
  // Starting from a fresh record keeps values of an earlier use from leaking into this one.
  record = XmlFreeLineRecord{};
  // Ids count from 1: the line at index 0 gets id 1.
  record.id = index + 1;
  record.type = m_attributes.GetKind();
  record.style = m_style.penStyle;
  record.weight = m_style.lineWidth;
  record.points.assign(m_points.begin(), m_points.end());
  record.arrowStart = m_attributes.Get(LineAttributes::Field::StartArrow);
  record.arrowEnd = m_attributes.Get(LineAttributes::Field::EndArrow);
  record.arrowSize = m_attributes.Get(LineAttributes::Field::ArrowSize);
  // The number of colours tells the reader which case it was: two for a gradient, one for a plain
  // line colour, with the second marked absent.
  if (m_style.flags & StyleAttributes::kGradient) {
    record.colour1 = IndexColourText(m_fill.colour1);
    record.colour2 = IndexColourText(m_fill.colour2);
  } else {
    record.colour1 = IndexColourText(m_style.lineColor);
    record.colour2 = kXmlNoColour;
  }
  // The arrow colour lives in the style's fill colour, and FromXmlRecord puts it back there.
  record.arrowColour = IndexColourText(m_style.fillColor);
  record.FillFrom(m_fill);
}

// Changes only what the record gives, so the line's existing values serve as defaults. An empty
// point list leaves the points alone.
void FreeLine::FromXmlRecord(const XmlFreeLineRecord& record) {
  if (!record.points.empty()) SetPoints(PointArray(record.points.begin(), record.points.end()));
  const bool first = !IsAbsentXmlColour(record.colour1);
  const bool second = !IsAbsentXmlColour(record.colour2);
  // A single colour sets the line colour but does not clear a gradient flag already set. A second
  // colour without a first is ignored.
  if (first && !second) {
    m_style.lineColor = static_cast<quint8>(IndexOfColourText(record.colour1));
  } else if (first && second) {
    m_style.flags |= StyleAttributes::kGradient;
    m_fill.colour1 = static_cast<quint8>(IndexOfColourText(record.colour1));
    m_fill.colour2 = static_cast<quint8>(IndexOfColourText(record.colour2));
    // The full colours are stored beside the indexes, which hold only the red parts.
    m_style.SetRgb(StyleAttributes::kFillColor1Rgb, ColorFromHexString(record.colour1));
    m_style.SetRgb(StyleAttributes::kFillColor2Rgb, ColorFromHexString(record.colour2));
  }
  record.ApplyTo(m_fill);
  if (record.type != -1) m_attributes.Set(LineAttributes::Field::Kind, record.type);
  TakeGiven(record.style, m_style.penStyle);
  TakeGiven(record.weight, m_style.lineWidth);
  if (record.arrowStart != -1) m_attributes.Set(LineAttributes::Field::StartArrow, record.arrowStart);
  if (record.arrowEnd != -1) m_attributes.Set(LineAttributes::Field::EndArrow, record.arrowEnd);
  if (record.arrowSize != -1) m_attributes.Set(LineAttributes::Field::ArrowSize, record.arrowSize);
  if (!IsAbsentXmlColour(record.arrowColour))
    m_style.fillColor = static_cast<quint8>(IndexOfColourText(record.arrowColour));
}

}  // namespace vorrel
