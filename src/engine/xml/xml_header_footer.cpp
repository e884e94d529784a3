/*
 * Carries a page header or footer between the layout's HeaderFooter and the plain values of the
 * XML form. Reset sets up empty sections and their names, FillFrom copies from the layout, and
 * ApplyTo puts texts, font, colour and location back. Section order is the same throughout: row by
 * row, left to right.
 */
#include "engine/xml/xml_header_footer.h"

#include "engine/model/header_footer.h"
#include "engine/platform/geometry.h"
#include "engine/platform/string_table.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/util/rich_text_conversion.h"

namespace vorrel {

namespace {

constexpr int kSectionCount = HeaderFooter::kTextCount;
constexpr int kNormalWeight = 400;
constexpr int kPointsPerInch = 72;
constexpr int kScreenDpi = 96;

// The row and column words of the section names.
enum SectionWordId { kCentreId = 229, kUpperId = 230, kLowerId = 231, kLeftId = 232, kMiddleId = 233, kRightId = 234 };

TextRun RunWithText(const QString& text) {
  TextRun run;
  run.Reset();
  run.text = text;
  return run;
}

}  // namespace

void XmlHeaderFooter::Reset() {
  runs.Reset();
  for (int i = 0; i < kSectionCount; ++i) runs.Add(RunWithText(QString()));
  m_sectionNames.clear();
  const int rows[] = {kUpperId, kMiddleId, kLowerId};
  const int columns[] = {kLeftId, kCentreId, kRightId};
  // The index splits into row i / 3 and column i % 3: section 5 is row 1, column 2, the middle
  // word followed by the right word.
  for (int i = 0; i < kSectionCount; ++i)
    m_sectionNames.append(LoadResourceString(rows[i / 3]) + LoadResourceString(columns[i % 3]));
  fontName.clear();
  size = -1;
  colourValue = -1;
  colour.clear();
  underlined = italic = bold = location = -1;
}

QString XmlHeaderFooter::GetSectionText(int section) const {
  return section >= 0 && section < runs.GetSize() ? runs[section].text : QString();
}

bool XmlHeaderFooter::HasText() const {
  for (const TextRun& run : runs)
    if (!run.text.isEmpty()) return true;
  return false;
}

void XmlHeaderFooter::FillFrom(const HeaderFooter& source) {
  fontName = source.font.faceName;
  // Converts pixels at 96 per inch to points and turns the sign round: a height of -16 becomes a
  // size of 12.
  size = -MulDiv(source.font.height, kPointsPerInch, kScreenDpi);
  // Only a weight of exactly 400 counts as not bold, so 300 gives 1 just as 700 does.
  bold = source.font.weight == kNormalWeight ? 0 : 1;
  italic = source.font.italic;
  underlined = source.font.underline;
  colourValue = static_cast<qint32>(GetPaletteColor(source.textColour));
  colour = ColorToHexString(static_cast<quint32>(colourValue));
  location = source.location;
  runs.Reset();
  for (int i = 0; i < kSectionCount; ++i) runs.Add(RunWithText(source.GetText(i)));
}

void XmlHeaderFooter::ApplyTo(HeaderFooter& target) const {
  for (int i = 0; i < runs.GetSize(); ++i) target.SetText(i, runs[i].text);
  ImportedTextFormat format;
  format.fontName = fontName;
  format.size = size;
  format.underline = underlined;
  format.italic = italic;
  format.bold = bold;
  ApplyRunFormatToLogFont(format, target.font);
  // The colour text decides here; colourValue is not read, so changing that field alone has no
  // effect on the target.
  target.textColour = GetPaletteIndex(ColorFromHexString(colour));
  if (location != -1) target.location = location;
}

}  // namespace vorrel
