#pragma once

// The unpacked 18-byte format record of documents before the packed box
// format, of the previous-version readers and of old free shapes. It is
// turned into a BoxFormat, a style record and a text style.

#include "engine/model/packed_field.h"

#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;

class BoxFormatValues : public PackedRecord<18> {
 public:
  struct Field {
    static constexpr PackedField ShapeCode{0, 0, 16};
    static constexpr PackedField FillColor{2, 0, 8};
    static constexpr PackedField LineColor{3, 0, 8};
    static constexpr PackedField ShadowColor{4, 0, 8};
    static constexpr PackedField FontIndex{5, 0, 8};
    static constexpr PackedField TextColor{6, 0, 8};
    static constexpr PackedField FormatByte{7, 0, 8};
    static constexpr PackedField BoxType{8, 0, 8};
    static constexpr PackedField Orientation{9, 0, 8};
    static constexpr PackedField LineWidth{10, 0, 4};
    static constexpr PackedField PenStyle{10, 4, 4};
    static constexpr PackedField Shadow{10, 8, 1};
    static constexpr PackedField StackedFrames{10, 9, 1};
    static constexpr PackedField FrameSides{10, 10, 4};
    static constexpr PackedField Visible{10, 14, 1};
    static constexpr PackedField ShapeNumber{12, 0, 6};
    static constexpr PackedField FillPattern{12, 6, 5};
    static constexpr PackedField Assistant{12, 11, 1};
    static constexpr PackedField NoLines{12, 12, 1};
    static constexpr PackedField Branch{12, 13, 1};
    static constexpr PackedField FirstBranch{12, 14, 1};
    static constexpr PackedField OptimizeSpace{12, 15, 1};
    static constexpr PackedField FrameDepth{14, 0, 4};
    static constexpr PackedField ExpandState{14, 4, 2};
    static constexpr PackedField HorizontalAlignment{14, 6, 2};
    static constexpr PackedField VerticalAlignment{14, 8, 2};
    static constexpr PackedField LinkLabel{14, 10, 1};
    static constexpr PackedField LinkTo{14, 11, 1};
    static constexpr PackedField AssistantStyle{14, 12, 4};
    static constexpr PackedField DescriptionSide{16, 0, 2};
    static constexpr PackedField TextMargin{16, 2, 4};
    static constexpr PackedField Hidden{16, 6, 1};
    static constexpr PackedField Gradient{16, 7, 1};
  };

  BoxFormatValues() { SetDefaults(); }

  void SetDefaults();

  // The raw words and bytes, as the style and text-style conversions and
  // the reader of the oldest form address them.
  int GetWord(int offset) const { return Get({offset, 0, 16}); }
  void SetWord(int offset, int value) { Set({offset, 0, 16}, value); }
  int GetByte(int offset) const { return GetBytes()[static_cast<std::size_t>(offset)]; }

  void Write(Archive& ar) const;
  // The 18 raw bytes; a frame depth of 0 is read as 1.
  void Read(Archive& ar);
  // The 17-byte packed format of previous-version documents: shape numbers
  // and box types are mapped, the three packed words spread into this
  // record's fields, and the fields the old form lacks keep their defaults.
  void ReadLegacy(Archive& ar);

  friend bool operator==(const BoxFormatValues&, const BoxFormatValues&) = default;
};

}  // namespace vorrel
