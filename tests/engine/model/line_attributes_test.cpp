/*
 * Checks the eight-byte record that packs a line's attributes into bit fields, and its conversion
 * from the twelve-byte record of the previous version. Records are built from hex text through an
 * Archive or by setting fields, and the results are compared as bytes or field by field. The same
 * attributes also travel as an array of plain numbers, filled by Unpack, reduced to differences by
 * DiffLineValues and written back by Pack, where a special value means that a field is left alone.
 */
#include "engine/model/line_attributes.h"
#include "engine/model/unchanged_value.h"
#include "engine/platform/archive.h"
#include "support/packed_record.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::ExpectFieldPlaces;
using vorrel::test::FieldPlace;
using vorrel::test::ToHex;

namespace {
LegacyLineAttributes Legacy(const char* hex) {
  Archive in(QByteArray::fromHex(hex));
  return LineAttributes::ReadLegacyLineAttributes(in);
}

// The hex text starts with the stored length, four bytes with the lowest first. The check at the
// end makes sure that the whole record was consumed, including bytes beyond the eight that are
// kept.
LineAttributes ReadStored(const char* hex) {
  Archive in(QByteArray::fromHex(hex));
  LineAttributes a;
  a.ReadLineAttributes(in);
  EXPECT_TRUE(in.AtEnd()) << hex;
  return a;
}

// Line colour 8, fill colour 1, font 3, text colour 40; W4: style 2, width 3,
// kind 1, arrow size 5; W6: start arrow 4, shift end legs, text byte 2, text
// alignment 1, text end, visible; W8: end arrow 7, route scheme 3, separate
// overlaps, shown, edited, corners 2; W10: route direction 2, jump style 5,
// incoming side 9, outgoing side 3, and bits 0, 6 and 15 that mean nothing.
constexpr const char* kLegacyRecord = "08010328" "3251" "24ac" "e70b" "ed9c";
}  // namespace

TEST(LineAttributes, NewRecordHasTheDefaultsAndIsStoredWithItsLength) {
  LineAttributes a;
  // Two position bytes of 50 (hex 32) come first, then three words with the low byte first: 0x0030
  // is visible and shown, 0x00cc is 12 for both sides, and 0x0200 is end arrow 1.
  EXPECT_EQ(ToHex(a.GetBytes()), "3232" "3000" "cc00" "0002");
  EXPECT_TRUE(a.IsVisible());
  EXPECT_TRUE(a.IsShown());
  Archive out;
  a.WriteLineAttributes(out);
  EXPECT_EQ(out.Data().toHex(), "08000000" "32323000cc000002");

  // EndFollowsStart has no place in the value array, so it is set here to show that SetDefaults
  // clears it too.
  a.Set(LineAttributes::Field::EndFollowsStart, 1);
  a.Set(LineAttributes::Field::Corners, 2);
  a.SetDefaults();
  EXPECT_EQ(a, LineAttributes());

  a.Set(LineAttributes::Field::OutgoingSide, 3);
  a.ResetConnectionSides();
  EXPECT_EQ(a.Get(LineAttributes::Field::IncomingSide), LineAttributes::kSideAutomatic);
  EXPECT_EQ(a.Get(LineAttributes::Field::OutgoingSide), LineAttributes::kSideAutomatic);
}

TEST(LineAttributes, FieldsSitWhereTheRecordPutsThem) {
  using F = LineAttributes::Field;
  // Each row gives the byte offset and the mask of a field. No two masks of a word overlap; the
  // word at 2 is full, the word at 4 leaves bit 15 free and the word at 6 leaves bits 14 and 15.
  const FieldPlace places[] = {
      {"incoming position", F::IncomingPosition, 0, 0x00ff},
      {"outgoing position", F::OutgoingPosition, 1, 0x00ff},
      {"kind", F::Kind, 2, 0x000f},
      {"visible", F::Visible, 2, 0x0010},
      {"shown", F::Shown, 2, 0x0020},
      {"edited", F::Edited, 2, 0x0040},
      {"corners", F::Corners, 2, 0x0180},
      {"jump style", F::JumpStyle, 2, 0x0e00},
      {"text alignment", F::TextAlignment, 2, 0x3000},
      {"text end", F::TextEnd, 2, 0xc000},
      {"incoming side", F::IncomingSide, 4, 0x000f},
      {"outgoing side", F::OutgoingSide, 4, 0x00f0},
      {"route direction", F::RouteDirection, 4, 0x0300},
      {"route scheme", F::RouteScheme, 4, 0x0c00},
      {"shift end legs", F::ShiftEndLegs, 4, 0x1000},
      {"separate overlaps", F::SeparateOverlaps, 4, 0x2000},
      {"end follows start", F::EndFollowsStart, 4, 0x4000},
      {"arrow size", F::ArrowSize, 6, 0x000f},
      {"start arrow", F::StartArrow, 6, 0x01f0},
      {"end arrow", F::EndArrow, 6, 0x3e00},
  };
  ExpectFieldPlaces<LineAttributes>(places);
}

TEST(LineAttributes, ShownAndVisibleBits) {
  LineAttributes a;
  // Hiding with SetShown also makes IsVisible false, and showing brings both back. SetVisible
  // works in one direction only: IsShown stays true after it.
  a.SetShown(false);
  EXPECT_FALSE(a.IsShown());
  EXPECT_FALSE(a.IsVisible());
  a.SetShown(true);
  EXPECT_TRUE(a.IsShown());
  EXPECT_TRUE(a.IsVisible());
  a.SetVisible(false);
  EXPECT_TRUE(a.IsShown());
  EXPECT_FALSE(a.IsVisible());
}

TEST(LineAttributes, SnapshotValuesUnpackPackAndDiffer) {
  LineAttributes a;
  LineValues values;
  a.Unpack(values);
  // The numbers follow the order of the value indexes: positions 50 and 50 first, visible and
  // shown as 1 and 1, sides 12 and 12, and end arrow 1 last.
  EXPECT_EQ(values, (LineValues{50, 50, 0, 1, 1, 0, 0, 0, 0, 0, 12, 12, 0, 0, 0, 0, 0, 0, 1}));

  LineValues unchanged;
  unchanged.fill(kUnchangedValue);
  a.Pack(unchanged);
  EXPECT_EQ(a, LineAttributes());

  LineValues some = unchanged;
  // Values too large for a field lose their upper bits: 7 in the two bits of the corners becomes
  // 3, and 0x1ff becomes 0xff without spilling into the incoming position, which stays 50.
  some[kLineCorners] = 7;
  some[kLineOutgoingPosition] = 0x1ff;
  some[kLineEndArrow] = 22;
  a.Pack(some);
  EXPECT_EQ(a.Get(LineAttributes::Field::Corners), 3);
  EXPECT_EQ(a.Get(LineAttributes::Field::OutgoingPosition), 0xff);
  EXPECT_EQ(a.Get(LineAttributes::Field::IncomingPosition), 50);
  EXPECT_EQ(a.Get(LineAttributes::Field::EndArrow), 22);
  EXPECT_EQ(a.Get(LineAttributes::Field::ArrowSize), 0);

  LineValues mine = values;
  LineValues other = values;
  other[kLineKind] = 3;
  // The result is written over the first array: an equal value becomes the unchanged mark, a
  // different one takes the value of the second array. The return value 1 says that there was a
  // difference.
  EXPECT_EQ(LineAttributes::DiffLineValues(mine, other), 1);
  for (int i = 0; i < kLineValueCount; ++i) EXPECT_EQ(mine[i], i == kLineKind ? 3 : kUnchangedValue) << i;
}

// Pack works out once what a set of values does to a record and reuses it
// while the same set comes again: whatever record it starts from and
// whatever set came before, the result is that of setting each value that
// is not unchanged in its field.
TEST(LineAttributes, PackSetsEachGivenValueWhateverCameBefore) {
  using F = LineAttributes::Field;
  // The order must match the indexes of LineValues, since position i in this table is the field
  // that value i is set in.
  const PackedField fields[kLineValueCount] = {
      F::IncomingPosition, F::OutgoingPosition, F::Kind,           F::Visible,       F::Shown,
      F::Edited,           F::Corners,          F::JumpStyle,      F::TextAlignment, F::TextEnd,
      F::IncomingSide,     F::OutgoingSide,     F::RouteDirection, F::RouteScheme,   F::ShiftEndLegs,
      F::SeparateOverlaps, F::ArrowSize,        F::StartArrow,     F::EndArrow,
  };
  LineValues unchanged;
  unchanged.fill(kUnchangedValue);
  LineValues defaults;
  LineAttributes().Unpack(defaults);
  LineValues some = unchanged;
  some[kLineCorners] = 7;
  some[kLineOutgoingPosition] = 0x1ff;
  some[kLineEndArrow] = 22;
  some[kLineVisible] = 0;
  LineValues high;
  // These values are wider than the fields, so this set shows that Pack cuts them off just as Set
  // does.
  for (int i = 0; i < kLineValueCount; ++i) high[i] = 0xffff - i;
  // The same set comes twice in a row, then again after another one, so both the reuse of a
  // prepared result and its replacement are run through.
  const LineValues sets[] = {some, some, defaults, some, high, unchanged, high, defaults};
  // Stored records: the size, then the bytes.
  const char* starts[] = {"080000000000000000000000", "08000000ffffffffffffffff", "08000000a55a3cc30ff0e11e"};
  for (const char* start : starts) {
    LineAttributes packed = ReadStored(start);
    // Both copies carry on from set to set without a reset. Comparing whole bytes also covers the
    // bits that no value reaches, which Pack has to leave as they were.
    LineAttributes set = packed;
    int round = 0;
    for (const LineValues& values : sets) {
      packed.Pack(values);
      for (int i = 0; i < kLineValueCount; ++i)
        if (values[i] != kUnchangedValue) set.Set(fields[i], values[i]);
      EXPECT_EQ(ToHex(packed.GetBytes()), ToHex(set.GetBytes())) << start << " set " << round;
      ++round;
    }
  }
}

TEST(LineAttributes, ReadHonoursTheStoredCount) {
  EXPECT_EQ(ToHex(ReadStored("08000000" "0102030405060708").GetBytes()), "0102030405060708");
  // A longer record is read to its end and the two surplus bytes are dropped. A shorter one, as in
  // the next check, fills the first bytes and leaves the defaults in the rest.
  EXPECT_EQ(ToHex(ReadStored("0a000000" "0102030405060708" "0909").GetBytes()), "0102030405060708");
  EXPECT_EQ(ToHex(ReadStored("02000000" "0102").GetBytes()), "0102" "3000" "cc00" "0002");
  // A length that the stream can't supply throws, whether it is absurdly large or just more than
  // the bytes that follow.
  for (const char* damaged : {"ffffffff", "08000000" "0102"}) {
    Archive in(QByteArray::fromHex(damaged));
    LineAttributes a;
    EXPECT_THROW(a.ReadLineAttributes(in), ArchiveError) << damaged;
  }
}

TEST(LineAttributes, PreviousVersionRecordFillsTheThreeWords) {
  LineAttributes a;
  // These values show what the conversion keeps. The position bytes survive, so 10 is still there
  // afterwards, but the three words are replaced whole: TextEnd turns from 3 to 1, and
  // EndFollowsStart and the unused bits become 0.
  a.Set(LineAttributes::Field::IncomingPosition, 10);
  a.Set(LineAttributes::Field::TextEnd, 3);
  a.Set(LineAttributes::Field::EndFollowsStart, 1);
  a.Set({6, 14, 2}, 3);  // unused top bits of the arrow word
  const LegacyLineAttributes legacy = Legacy(kLegacyRecord);
  a.FromLegacy(legacy);
  EXPECT_EQ(ToHex(a.GetBytes()), "0a32" "715b" "393e" "450e");

  using L = LegacyLineAttributes::Field;
  EXPECT_EQ(legacy.Get(L::LineColor), 8);
  EXPECT_EQ(legacy.Get(L::FillColor), 1);
  EXPECT_EQ(legacy.Get(L::TextFont), 3);
  EXPECT_EQ(legacy.Get(L::TextColor), 40);
  EXPECT_EQ(legacy.Get(L::LineStyle), 2);
  EXPECT_EQ(legacy.Get(L::LineWidth), 3);
  EXPECT_EQ(legacy.Get(L::TextByte), 2);

  // One byte less than the twelve that the old record takes.
  Archive shortStream(QByteArray(11, '\0'));
  EXPECT_THROW(LineAttributes::ReadLegacyLineAttributes(shortStream), ArchiveError);
}

TEST(LineAttributes, PreviousVersionCodesAreConverted) {
  // The conversion must run just once on a record: 12 becomes 18, and a second pass would turn
  // that 18 into 19. Codes without a new number pass through unchanged.
  const struct {
    int from;
    int to;
  } arrows[] = {{11, 20}, {12, 18}, {15, 21}, {16, 22}, {18, 19}, {13, 13}, {0, 0}, {31, 31}};
  using L = LegacyLineAttributes::Field;
  for (const auto& c : arrows) {
    LegacyLineAttributes legacy = Legacy(kLegacyRecord);
    legacy.Set(L::StartArrow, c.from);
    legacy.Set(L::EndArrow, c.from);
    LineAttributes::RemapLegacyArrows(legacy);
    EXPECT_EQ(legacy.Get(L::StartArrow), c.to) << c.from;
    EXPECT_EQ(legacy.Get(L::EndArrow), c.to) << c.from;
    // The start arrow shares its word with other fields, and these checks show that the neighbours
    // keep their values.
    EXPECT_EQ(legacy.Get(L::ShiftEndLegs), 1) << c.from;
    EXPECT_EQ(legacy.Get(L::RouteScheme), 3) << c.from;
  }

  // Unlike the arrow codes, kinds without a new number fall back to 0. This pass is also for one
  // run only, as 6 becomes 2 and a second run would make it 1.
  const struct {
    int from;
    int to;
  } kinds[] = {{2, 1}, {6, 2}, {0, 0}, {1, 0}, {3, 0}, {5, 0}, {15, 0}};
  for (const auto& c : kinds) {
    LegacyLineAttributes legacy = Legacy(kLegacyRecord);
    legacy.Set(L::Kind, c.from);
    LineAttributes::RemapLegacyKind(legacy);
    EXPECT_EQ(legacy.Get(L::Kind), c.to) << c.from;
    EXPECT_EQ(legacy.Get(L::ArrowSize), 5) << c.from;

    // The current record has its own kind conversion, which follows the same table and leaves the
    // visible bit beside the kind alone.
    LineAttributes current;
    current.Set(LineAttributes::Field::Kind, c.from);
    current.RemapKind();
    EXPECT_EQ(current.GetKind(), c.to) << c.from;
    EXPECT_TRUE(current.IsVisible()) << c.from;
  }
}
