/*
 * Checks font lookup, storage and old formats alongside the text styles that refer to fonts by
 * index. Records go through an Archive in both directions: a test writes or assembles the bytes,
 * reads them into an object that already holds other contents, and compares the two. Older layouts
 * are covered by hand-built font records and by packed attribute records that
 * SetFromPackedAttributes turns into a TextStyle. The mix tests then apply partial styles and
 * compare them by font content.
 */
#include "engine/model/box_format_values.h"
#include "engine/model/line_attributes.h"
#include "engine/model/text_style.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/log_font.h"
#include "engine/util/font_table.h"
#include "engine/util/id_text_pair.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Starts from the default font, so two fonts made here differ only in face and height, and a
// lookup result can be traced to the field a test changes.
LogFont Font(const QString& face, int height = -11) {
  LogFont font;
  InitDefaultLogFont(font);
  font.faceName = face;
  font.height = height;
  return font;
}

}  // namespace

TEST(FontTable, DefaultFontIsEightPointNormalDraftWithoutFace) {
  LogFont font;
  // A face set beforehand proves that initialising clears the name instead of leaving it alone.
  font.faceName = QStringLiteral("x");
  InitDefaultLogFont(font);
  EXPECT_EQ(font.height, -11);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.quality, 1);
  EXPECT_EQ(font.charSet, 0);
  EXPECT_TRUE(font.faceName.isEmpty());
}

TEST(FontTable, FindsFontsByTenFieldsAndAddsNewOnes) {
  FontTable table;
  const LogFont arial = Font(QStringLiteral("Arial"));
  // Find only looks: it gives -1 and adds nothing, which is why the next call still gets index 0.
  EXPECT_EQ(table.Find(arial), -1);
  EXPECT_EQ(table.FindOrAdd(arial), 0);
  LogFont otherQuality = arial;
  otherQuality.quality = 4;
  otherQuality.pitchAndFamily = 34;
  otherQuality.outPrecision = 3;
  EXPECT_EQ(table.FindOrAdd(otherQuality), 0) << "quality, pitch and precision do not count";
  EXPECT_EQ(table.FindOrAdd(Font(QStringLiteral("arial"))), 1) << "the face name compares exactly";
  LogFont bold = arial;
  bold.weight = 700;
  EXPECT_EQ(table.Add(bold), 2);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.GetLogFont(2).weight, 700);
}

TEST(FontTable, OutOfRangeIndexesGiveTheFirstEntry) {
  FontTable table;
  // On an empty table the two getters part: GetFont gives null, while GetLogFont still returns a
  // usable default font.
  EXPECT_EQ(table.GetFont(0), nullptr);
  EXPECT_EQ(table.GetLogFont(3), Font(QString())) << "an empty table gives the default font";
  table.AddDefaults();
  ASSERT_EQ(table.GetCount(), 2);
  // Below the range, one past the end, and far past it. Height -11 tells entry 0 from entry 1,
  // whose height is -24.
  for (int index : {-1, 2, 99}) {
    ASSERT_NE(table.GetFont(index), nullptr);
    EXPECT_EQ(table.GetFont(index)->height, -11) << index;
    EXPECT_EQ(table.GetLogFont(index).faceName, QStringLiteral("Arial")) << index;
  }
  EXPECT_EQ(table.GetLogFont(1).height, -24);
}

TEST(FontTable, SectionRoundTripsInTheWideForm) {
  FontTable table;
  LogFont font = Font(QStringLiteral("Times New Roman"), -16);
  font.italic = 1;
  font.orientation = 900;
  table.Add(font);
  table.Add(Font(QStringLiteral("A face name far longer than thirty-one characters")));
  Archive out;
  table.Write(out);
  // A 32-bit count comes first, then records of one fixed size, however long the face names are.
  EXPECT_EQ(out.Data().size(), 4 + 2 * kLogFontRecordSize);
  // The face starts 28 bytes into a record, after five 32-bit values and eight single bytes. The
  // four bytes are "Ti" in little-endian UTF-16.
  EXPECT_EQ(out.Data().mid(4 + 28, 4), QByteArray::fromHex("54006900")) << "UTF-16 face name";

  FontTable read;
  // Two defaults are loaded first, so a Read that appended instead of replacing would end with
  // four entries.
  read.AddDefaults();
  Archive in(out.Data());
  read.Read(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(read.GetCount(), 2);
  EXPECT_EQ(read.GetLogFont(0), font);
  EXPECT_EQ(read.GetLogFont(1).faceName.size(), kMaxFaceNameLength);
  read.ClearOrientations();
  EXPECT_EQ(read.GetLogFont(0).orientation, 0);
}

// Each old record is 5 * 4 + 8 + 32 = 60 bytes.
TEST(FontTable, OldDocumentsStoreSixtyByteRecordsWithEightBitFaces) {
  Archive out;
  out.WriteInt32(2);
  for (int face = 0; face < 2; ++face) {
    for (int v : {-13, 0, 0, 0, 700}) out.WriteInt32(v);
    for (int b = 0; b < 8; ++b) out.WriteUInt8(0);
    // Byte E9 must come back as one accented letter. The second name fills all 32 bytes without a
    // terminator, so the reader has to stop by length, at kMaxFaceNameLength.
    QByteArray name = face == 0 ? QByteArray("Caf\xe9") : QByteArray(32, 'W');
    name.resize(32, '\0');
    out.WriteBytes(name);
  }
  FontTable table;
  {
    // The old version covers only this block; the Write further down runs outside it.
    test::FileVersionGuard version(kLastOldLogFontVersion);
    Archive in(out.Data());
    table.Read(in);
    EXPECT_TRUE(in.AtEnd());
  }
  EXPECT_EQ(table.GetLogFont(0).faceName, QString::fromUtf8("Caf\u00e9"));
  EXPECT_EQ(table.GetLogFont(0).weight, 700);
  EXPECT_EQ(table.GetLogFont(1).faceName, QString(kMaxFaceNameLength, 'W'));

  Archive rewritten;
  table.Write(rewritten);
  EXPECT_EQ(rewritten.Data().size(), 4 + 2 * kLogFontRecordSize) << "writing always gives the wide form";
}

TEST(FontTable, ASectionWithoutFontsReadsAsTheDefaultsAndDamageIsRefused) {
  FontTable table;
  Archive empty(QByteArray::fromHex("00000000"));
  table.Read(empty);
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetLogFont(0).faceName, QStringLiteral("Arial"));

  // Little-endian 0x7FFFFFFF: a count of over two thousand million records with no bytes behind it
  // must throw.
  Archive huge(QByteArray::fromHex("ffffff7f"));
  EXPECT_THROW(table.Read(huge), ArchiveError);
}

TEST(TextStyle, RecordRoundTripsAndReadsIntoAFreshRecord) {
  TextStyle style;
  style.Set(3, 8, kAlignRight);
  style.lines = {0, 1, 2};
  style.margin = 9;
  Archive out;
  style.Write(out);
  // The font index takes four bytes, then colour, the two alignments and margin take one each,
  // then a 32-bit line count is followed by one byte per line.
  EXPECT_EQ(out.Data(), QByteArray::fromHex("03000000" "08020109" "03000000" "000102"));
  TextStyle read;
  // Four stale lines against three stored ones show that Read replaces the list.
  read.lines = {7, 7, 7, 7};
  Archive in(out.Data());
  read.Read(in);
  EXPECT_EQ(read, style);

  // The count here is -2, which reads as no lines; the next archive promises 16 lines but holds
  // one byte, which throws.
  Archive negative(QByteArray::fromHex("00000000" "28010104" "feffffff"));
  read.Read(negative);
  EXPECT_TRUE(read.lines.empty());
  Archive damaged(QByteArray::fromHex("00000000" "28010104" "10000000" "01"));
  EXPECT_THROW(read.Read(damaged), ArchiveError);
}

TEST(TextStyle, LineValuesFallBackToTheDefaultAlignment) {
  TextStyle style;
  style.alignment = kAlignLeft;
  style.lines = {kAlignRight, kAlignCentre};
  EXPECT_EQ(style.GetLineValue(0), kAlignRight);
  // An index on either side of the list gives the style's own alignment.
  EXPECT_EQ(style.GetLineValue(-1), kAlignLeft);
  EXPECT_EQ(style.GetLineValue(5), kAlignLeft);
  TextStyle copy;
  copy.CopyFrom(style);
  EXPECT_EQ(copy, style);
  EXPECT_TRUE(copy.LinesEqual(style));
}

TEST(TextStyle, PreviousVersionRecordGivesFontColourAlignmentsAndMargin) {
  BoxFormatValues legacy;
  legacy.Set(BoxFormatValues::Field::FontIndex, 200);
  legacy.Set(BoxFormatValues::Field::TextColor, 12);
  // The alignment sits at bit 6 and the vertical one at bit 8. The low four bits are set to show
  // that they do not leak into either.
  legacy.SetWord(14, (2 << 6) | (0 << 8) | 0x0F);
  // The margin lies above two other bits, so the stored 28 gives 7.
  legacy.SetWord(16, 7 << 2);
  TextStyle style;
  style.lines = {1};
  style.SetFromPackedAttributes(legacy);
  EXPECT_EQ(style.fontIndex, 200) << "the font byte is unsigned";
  EXPECT_EQ(style.colourIndex, 12);
  EXPECT_EQ(style.alignment, 2);
  EXPECT_EQ(style.verticalAlignment, 0);
  EXPECT_EQ(style.margin, 7);
  EXPECT_EQ(style.lines, std::vector<quint8>{1});
}

TEST(TextStyle, PreviousVersionLineRecordGivesFontColourAndAlignment) {
  using L = LegacyLineAttributes::Field;
  LegacyLineAttributes legacy;
  legacy.Set(L::TextFont, 3);
  legacy.Set(L::TextColor, 8);
  legacy.Set(L::TextByte, 2);
  legacy.Set(L::TextAlignment, 1);  // where the text sits beside the line, not its alignment
  TextStyle style;
  // This record carries neither margin nor vertical alignment, so both must keep the values set
  // here.
  style.margin = 9;
  style.verticalAlignment = 0;
  style.SetFromPackedAttributes(legacy);
  EXPECT_EQ(style.fontIndex, 3);
  EXPECT_EQ(style.colourIndex, 8);
  EXPECT_EQ(style.alignment, 2);
  EXPECT_EQ(style.verticalAlignment, 0);
  EXPECT_EQ(style.margin, 9);
}

TEST(TextStyleMix, AppliesValuesAndComparesWithoutTheFontIndex) {
  // 32000 marks a field without a value, which ApplyTo passes over.
  TextStyleMix mix{32000, 8, 32000, 32000, 32000};
  TextStyle style;
  EXPECT_FALSE(mix.ApplyTo(style)) << "a colour alone needs no new layout";
  EXPECT_EQ(style.colourIndex, 8);
  mix.fontIndex = 2;
  EXPECT_TRUE(mix.ApplyTo(style));
  EXPECT_EQ(style.fontIndex, 2);

  TextStyleMix a;
  a.FromTextStyle(TextStyle{});
  a.fontIndex = 5;
  TextStyleMix b = a;
  b.fontIndex = 9;
  LogFont font = Font(QStringLiteral("Arial"));
  // The indexes 5 and 9 differ but the fonts are equal, so this is no difference. Fields that
  // agree become 32000, and the index of a stays 5.
  EXPECT_FALSE(a.Diff(b, font, font));
  EXPECT_EQ(a, (TextStyleMix{5, 32000, 32000, 32000, 32000}));
  LogFont other = font;
  other.underline = 1;
  TextStyleMix c;
  c.FromTextStyle(TextStyle{});
  // Comparing c with itself leaves the fonts as the only difference; they compare equal once Diff
  // returns.
  EXPECT_TRUE(c.Diff(c, font, other));
  EXPECT_EQ(font, other);
}

TEST(IdTextPair, DefaultsToNoIdAndEmptyText) {
  const IdTextPair pair;
  EXPECT_EQ(pair.id, -1);
  EXPECT_TRUE(pair.text.isEmpty());
  const IdTextPair copy(IdTextPair(5, QStringLiteral("Red")));
  EXPECT_EQ(copy, IdTextPair(5, QStringLiteral("Red")));
}
