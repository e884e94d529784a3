/*
 * Checks the byte layout of two box format records: a compact one of ten bytes, stored behind its
 * length, and a wide one of eighteen bytes, stored raw. Tables give the place and mask of the
 * fields, and hex strings pin the same layout as stored, low byte first. PackFrom turns the wide
 * record into the compact one. A part of four values serves to read, change and compare some
 * fields, with a special value for those left unchanged.
 */
#include "engine/model/box_format.h"
#include "engine/model/box_format_values.h"
#include "engine/model/unchanged_value.h"
#include "engine/platform/archive.h"
#include "support/packed_record.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::ExpectFieldPlaces;
using vorrel::test::FieldPlace;
using vorrel::test::ToHex;

TEST(BoxFormat, NewRecordIsStoredAsLengthAndDefaultBytes) {
  BoxFormat f;
  // Shape code 1 fills the first two bytes, box type 1 the third, and 0x80 in byte 6 is the
  // visible bit.
  EXPECT_EQ(ToHex(f.GetBytes()), "01000100000080000000");
  EXPECT_EQ(f.GetShapeCode(), 1);
  EXPECT_EQ(f.GetBoxType(), kBoxTypeRegular);
  EXPECT_TRUE(f.IsVisible());

  f.SetShapeCode(1005);
  f.SetBoxType(kBoxTypeCaseHead);
  f.Set(BoxFormat::Field::AnalyzerFlag, 1);
  Archive out;
  f.Write(out);
  // The length 10 comes first, then 0x03ed = 1005, type 2, shape number 0x15 = 21 and the analyzer
  // bit 0x20 in byte 7. The shape number was not set by the test: SetBoxType chose it for the case
  // head.
  EXPECT_EQ(out.Data().toHex(), "0a000000" "ed030215000080200000");

  Archive in(out.Data());
  BoxFormat back;
  back.Read(in);
  EXPECT_EQ(back, f);
  EXPECT_TRUE(in.AtEnd());
}

TEST(BoxFormat, FieldsSitWhereTheRecordPutsThem) {
  using F = BoxFormat::Field;
  // Each row names a byte offset and the mask of the field's bits. Bytes 5, 6 and 7 are shared by
  // several fields, so a setter must leave its neighbours' bits alone.
  const FieldPlace places[] = {
      {"shape code", F::ShapeCode, 0, 0xffff},
      {"box type", F::BoxType, 2, 0x00ff},
      {"shape number", F::ShapeNumber, 3, 0x00ff},
      {"format byte", F::FormatByte, 4, 0x00ff},
      {"assistant style", F::AssistantStyle, 5, 0x000f},
      {"assistant", F::Assistant, 5, 0x0010},
      {"no lines", F::NoLines, 5, 0x0020},
      {"branch", F::Branch, 5, 0x0040},
      {"first branch", F::FirstBranch, 5, 0x0080},
      {"expand state", F::ExpandState, 6, 0x0003},
      {"description side", F::DescriptionSide, 6, 0x000c},
      {"link label", F::LinkLabel, 6, 0x0010},
      {"link to", F::LinkTo, 6, 0x0020},
      {"hidden", F::Hidden, 6, 0x0040},
      {"visible", F::Visible, 6, 0x0080},
      {"orientation", F::Orientation, 7, 0x0007},
      {"optimize space", F::OptimizeSpace, 7, 0x0008},
      {"grow to text", F::GrowToText, 7, 0x0010},
      {"analyzer flag", F::AnalyzerFlag, 7, 0x0020},
  };
  ExpectFieldPlaces<BoxFormat>(places);
}

TEST(BoxFormat, BoxTypeAndShapeRules) {
  BoxFormat f;
  f.SetShape(5);
  f.SetBoxType(kBoxTypeIfHead);
  // A change of type replaces the shape: 5 becomes 9, then 21, then 0.
  EXPECT_EQ(f.GetShapeType(), 9);
  f.SetBoxType(kBoxTypeCaseHead);
  EXPECT_EQ(f.GetShapeType(), 21);
  f.SetBoxType(kBoxTypeLoopHead);
  EXPECT_EQ(f.GetShapeType(), 0);

  f.SetShape(12);
  // 47 is not taken as a shape but as assistant style 2, counted from 45, so the shape stays 12.
  f.SetShape(47);
  EXPECT_EQ(f.Get(BoxFormat::Field::AssistantStyle), 2);
  EXPECT_EQ(f.GetShapeType(), 12);

  // The rows probe the ends of the ranges. Type 0 takes 9 and 20 but not 8 or 21; type 4 has two
  // ranges, one from 0 to 8 and one from 45 to 50.
  const struct {
    int type;
    int shape;
    bool allowed;
  } cases[] = {
      {0, 8, false},  {0, 9, true},   {0, 20, true},  {0, 21, false}, {2, 21, true},  {2, 32, true},
      {2, 33, false}, {4, 0, true},   {4, 8, true},   {4, 9, false},  {4, 45, true},  {4, 50, true},
      {4, 51, false}, {6, 33, true},  {6, 43, true},  {6, 44, false}, {1, 8, false},  {3, 0, false},
      {7, 33, false}, {0, 44, false}, {2, 44, false}, {4, 44, false}, {4, -1, false},
  };
  for (const auto& c : cases) {
    BoxFormat g;
    g.SetBoxType(c.type);
    EXPECT_EQ(g.IsShapeAllowed(c.shape), c.allowed) << "type " << c.type << " shape " << c.shape;
  }
}

TEST(BoxFormat, PackFromKeepsGrowAnalyzerAndReservedBytes) {
  BoxFormatValues v;
  using V = BoxFormatValues::Field;
  v.SetWord(0, 0x0102);
  v.Set(V::FormatByte, 0x33);
  v.Set(V::BoxType, 4);
  v.Set(V::Orientation, 0xfe);  // only the low three bits count
  v.SetWord(12, 0xf800 | 0x05);  // assistant, no lines, branch, first branch, optimize; shape 5
  v.SetWord(14, 0x3c31 | 0x0140);  // assistant style 3, link label and link-to, expand 3
  v.SetWord(16, 0x0042);         // description side 2, hidden
  v.Set(V::Visible, 0);

  BoxFormat f;
  f.Set(BoxFormat::Field::GrowToText, 1);
  f.Set(BoxFormat::Field::AnalyzerFlag, 1);
  // Reaches byte 8, which has no named field, to see that PackFrom leaves it as it was.
  f.Set({8, 0, 8}, 0x5a);
  f.PackFrom(v);
  // Byte 5 joins style 3 and four flags to 0xf3. Byte 6 is 3 + (2 << 2) + 0x10 + 0x20 + 0x40 =
  // 0x7b. Byte 7 is orientation 6, optimize 8 and the kept grow and analyzer bits 0x10 and 0x20,
  // together 0x3e.
  EXPECT_EQ(ToHex(f.GetBytes()), "0201" "04" "05" "33" "f3" "7b" "3e" "5a00");
}

TEST(BoxFormat, ReadHonoursTheStoredSize) {
  {  // a longer record: the first ten bytes, the rest skipped
    Archive in(QByteArray::fromHex("0c000000" "0200" "0000000000000000" "aabb" "ff"));
    BoxFormat f;
    f.Read(in);
    EXPECT_EQ(f.GetShapeCode(), 2);
    // The stream now stands behind all twelve bytes, so a record that has grown does not upset
    // what is stored after it.
    EXPECT_EQ(in.ReadUInt8(), 0xff);
  }
  {  // a shorter record: the rest keeps its bytes
    Archive in(QByteArray::fromHex("02000000" "0700"));
    BoxFormat f;
    f.Read(in);
    EXPECT_EQ(ToHex(f.GetBytes()), "07000100000080000000");
  }
  // The first length is far beyond the data, and the second announces ten bytes where two follow.
  for (const char* damaged : {"ffffffff", "0a000000" "0100"}) {
    Archive in(QByteArray::fromHex(damaged));
    BoxFormat f;
    EXPECT_THROW(f.Read(in), ArchiveError) << damaged;
  }
}

TEST(BoxFormat, SnapshotPartUnpacksAppliesAndDiffers) {
  BoxFormat f;
  BoxFormatPart part;
  f.UnpackTo(part);
  EXPECT_EQ(part, (BoxFormatPart{1, 0, 0, 0}));

  // Fields marked unchanged are skipped, and 0x1ff loses its ninth bit because the format byte
  // holds eight.
  f.ApplyFrom({kUnchangedValue, 0x1ff, 1, kUnchangedValue});
  EXPECT_EQ(f.GetShapeCode(), 1);
  EXPECT_EQ(f.Get(BoxFormat::Field::FormatByte), 0xff);
  EXPECT_EQ(f.Get(BoxFormat::Field::OptimizeSpace), 1);
  EXPECT_EQ(f.Get(BoxFormat::Field::GrowToText), 0);

  BoxFormatPart mine{7, 0, 1, 0};
  // Fields that agree become unchanged, and the others take the second part's value. The result is
  // 1 although two fields differ, so it is no count.
  EXPECT_EQ(BoxFormat::DiffPart(mine, {7, 3, 1, 1}), 1);
  EXPECT_EQ(mine, (BoxFormatPart{kUnchangedValue, 3, kUnchangedValue, 1}));
}

TEST(BoxFormatValues, DefaultsAndFieldLayout) {
  BoxFormatValues v;
  // The word 0x7101 at offset 10 holds line width 1, the shadow, two frame sides and the visible
  // bit; 0x0141 at offset 14 holds frame depth 1 and both alignments at 1.
  EXPECT_EQ(ToHex(v.GetBytes()), "0000" "01" "28" "2b" "00" "28" "00" "01" "00" "0171" "0000" "4101" "0000");

  using F = BoxFormatValues::Field;
  // From offset 10 on the masks apply to 16-bit words, so the frame sides at 0x3c00 lie in the
  // second byte of their word.
  const FieldPlace places[] = {
      {"shape code", F::ShapeCode, 0, 0xffff},
      {"fill colour", F::FillColor, 2, 0x00ff},
      {"line colour", F::LineColor, 3, 0x00ff},
      {"shadow colour", F::ShadowColor, 4, 0x00ff},
      {"font", F::FontIndex, 5, 0x00ff},
      {"text colour", F::TextColor, 6, 0x00ff},
      {"format byte", F::FormatByte, 7, 0x00ff},
      {"box type", F::BoxType, 8, 0x00ff},
      {"orientation", F::Orientation, 9, 0x00ff},
      {"line width", F::LineWidth, 10, 0x000f},
      {"pen style", F::PenStyle, 10, 0x00f0},
      {"shadow", F::Shadow, 10, 0x0100},
      {"stacked frames", F::StackedFrames, 10, 0x0200},
      {"frame sides", F::FrameSides, 10, 0x3c00},
      {"visible", F::Visible, 10, 0x4000},
      {"shape number", F::ShapeNumber, 12, 0x003f},
      {"fill pattern", F::FillPattern, 12, 0x07c0},
      {"assistant", F::Assistant, 12, 0x0800},
      {"no lines", F::NoLines, 12, 0x1000},
      {"branch", F::Branch, 12, 0x2000},
      {"first branch", F::FirstBranch, 12, 0x4000},
      {"optimize space", F::OptimizeSpace, 12, 0x8000},
      {"frame depth", F::FrameDepth, 14, 0x000f},
      {"expand state", F::ExpandState, 14, 0x0030},
      {"horizontal alignment", F::HorizontalAlignment, 14, 0x00c0},
      {"vertical alignment", F::VerticalAlignment, 14, 0x0300},
      {"link label", F::LinkLabel, 14, 0x0400},
      {"link to", F::LinkTo, 14, 0x0800},
      {"assistant style", F::AssistantStyle, 14, 0xf000},
      {"description side", F::DescriptionSide, 16, 0x0003},
      {"text margin", F::TextMargin, 16, 0x003c},
      {"hidden", F::Hidden, 16, 0x0040},
      {"gradient", F::Gradient, 16, 0x0080},
  };
  ExpectFieldPlaces<BoxFormatValues>(places);
}

TEST(BoxFormatValues, ReadsEighteenRawBytesAndRepairsFrameDepth) {
  BoxFormatValues v;
  v.SetWord(0, 77);
  Archive out;
  v.Write(out);
  ASSERT_EQ(out.GetLength(), BoxFormatValues::kSize);
  Archive in(out.Data());
  BoxFormatValues back;
  // Differs from the stored 77, so the equality below proves that Read replaced it.
  back.SetWord(0, 1);
  back.Read(in);
  EXPECT_EQ(back, v);

  QByteArray zeroDepth = out.Data();
  // Clears the low four bits of the word. Read raises the depth from 0 to 1 and keeps the
  // alignment bits.
  zeroDepth[14] = static_cast<char>(0x40);  // word 14 = 0x0140: frame depth 0
  Archive old(zeroDepth);
  back.Read(old);
  EXPECT_EQ(back.Get(BoxFormatValues::Field::FrameDepth), 1);
  EXPECT_EQ(back.GetWord(14), 0x0141);

  // One byte less than the record needs; with no length in front, Read can tell only by reaching
  // the end.
  Archive shortStream(QByteArray(17, '\0'));
  EXPECT_THROW(back.Read(shortStream), ArchiveError);
}
