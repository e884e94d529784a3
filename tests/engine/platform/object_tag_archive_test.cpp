/*
 * Checks the byte layout and the round trip of three archive encodings: byte strings with a length
 * prefix that grows, element counts that widen past 16 bits, and object tags that name a class
 * once and refer back to it by index. ObjectTagArchive works on top of an Archive and numbers
 * classes and objects from one counter, so a reader must take the tags in the order they were
 * written. Malformed input has to end in an ArchiveError.
 */
#include "engine/platform/object_tag_archive.h"

#include "engine/platform/archive.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::ParseHex;

TEST(ShortCountedBytes, TakeTheirThreeLengthFormsAndComeBack) {
  // The lengths sit on the edges of the forms. One byte holds up to 254, FF announces a
  // little-endian 16-bit length up to 0xFFFD, and FF FF FF announces 32 bits.
  struct Case {
    qint64 length;
    QByteArray prefix;
  } cases[] = {
      {0, ParseHex("00")},
      {254, ParseHex("FE")},
      {255, ParseHex("FF FF 00")},
      {0xFFFD, ParseHex("FF FD FF")},
      {0xFFFE, ParseHex("FF FF FF FE FF 00 00")},
  };
  for (const Case& c : cases) {
    const QByteArray text(c.length, 'x');
    Archive out;
    out.WriteShortCountedBytes(text);
    EXPECT_EQ(out.Data().left(c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(out.Data().size(), c.prefix.size() + c.length) << c.length;
    Archive in(out.Data());
    EXPECT_EQ(in.ReadShortCountedBytes(), text) << c.length;
    EXPECT_TRUE(in.AtEnd());
  }
  // A length beyond the bytes left is refused before anything is read.
  Archive truncated(ParseHex("FF FF FF 00 00 00 7F 41"));
  // The length field reads as 0x7F000000 while a single byte follows it.
  EXPECT_THROW(truncated.ReadShortCountedBytes(), ArchiveError);
}

TEST(ElementCount, TakesSixteenBitsOrTheLongForm) {
  for (quint32 count : {0u, 0xFFFEu, 0xFFFFu, 0x12345678u}) {
    Archive out;
    out.WriteElementCount(count);
    // 0xFFFF already needs the long form, so the size steps from 2 to 6 bytes right after 0xFFFE.
    EXPECT_EQ(out.Data().size(), count < 0xFFFF ? 2 : 6) << count;
    Archive in(out.Data());
    EXPECT_EQ(in.ReadElementCount(), count);
  }
}

TEST(ObjectTags, ClassesAndObjectsShareOneIndexCount) {
  Archive out;
  ObjectTagArchive tags(out);
  tags.WriteNewObject("CGXStyle", 0);  // class 1, object 2
  tags.WriteNull();
  tags.WriteNewObject("CGXStyle", 0);  // object 3
  tags.WriteNewObject("CGXFont", 0);   // class 4, object 5
  tags.WriteNewObject("CGXFont", 0);
  // A new class is FF FF, a 16-bit schema, the name's length and the name. A null is 00 00, and a
  // known class is its index with the top bit set, so class 1 becomes 01 80.
  EXPECT_EQ(out.Data(), ParseHex("FF FF 00 00 08 00") + QByteArray("CGXStyle") + ParseHex("00 00 01 80") +
                            ParseHex("FF FF 00 00 07 00") + QByteArray("CGXFont") + ParseHex("04 80"));

  Archive in(out.Data());
  ObjectTagArchive read(in);
  EXPECT_TRUE(read.ReadNewObject("CGXStyle", 0, false));
  EXPECT_FALSE(read.ReadNewObject("CGXStyle", 0, true));
  const ObjectTagArchive::Tag again = read.ReadTag();
  EXPECT_EQ(again.kind, ObjectTagArchive::Tag::kNewObject);
  EXPECT_EQ(again.className, "CGXStyle");
  EXPECT_EQ(again.objectIndex, 3u);
  EXPECT_TRUE(read.ReadNewObject("CGXFont", 0, false));
  // The tag left in the stream is the second CGXFont, so asking for the other class must throw.
  EXPECT_THROW(read.ReadNewObject("CGXStyle", 0, false), ArchiveError);
}

TEST(ObjectTags, DamagedTagsAreRefused) {
  const QByteArray cases[] = {
      ParseHex("01 80"),                    // a class never introduced
      ParseHex("05 00"),                    // a reference to nothing read
      ParseHex("FF FF 00 00 40 00 41"),     // a class name longer than the bytes
      ParseHex("FF 7F FF FF FF 7F"),        // a long reference past the count
      ParseHex("FF FF 01 00 01 00 41"),     // a schema above the one expected
  };
  for (const QByteArray& bytes : cases) {
    Archive in(bytes);
    ObjectTagArchive read(in);
    EXPECT_THROW(read.ReadNewObject("A", 0, true), ArchiveError) << bytes.toHex().toStdString();
  }
}

}  // namespace
}  // namespace vorrel
