#pragma once

// Everything about a line that is not colour, width or pen style, packed into
// 8 bytes: how its points are drawn, its visibility, corners and crossings,
// where its text sits, where it meets its boxes, and its arrow heads.

#include "engine/model/packed_field.h"

#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;

// The line part of an attribute snapshot, one value per field, in this order.
enum LineValue : int {
  kLineIncomingPosition,
  kLineOutgoingPosition,
  kLineKind,
  kLineVisible,
  kLineShown,
  kLineEdited,
  kLineCorners,
  kLineJumpStyle,
  kLineTextAlignment,
  kLineTextEnd,
  kLineIncomingSide,
  kLineOutgoingSide,
  kLineRouteDirection,
  kLineRouteScheme,
  kLineShiftEndLegs,
  kLineSeparateOverlaps,
  kLineArrowSize,
  kLineStartArrow,
  kLineEndArrow,
  kLineValueCount
};
using LineValues = std::array<qint32, kLineValueCount>;

// The 12-byte attribute record of previous-version documents: line colour,
// fill colour, text font and colour, then the words W4, W6, W8 and W10. What
// is not a line attribute goes into the line's style and text format.
class LegacyLineAttributes : public PackedRecord<12> {
 public:
  struct Field {
    static constexpr PackedField LineColor{0, 0, 8};
    static constexpr PackedField FillColor{1, 0, 8};
    static constexpr PackedField TextFont{2, 0, 8};
    static constexpr PackedField TextColor{3, 0, 8};
    static constexpr PackedField LineStyle{4, 0, 4};
    static constexpr PackedField LineWidth{4, 4, 4};
    static constexpr PackedField Kind{4, 8, 4};
    static constexpr PackedField ArrowSize{4, 12, 4};
    static constexpr PackedField StartArrow{6, 0, 5};
    static constexpr PackedField ShiftEndLegs{6, 5, 1};
    static constexpr PackedField TextByte{6, 9, 2};
    static constexpr PackedField TextAlignment{6, 11, 2};
    static constexpr PackedField TextEnd{6, 13, 1};
    static constexpr PackedField Visible{6, 15, 1};
    static constexpr PackedField EndArrow{8, 0, 5};
    static constexpr PackedField RouteScheme{8, 5, 2};
    static constexpr PackedField SeparateOverlaps{8, 7, 1};
    static constexpr PackedField Shown{8, 8, 1};
    static constexpr PackedField Edited{8, 9, 1};
    static constexpr PackedField Corners{8, 10, 2};
    static constexpr PackedField RouteDirection{10, 1, 2};
    static constexpr PackedField JumpStyle{10, 3, 3};
    static constexpr PackedField IncomingSide{10, 7, 4};
    static constexpr PackedField OutgoingSide{10, 11, 4};
  };

  void Read(Archive& ar);
};

class LineAttributes : public PackedRecord<8> {
 public:
  struct Field {
    static constexpr PackedField IncomingPosition{0, 0, 8};
    static constexpr PackedField OutgoingPosition{1, 0, 8};
    // Display word.
    static constexpr PackedField Kind{2, 0, 4};
    static constexpr PackedField Visible{2, 4, 1};
    static constexpr PackedField Shown{2, 5, 1};
    static constexpr PackedField Edited{2, 6, 1};
    static constexpr PackedField Corners{2, 7, 2};
    static constexpr PackedField JumpStyle{2, 9, 3};
    static constexpr PackedField TextAlignment{2, 12, 2};
    static constexpr PackedField TextEnd{2, 14, 2};
    // Connection word.
    static constexpr PackedField IncomingSide{4, 0, 4};
    static constexpr PackedField OutgoingSide{4, 4, 4};
    static constexpr PackedField RouteDirection{4, 8, 2};
    static constexpr PackedField RouteScheme{4, 10, 2};
    static constexpr PackedField ShiftEndLegs{4, 12, 1};
    static constexpr PackedField SeparateOverlaps{4, 13, 1};
    static constexpr PackedField EndFollowsStart{4, 14, 1};
    // Arrow word.
    static constexpr PackedField ArrowSize{6, 0, 4};
    static constexpr PackedField StartArrow{6, 4, 5};
    static constexpr PackedField EndArrow{6, 9, 5};
  };

  // Line kinds (display word bits 0-3).
  static constexpr int kKindPolyline = 0;
  static constexpr int kKindStraight = 1;
  static constexpr int kKindPolygon = 2;
  static constexpr int kKindCurve = 3;
  static constexpr int kKindCurveReversed = 4;
  static constexpr int kKindClosedOutline = 5;
  // Connection side the routing chooses itself.
  static constexpr int kSideAutomatic = 12;
  // Files before this version number the kinds the old way.
  static constexpr int kKindCodesVersion = 6292;

  LineAttributes() { SetDefaults(); }

  // An orthogonal, visible, shown line meeting automatic sides in their
  // middle, with an end arrow of shape 0.
  void SetDefaults();
  void ResetConnectionSides();

  bool IsVisible() const { return Get(Field::Visible) != 0; }
  void SetVisible(bool on) { Set(Field::Visible, on); }
  bool IsShown() const { return Get(Field::Shown) != 0; }
  // Hiding a line also takes away its visibility; showing it restores both.
  void SetShown(bool on);
  int GetKind() const { return Get(Field::Kind); }

  void Unpack(LineValues& values) const;
  // Writes back every value that is not kUnchangedValue, masked to its field.
  void Pack(const LineValues& values);
  // Equal values become kUnchangedValue, the others take the other's value.
  static int DiffLineValues(LineValues& values, const LineValues& other);

  // int32 8, then the record.
  void WriteLineAttributes(Archive& ar) const;
  // int32 count n, then n bytes into the record; bytes beyond the record are
  // skipped, a shorter count leaves the rest as it was.
  void ReadLineAttributes(Archive& ar);
  static LegacyLineAttributes ReadLegacyLineAttributes(Archive& ar);
  // Fills the three words from a previous-version record; the positions
  // keep their values.
  void FromLegacy(const LegacyLineAttributes& legacy);
  // The code conversions of previous-version records, in place.
  static void RemapLegacyArrows(LegacyLineAttributes& legacy);
  static void RemapLegacyKind(LegacyLineAttributes& legacy);
  // The kind conversion on a current record of a file before kKindCodesVersion.
  void RemapKind();

  friend bool operator==(const LineAttributes&, const LineAttributes&) = default;
};

}  // namespace vorrel
