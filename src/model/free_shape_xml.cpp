// A free shape and its exchange record of the XML form. Free shapes carry
// real colours; a fill colour outside the palette keeps its own RGB.

#include "model/free_shape.h"

#include "model/object_list.h"
#include "util/color_functions.h"
#include "util/palette.h"
#include "util/rich_text_conversion.h"
#include "xml/xml_free_box_record.h"
#include "xml/xml_run_font.h"

namespace vorrel {

namespace {

QString PaletteColourText(int index) { return ColorToHexString(GetPaletteColor(index)); }

}  // namespace

// Fills the whole record from this shape; FromXmlPen, FromXmlFill and FromXmlText take parts of
// such a record back in. The reset on entry keeps values of an earlier use from surviving in
// fields not set here.
void FreeShape::ToXmlRecord(XmlFreeBoxRecord& record) {
  record = XmlFreeBoxRecord{};
  ObjectList* owner = GetOwnerList();
  const int position = owner ? owner->IndexOf(this) : 0;
  // Ids count from 1, so the shape at index 4 goes out as 5. A shape without an owner list gets 1.
  record.id = record.secondId = position + 1;
  record.glueBox = m_anchor.boxIndex;
  record.glueOffsetX = m_anchor.offset.x;
  record.glueOffsetY = m_anchor.offset.y;
  record.centreX = GetCenter().x;
  record.centreY = GetCenter().y;
  record.halfWidth = GetHalfSize().cx;
  record.halfHeight = GetHalfSize().cy;
  record.shape = GetShapeTypeCode();
  record.border.style = m_style.penStyle;
  record.border.weight = m_style.lineWidth;
  record.border.colour = PaletteColourText(m_style.lineColor);
  // The flag decides what the two colours mean: with it both come from the fill, without it
  // colour1 is the style's fill colour and colour2 is marked as none.
  if (m_style.flags & StyleAttributes::kGradient) {
    record.colour1 = PaletteColourText(m_fill.colour1);
    record.colour2 = PaletteColourText(m_fill.colour2);
  } else {
    // Black in the palette also stands for a colour the palette lacks, so here the style's own RGB
    // is written; writing the palette entry would turn such a colour into plain black.
    record.colour1 = m_style.fillColor == kPaletteBlack ? ColorToHexString(m_style.GetRgb(StyleAttributes::kFillRgb))
                                                        : PaletteColourText(m_style.fillColor);
    record.colour2 = kXmlNoColour;
  }
  record.FillFrom(m_fill);
  record.text.SetText(m_text);
  // Without rich text the whole plain text goes out as one run with default formatting.
  if (m_richText.IsEmpty()) {
    TextRun run;
    run.text = m_text;
    record.text.Add(run);
  } else {
    RtfToTextRuns(record.text, m_richText, 0);
  }
}

void FreeShape::FromXmlPen(const XmlFreeBoxRecord& record) {
  // A value of -1 means the record does not give the field, and the shape keeps what it has. The
  // test has to come before the cast, which would turn -1 into 255.
  if (record.border.style != -1) m_style.penStyle = static_cast<quint8>(record.border.style);
  if (record.border.weight != -1) m_style.lineWidth = static_cast<quint8>(record.border.weight);
  if (!IsAbsentXmlColour(record.border.colour))
    m_style.lineColor = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.border.colour)));
}

// Which colours are present selects the kind of fill: colour1 alone makes a plain fill, both make
// a gradient. With colour1 absent, the style and the fill colours are left alone here.
void FreeShape::FromXmlFill(const XmlFreeBoxRecord& record) {
  const bool first = !IsAbsentXmlColour(record.colour1);
  const bool second = !IsAbsentXmlColour(record.colour2);
  if (first && !second) {
    const COLORREF colour = ColorFromHexString(record.colour1);
    const int index = GetPaletteIndex(colour);
    m_style.flags &= static_cast<quint8>(~StyleAttributes::kGradient);
    m_style.fillColor = static_cast<quint8>(index);
    // Black and colours outside the palette are kept as the style's own.
    if (index == kPaletteBlack) m_style.SetRgb(StyleAttributes::kFillRgb, colour);
  } else if (first && second) {
    m_style.flags |= StyleAttributes::kGradient;
    m_fill.colour1 = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.colour1)));
    m_fill.colour2 = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(record.colour2)));
  }
  record.ApplyTo(m_fill);
}

void FreeShape::FromXmlText(const XmlFreeBoxRecord& record) {
  // A text without formatting stays plain text, as it went out.
  if (record.text.IsEmpty() || !XmlRunsCarryFormat(record.text)) return;
  TextRunArray runs = record.text;
  // The conversion works on a copy of the runs, so the caller's record stays as it was.
  TextRunsToRtf(runs, m_richText, this);
  m_subObjects.RemoveAll();
}

}  // namespace vorrel
