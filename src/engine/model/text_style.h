#pragma once

// The text format of a diagram object (font position in the layer's font
// table, colour, alignments, margin, per-line alignment) and its unpacked
// form in attribute snapshots, where 32000 leaves a value unchanged.

#include <QtGlobal>

#include <vector>

namespace vorrel {

class Archive;
class BoxFormatValues;
class LegacyLineAttributes;
struct LogFont;

// Horizontal alignment codes, per line and by default.
enum TextAlignment { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum VerticalAlignment { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

struct TextStyle {
  std::vector<quint8> lines;  // alignment of each line of the text
  qint32 fontIndex = 0;
  quint8 colourIndex = 40;
  quint8 alignment = kAlignCentre;
  quint8 verticalAlignment = kAlignMiddle;
  quint8 margin = 4;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;

  void Set(qint32 font, quint8 colour, quint8 align) {
    fontIndex = font;
    colourIndex = colour;
    alignment = align;
  }
  // The alignment of a line; the default for -1 or a line without a byte.
  int GetLineValue(int line) const;
  void RemoveAllLines() { lines.clear(); }
  void SetLines(const std::vector<quint8>& other) { lines = other; }
  void CopyFrom(const TextStyle& other);
  bool LinesEqual(const TextStyle& other) const { return lines == other.lines; }
  // Takes the text fields of the format record of the previous major
  // version; the per-line bytes keep their values.
  void SetFromPackedAttributes(const BoxFormatValues& legacy);
  // The font, colour and alignment of a previous-version line record; the
  // vertical alignment, margin and per-line bytes keep their values.
  void SetFromPackedAttributes(const LegacyLineAttributes& legacy);

  // int32 font index, colour, alignment, vertical alignment and margin bytes,
  // int32 count, then that many line bytes.
  void Write(Archive& ar) const;
  void Read(Archive& ar);
};

struct TextStyleMix {
  static constexpr qint32 kUnchanged = 32000;

  qint32 fontIndex = 0;
  qint32 colourIndex = 0;
  qint32 alignment = 0;
  qint32 verticalAlignment = 0;
  qint32 margin = 0;

  friend bool operator==(const TextStyleMix&, const TextStyleMix&) = default;

  void FromTextStyle(const TextStyle& style);
  // Writes every value that is not 32000 into style. True when the text
  // needs a new layout (anything but the colour was written).
  bool ApplyTo(TextStyle& style) const;
  // Equal colour, alignments and margin become 32000, differing ones take
  // the other's value; the font index stays. The font takes the other's font
  // when the two differ. True when anything differed.
  bool Diff(const TextStyleMix& other, LogFont& font, const LogFont& otherFont);
};

}  // namespace vorrel
