/*
 * Resolves, converts and stores the text format of an object, and carries partial changes to it.
 * TextStyle holds full values, with optional alignments per line. TextStyleMix holds the same
 * values wider, so that kUnchanged can mark those to leave alone: FromTextStyle fills it, Diff
 * reduces it to what differs and ApplyTo writes the rest into a style.
 */
#include "engine/model/text_style.h"

#include "engine/model/box_format_values.h"
#include "engine/model/line_attributes.h"
#include "engine/platform/archive.h"
#include "engine/platform/log_font.h"

namespace vorrel {

int TextStyle::GetLineValue(int line) const {
  if (line < 0 || line >= static_cast<int>(lines.size())) return alignment;
  return lines[static_cast<std::size_t>(line)];
}

void TextStyle::CopyFrom(const TextStyle& other) {
  SetLines(other.lines);
  verticalAlignment = other.verticalAlignment;
  margin = other.margin;
  fontIndex = other.fontIndex;
  colourIndex = other.colourIndex;
  alignment = other.alignment;
}

void TextStyle::SetFromPackedAttributes(const BoxFormatValues& legacy) {
  using F = BoxFormatValues::Field;
  fontIndex = legacy.Get(F::FontIndex);
  colourIndex = static_cast<quint8>(legacy.Get(F::TextColor));
  alignment = static_cast<quint8>(legacy.Get(F::HorizontalAlignment));
  verticalAlignment = static_cast<quint8>(legacy.Get(F::VerticalAlignment));
  margin = static_cast<quint8>(legacy.Get(F::TextMargin));
}

// Sets only the font, colour and alignment; the vertical alignment, margin and line values keep
// what they had.
void TextStyle::SetFromPackedAttributes(const LegacyLineAttributes& legacy) {
  using F = LegacyLineAttributes::Field;
  fontIndex = legacy.Get(F::TextFont);
  colourIndex = static_cast<quint8>(legacy.Get(F::TextColor));
  alignment = static_cast<quint8>(legacy.Get(F::TextByte));
}

void TextStyle::Write(Archive& ar) const {
  ar.WriteInt32(fontIndex);
  ar.WriteUInt8(colourIndex);
  ar.WriteUInt8(alignment);
  ar.WriteUInt8(verticalAlignment);
  ar.WriteUInt8(margin);
  ar.WriteInt32(static_cast<qint32>(lines.size()));
  if (!lines.empty()) ar.WriteRaw(lines.data(), static_cast<qint64>(lines.size()));
}

// Fields come in the order Write puts them. They go into a local first, so that a read that throws
// leaves this style as it was. The count is checked before it sizes the array, and a count of 0 or
// less gives no line values.
void TextStyle::Read(Archive& ar) {
  TextStyle read;
  read.fontIndex = ar.ReadInt32();
  read.colourIndex = ar.ReadUInt8();
  read.alignment = ar.ReadUInt8();
  read.verticalAlignment = ar.ReadUInt8();
  read.margin = ar.ReadUInt8();
  const qint32 n = ar.ReadInt32();
  if (n > 0) {
    ar.CheckCount(n, 1);
    read.lines.resize(static_cast<std::size_t>(n));
    ar.ReadRaw(read.lines.data(), n);
  }
  *this = std::move(read);
}

void TextStyleMix::FromTextStyle(const TextStyle& style) {
  fontIndex = style.fontIndex;
  colourIndex = style.colourIndex;
  alignment = style.alignment;
  verticalAlignment = style.verticalAlignment;
  margin = style.margin;
}

bool TextStyleMix::ApplyTo(TextStyle& style) const {
  bool layoutChanged = false;
  if (fontIndex != kUnchanged) {
    style.fontIndex = fontIndex;
    layoutChanged = true;
  }
  // A colour moves no text, so it does not ask for a new layout.
  if (colourIndex != kUnchanged) style.colourIndex = static_cast<quint8>(colourIndex);
  if (alignment != kUnchanged) {
    style.alignment = static_cast<quint8>(alignment);
    layoutChanged = true;
  }
  if (verticalAlignment != kUnchanged) {
    style.verticalAlignment = static_cast<quint8>(verticalAlignment);
    layoutChanged = true;
  }
  if (margin != kUnchanged) {
    style.margin = static_cast<quint8>(margin);
    layoutChanged = true;
  }
  return layoutChanged;
}

// Leaves the other's value where the two differ and kUnchanged where they agree: margin 4 against
// 6 becomes 6, against 4 kUnchanged. Fonts are compared by their description, and fontIndex is not
// touched.
bool TextStyleMix::Diff(const TextStyleMix& other, LogFont& font, const LogFont& otherFont) {
  bool differed = false;
  auto diffValue = [&differed](qint32& mine, qint32 theirs) {
    if (mine == theirs) {
      mine = kUnchanged;
    } else {
      mine = theirs;
      differed = true;
    }
  };
  diffValue(colourIndex, other.colourIndex);
  diffValue(alignment, other.alignment);
  diffValue(verticalAlignment, other.verticalAlignment);
  diffValue(margin, other.margin);
  if (!(font == otherFont)) {
    font = otherFont;
    differed = true;
  }
  return differed;
}

}  // namespace vorrel
