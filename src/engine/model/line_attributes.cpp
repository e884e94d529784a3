#include "engine/model/line_attributes.h"

#include "engine/platform/archive.h"

#include <cstring>

namespace vorrel {

namespace {
constexpr int kMiddleAttachment = 50;
constexpr int kDefaultDisplayWord = 0x0030;     // polyline, visible, shown
constexpr int kDefaultConnectionWord = 0x00CC;  // automatic sides at both ends
constexpr int kDefaultArrowWord = 0x0200;       // end arrow of shape 0

constexpr PackedField kWord(int offset) { return {offset, 0, 16}; }
constexpr int kDisplayWord = 2;
constexpr int kConnectionWord = 4;
constexpr int kArrowWord = 6;

using F = LineAttributes::Field;
// The snapshot's line part, value by value (in LineValue order).
constexpr PackedField kValueFields[kLineValueCount] = {
    F::IncomingPosition, F::OutgoingPosition, F::Kind,         F::Visible,          F::Shown,
    F::Edited,           F::Corners,          F::JumpStyle,    F::TextAlignment,    F::TextEnd,
    F::IncomingSide,     F::OutgoingSide,     F::RouteDirection, F::RouteScheme,    F::ShiftEndLegs,
    F::SeparateOverlaps, F::ArrowSize,        F::StartArrow,   F::EndArrow,
};

int RemapKindCode(int kind) {
  switch (kind) {
    case 2: return LineAttributes::kKindStraight;
    case 6: return LineAttributes::kKindPolygon;
    default: return LineAttributes::kKindPolyline;
  }
}

int RemapArrowCode(int code) {
  switch (code) {
    case 11: return 20;
    case 12: return 18;
    case 15: return 21;
    case 16: return 22;
    case 18: return 19;
    default: return code;
  }
}
}  // namespace

void LegacyLineAttributes::Read(Archive& ar) { ar.ReadRaw(MutableBytes().data(), kSize); }

void LineAttributes::SetDefaults() {
  Set(Field::IncomingPosition, kMiddleAttachment);
  Set(Field::OutgoingPosition, kMiddleAttachment);
  Set(kWord(kDisplayWord), kDefaultDisplayWord);
  Set(kWord(kConnectionWord), kDefaultConnectionWord);
  Set(kWord(kArrowWord), kDefaultArrowWord);
}

void LineAttributes::ResetConnectionSides() {
  Set(Field::IncomingSide, kSideAutomatic);
  Set(Field::OutgoingSide, kSideAutomatic);
}

void LineAttributes::SetShown(bool on) {
  SetVisible(on);
  Set(Field::Shown, on);
}

void LineAttributes::Unpack(LineValues& values) const { UnpackFields(GetBytes(), kValueFields, values); }

void LineAttributes::Pack(const LineValues& values) {
  // Every line the box structure makes takes one of two default formats,
  // and a large layer makes a line for nearly every box. What a set of
  // values does to the record is the same for every record: the bits of the
  // fields it names take fixed values, the others keep theirs. That is
  // worked out once for the last set given, from a record of all zeros and
  // one of all ones, and applied as two masks.
  struct Masks {
    LineValues values;
    quint64 kept = 0;
    quint64 set = 0;
    bool known = false;
  };
  static_assert(sizeof(Bytes) == sizeof(quint64));
  thread_local Masks masks;
  if (!masks.known || masks.values != values) {
    Bytes zeros{};
    Bytes ones;
    ones.fill(0xff);
    ApplyFields(zeros, kValueFields, values);
    ApplyFields(ones, kValueFields, values);
    quint64 fromZeros = 0;
    quint64 fromOnes = 0;
    std::memcpy(&fromZeros, zeros.data(), sizeof fromZeros);
    std::memcpy(&fromOnes, ones.data(), sizeof fromOnes);
    masks = {values, fromOnes & ~fromZeros, fromZeros, true};
  }
  Bytes& bytes = MutableBytes();
  quint64 record = 0;
  std::memcpy(&record, bytes.data(), sizeof record);
  record = (record & masks.kept) | masks.set;
  std::memcpy(bytes.data(), &record, sizeof record);
}

int LineAttributes::DiffLineValues(LineValues& values, const LineValues& other) {
  DiffFieldValues(values, other);
  return 1;
}

void LineAttributes::WriteLineAttributes(Archive& ar) const { WriteSizedRecord(ar, GetBytes()); }

void LineAttributes::ReadLineAttributes(Archive& ar) { ReadSizedRecord(ar, MutableBytes()); }

LegacyLineAttributes LineAttributes::ReadLegacyLineAttributes(Archive& ar) {
  LegacyLineAttributes legacy;
  legacy.Read(ar);
  return legacy;
}

void LineAttributes::FromLegacy(const LegacyLineAttributes& legacy) {
  using L = LegacyLineAttributes::Field;
  // Whatever the old record has no place for ends up cleared.
  Set(kWord(kDisplayWord), 0);
  Set(kWord(kConnectionWord), 0);
  Set(kWord(kArrowWord), 0);
  Set(Field::Kind, legacy.Get(L::Kind));
  Set(Field::ArrowSize, legacy.Get(L::ArrowSize));
  Set(Field::StartArrow, legacy.Get(L::StartArrow));
  Set(Field::ShiftEndLegs, legacy.Get(L::ShiftEndLegs));
  Set(Field::TextAlignment, legacy.Get(L::TextAlignment));
  Set(Field::TextEnd, legacy.Get(L::TextEnd));
  Set(Field::Visible, legacy.Get(L::Visible));
  Set(Field::EndArrow, legacy.Get(L::EndArrow));
  Set(Field::RouteScheme, legacy.Get(L::RouteScheme));
  Set(Field::SeparateOverlaps, legacy.Get(L::SeparateOverlaps));
  Set(Field::Shown, legacy.Get(L::Shown));
  Set(Field::Edited, legacy.Get(L::Edited));
  Set(Field::Corners, legacy.Get(L::Corners));
  Set(Field::RouteDirection, legacy.Get(L::RouteDirection));
  Set(Field::JumpStyle, legacy.Get(L::JumpStyle));
  Set(Field::IncomingSide, legacy.Get(L::IncomingSide));
  Set(Field::OutgoingSide, legacy.Get(L::OutgoingSide));
}

void LineAttributes::RemapLegacyArrows(LegacyLineAttributes& legacy) {
  using L = LegacyLineAttributes::Field;
  legacy.Set(L::StartArrow, RemapArrowCode(legacy.Get(L::StartArrow)));
  legacy.Set(L::EndArrow, RemapArrowCode(legacy.Get(L::EndArrow)));
}

void LineAttributes::RemapLegacyKind(LegacyLineAttributes& legacy) {
  using L = LegacyLineAttributes::Field;
  legacy.Set(L::Kind, RemapKindCode(legacy.Get(L::Kind)));
}

void LineAttributes::RemapKind() { Set(Field::Kind, RemapKindCode(GetKind())); }

}  // namespace vorrel
