/*
 * Stores values in a byte buffer and loads them back, checking the exact layout as well as the
 * round trip. An archive made without data stores and one made from bytes loads; using either the
 * other way throws ArchiveError. Values follow one another without tags, so reads must repeat the
 * order and types of the writes. MemoryBlock builds on this with a size followed by its bytes.
 */
#include "platform/archive.h"
#include "platform/memory_block.h"

#include <gtest/gtest.h>

#include <functional>

using vorrel::Archive;
using vorrel::ArchiveError;
using vorrel::MemoryBlock;
using vorrel::Point;
using vorrel::Rect;

TEST(Archive, WritesLittleEndianAndReadsBack) {
  Archive out;
  out.WriteInt8(-2);
  out.WriteInt16(0x1234);
  out.WriteInt32(-5);
  out.WriteFloat(1.5f);
  out.WriteDouble(-0.25);
  out.WritePoint({7, -8});
  out.WriteRect({1, 2, 3, 4});
  out.WriteCountedString(QStringLiteral("Ab\u00e9"));
  out.WriteCountedString(QString());

  // Offsets add up the widths written so far: the int8 at 0, the int16 at 1, the int32 at 3 and
  // the float at 7. Low bytes come first, so 0x1234 is 34 12 and 1.5f, 0x3FC00000, ends in c0 3f.
  const QByteArray& b = out.Data();
  EXPECT_EQ(b.mid(0, 3), QByteArray::fromHex("fe3412"));
  EXPECT_EQ(b.mid(3, 4), QByteArray::fromHex("fbffffff"));
  EXPECT_EQ(b.mid(7, 4), QByteArray::fromHex("0000c03f"));

  Archive in(b);
  EXPECT_EQ(in.ReadInt8(), -2);
  EXPECT_EQ(in.ReadInt16(), 0x1234);
  EXPECT_EQ(in.ReadInt32(), -5);
  EXPECT_EQ(in.ReadFloat(), 1.5f);
  EXPECT_EQ(in.ReadDouble(), -0.25);
  EXPECT_EQ(in.ReadPoint(), Point(7, -8));
  EXPECT_EQ(in.ReadRect(), Rect(1, 2, 3, 4));
  EXPECT_EQ(in.ReadCountedString(), QStringLiteral("Ab\u00e9"));
  EXPECT_EQ(in.ReadCountedString(), QString());
  EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, CountedStringFormsHaveTheirByteLayouts) {
  Archive out;
  out.WriteCountedString(QStringLiteral("Hi"));
  out.WriteCountedString8(QStringLiteral("H\u00e9"));
  // Both forms begin with a 32-bit character count. The first then takes two bytes a character,
  // the second one, with é as e9.
  EXPECT_EQ(out.Data(), QByteArray::fromHex("02000000" "48006900" "02000000" "48e9"));
  Archive in(out.Data());
  // Passes the first string: four bytes of count and two characters of two bytes.
  in.Skip(8);
  EXPECT_EQ(in.ReadCountedString8(), QStringLiteral("H\u00e9"));
}

TEST(Archive, RefusesReadsPastTheEnd) {
  const QByteArray twoBytes = QByteArray::fromHex("0102");
  struct Case { const char* what; std::function<void(Archive&)> read; };
  const Case cases[] = {
      {"int32", [](Archive& a) { a.ReadInt32(); }},
      {"rect", [](Archive& a) { a.ReadRect(); }},
      {"bytes", [](Archive& a) { a.ReadBytes(3); }},
      {"negative bytes", [](Archive& a) { a.ReadBytes(-1); }},
      {"chars", [](Archive& a) { a.ReadUtf16Chars(2); }},
      {"seek", [](Archive& a) { a.Seek(3); }},
  };
  // A new archive for each case, so that no read starts where an earlier one stopped.
  for (const Case& c : cases) {
    Archive in(twoBytes);
    EXPECT_THROW(c.read(in), ArchiveError) << c.what;
  }
}

TEST(Archive, RefusesHugeCountsBeforeAllocating) {
  Archive out;
  // The count claims 2147483647 characters while two bytes follow. Doubling it for UTF-16 would
  // overflow a signed 32-bit size, so it has to be checked against the remaining data first.
  out.WriteInt32(0x7FFFFFFF);
  out.WriteInt16(0x41);
  Archive in(out.Data());
  EXPECT_THROW(in.ReadCountedString(), ArchiveError);
  Archive again(out.Data());
  EXPECT_THROW(again.CheckCount(again.ReadInt32(), 1), ArchiveError);
}

TEST(Archive, SeekingBackOverwritesInPlace) {
  Archive out;
  out.WriteInt32(0);
  out.WriteInt32(7);
  // Writing at an earlier position replaces bytes and cuts nothing off, so the 7 survives. Going
  // back to the saved end lets later writes append again.
  const qint64 end = out.GetPosition();
  out.Seek(0);
  out.WriteInt32(-1);
  out.Seek(end);
  EXPECT_EQ(out.Data(), QByteArray::fromHex("ffffffff07000000"));
}

TEST(Archive, LoadingAndStoringAreSeparate) {
  Archive out;
  EXPECT_THROW(out.ReadInt8(), ArchiveError);
  Archive in(QByteArray(4, '\0'));
  EXPECT_THROW(in.WriteInt8(1), ArchiveError);
}

TEST(MemoryBlock, StoresSizeThenBytesAndChecksTheSize) {
  Archive out;
  MemoryBlock(QByteArray("{\\rtf1}")).Write(out);
  EXPECT_EQ(out.Data().left(4), QByteArray::fromHex("07000000"));
  Archive in(out.Data());
  MemoryBlock block;
  block.Read(in);
  EXPECT_EQ(block.Bytes(), QByteArray("{\\rtf1}"));

  // The size still says 7 but six bytes follow.
  QByteArray truncated = out.Data();
  truncated.chop(1);
  Archive bad(truncated);
  EXPECT_THROW(block.Read(bad), ArchiveError);

  MemoryBlock target(QByteArray("x"));
  // Assigning an empty block counts as success and clears the old contents.
  EXPECT_NE(target.Assign(MemoryBlock()), 0);
  EXPECT_TRUE(target.IsEmpty());
}
