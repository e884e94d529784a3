#pragma once

// The structural and shape settings of a box (and of a free shape, which
// uses the same layout), packed into 10 bytes and stored raw.

#include "engine/model/packed_field.h"
#include "engine/script/box_type.h"

#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;
class BoxFormatValues;

// The box part of an attribute snapshot: shape code, format byte,
// optimize-space bit and grow-to-text bit.
enum BoxFormatPartValue : int {
  kBoxPartShapeCode,
  kBoxPartFormatByte,
  kBoxPartOptimizeSpace,
  kBoxPartGrowToText,
  kBoxPartCount
};
using BoxFormatPart = std::array<qint32, kBoxPartCount>;

class BoxFormat : public PackedRecord<10> {
 public:
  // Every field of the record that has a meaning, with its place.
  struct Field {
    static constexpr PackedField ShapeCode{0, 0, 16};
    static constexpr PackedField BoxType{2, 0, 8};
    static constexpr PackedField ShapeNumber{3, 0, 8};
    static constexpr PackedField FormatByte{4, 0, 8};
    static constexpr PackedField AssistantStyle{5, 0, 4};
    static constexpr PackedField Assistant{5, 4, 1};
    static constexpr PackedField NoLines{5, 5, 1};
    static constexpr PackedField Branch{5, 6, 1};
    static constexpr PackedField FirstBranch{5, 7, 1};
    static constexpr PackedField ExpandState{6, 0, 2};
    static constexpr PackedField DescriptionSide{6, 2, 2};
    static constexpr PackedField LinkLabel{6, 4, 1};
    static constexpr PackedField LinkTo{6, 5, 1};
    static constexpr PackedField Hidden{6, 6, 1};
    static constexpr PackedField Visible{6, 7, 1};
    static constexpr PackedField Orientation{7, 0, 3};
    static constexpr PackedField OptimizeSpace{7, 3, 1};
    static constexpr PackedField GrowToText{7, 4, 1};
    static constexpr PackedField AnalyzerFlag{7, 5, 1};
  };

  // Shape numbers 45 to 50 name the assistant styles 0 to 5 of a tree head.
  static constexpr int kFirstAssistantShape = 45;
  static constexpr int kLastAssistantShape = 50;

  BoxFormat() { Reset(); }

  // Library shape code 1, box type 1, the visible bit; everything else 0.
  void Reset();

  int GetShapeCode() const { return Get(Field::ShapeCode); }
  void SetShapeCode(int code) { Set(Field::ShapeCode, code); }
  int GetBoxType() const { return Get(Field::BoxType); }
  // Sets the type and puts the shape number back to the type's first shape.
  void SetBoxType(int type);
  void ResetShapeForType();
  int GetShapeType() const { return Get(Field::ShapeNumber); }
  // 45 to 50 choose an assistant style and leave the shape number alone.
  void SetShape(int shape);
  bool IsShapeAllowed(int shape) const;
  bool IsBranch() const { return Get(Field::Branch) != 0; }
  void SetBranch(bool on) { Set(Field::Branch, on); }
  bool IsAssistant() const { return Get(Field::Assistant) != 0; }
  void SetAssistant(bool on) { Set(Field::Assistant, on); }
  int GetExpandState() const { return Get(Field::ExpandState); }
  bool IsVisible() const { return Get(Field::Visible) != 0; }
  void SetVisible(bool on) { Set(Field::Visible, on); }

  // Takes the structural fields over from the older unpacked record; the
  // grow-to-text and analyzer bits and the reserved bytes keep their values.
  void PackFrom(const BoxFormatValues& values);

  void UnpackTo(BoxFormatPart& values) const;
  // Writes back every value that is not kUnchangedValue.
  void ApplyFrom(const BoxFormatPart& values);
  // Equal values become kUnchangedValue, the others take the other's value.
  static int DiffPart(BoxFormatPart& values, const BoxFormatPart& other);

  // int32 size 10, then the bytes.
  void Write(Archive& ar) const;
  // int32 size n, then n bytes into the record; bytes beyond the record are
  // skipped, a shorter record leaves the rest of the bytes as they were.
  void Read(Archive& ar);

  friend bool operator==(const BoxFormat&, const BoxFormat&) = default;
};

}  // namespace vorrel
