/*
 * Checks the byte stream that documents are stored in, and the memory block built on it. An
 * archive made without data stores and one made from bytes loads, so tests write with one, pass
 * its Data to another and read in the same order. An archive made by StoringTo hands its bytes to
 * a sink in chunks, and the tests hold its output against the same bytes kept in memory. Reads,
 * seeks and counts that do not fit raise ArchiveError.
 */
#include "engine/platform/archive.h"
#include "engine/platform/memory_block.h"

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

  const QByteArray& b = out.Data();
  EXPECT_EQ(b.mid(0, 3), QByteArray::fromHex("fe3412"));
  EXPECT_EQ(b.mid(3, 4), QByteArray::fromHex("fbffffff"));
  // 1.5f is 0x3FC00000, stored with the low byte first.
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
  EXPECT_EQ(out.Data(), QByteArray::fromHex("02000000" "48006900" "02000000" "48e9"));
  Archive in(out.Data());
  // Passes the first string: four bytes of count and two characters of two bytes each.
  in.Skip(8);
  EXPECT_EQ(in.ReadCountedString8(), QStringLiteral("H\u00e9"));
}

TEST(Archive, RefusesReadsPastTheEnd) {
  const QByteArray twoBytes = QByteArray::fromHex("0102");
  struct Case { const char* what; std::function<void(Archive&)> read; };
  // Each read asks for more than the two bytes present, except the negative size, which has to be
  // refused in its own right.
  const Case cases[] = {
      {"int32", [](Archive& a) { a.ReadInt32(); }},
      {"rect", [](Archive& a) { a.ReadRect(); }},
      {"bytes", [](Archive& a) { a.ReadBytes(3); }},
      {"negative bytes", [](Archive& a) { a.ReadBytes(-1); }},
      {"chars", [](Archive& a) { a.ReadUtf16Chars(2); }},
      {"seek", [](Archive& a) { a.Seek(3); }},
  };
  for (const Case& c : cases) {
    Archive in(twoBytes);
    EXPECT_THROW(c.read(in), ArchiveError) << c.what;
  }
}

TEST(Archive, RefusesHugeCountsBeforeAllocating) {
  Archive out;
  // Twice this count no longer fits in 32 bits, so a byte size computed in int would wrap and
  // could pass the check.
  out.WriteInt32(0x7FFFFFFF);
  out.WriteInt16(0x41);
  Archive in(out.Data());
  EXPECT_THROW(in.ReadCountedString(), ArchiveError);
  Archive again(out.Data());
  // Even at one byte per item the count exceeds the two bytes left.
  EXPECT_THROW(again.CheckCount(again.ReadInt32(), 1), ArchiveError);
}

TEST(Archive, SeekingBackOverwritesInPlace) {
  Archive out;
  out.WriteInt32(0);
  out.WriteInt32(7);
  const qint64 end = out.GetPosition();
  out.Seek(0);
  out.WriteInt32(-1);
  out.Seek(end);
  EXPECT_EQ(out.Data(), QByteArray::fromHex("ffffffff07000000"));
}

namespace {

// Keeps what an archive hands over, as a file would.
class KeptSink : public vorrel::ArchiveSink {
 public:
  void Append(const char* data, qint64 size) override {
    bytes.append(data, size);
    ++appends;
  }
  void Overwrite(qint64 offset, const char* data, qint64 size) override {
    // Bytes can be replaced once they have arrived, not before. A failed assertion returns here,
    // leaving the kept bytes as they were.
    ASSERT_LE(offset + size, bytes.size());
    bytes.replace(offset, size, QByteArray(data, size));
  }

  QByteArray bytes;
  int appends = 0;
};

}  // namespace

// The layer directory is written again over its first form once the
// layer is complete; by then a stream on its way to a file has handed on
// its start, and the directory may straddle the bytes handed on and those
// still held.
TEST(Archive, AStreamHandedToASinkMatchesOneKeptInMemory) {
  constexpr qint64 kChunk = 64;
  // The eight patched bytes lie at the very start, across the first chunk boundary (62 to 69), and
  // at the start of the fourth chunk (192 to 199).
  for (const qint64 patchAt : {qint64(0), kChunk - 2, 3 * kChunk}) {
    SCOPED_TRACE(patchAt);
    Archive memory;
    KeptSink sink;
    Archive streamed = Archive::StoringTo(sink, kChunk);
    for (Archive* ar : {&memory, &streamed}) {
      for (int i = 0; i < 100; ++i) ar->WriteInt32(i);
      // A single write of five chunks, to cover data larger than the chunk size.
      ar->WriteBytes(QByteArray(5 * kChunk, 'b'));
      ar->WriteInt16(-2);
    }
    const QByteArray patch = QByteArray::fromHex("a1a2a3a4a5a6a7a8");
    const qint64 end = memory.GetPosition();
    memory.Seek(patchAt);
    memory.WriteBytes(patch);
    memory.Seek(end);
    // The stream cannot seek back to bytes it has handed on, so the patch goes through WriteAt,
    // which leaves the write position at the end.
    streamed.WriteAt(patchAt, patch);

    EXPECT_EQ(streamed.GetPosition(), end);
    EXPECT_GT(streamed.GetHandedOver(), 0);
    EXPECT_GT(sink.appends, 1);
    // 400 + 320 + 2 = 722 bytes were written and at most 128 are still held, so at least 594 have
    // reached the sink.
    EXPECT_LE(streamed.Data().size(), 2 * kChunk);
    // The tail stays in the buffer until this call; the sink is incomplete before it.
    streamed.HandOverRest();
    EXPECT_TRUE(streamed.Data().isEmpty());
    EXPECT_EQ(streamed.GetLength(), memory.GetLength());
    EXPECT_EQ(sink.bytes, memory.Data());
  }
}

// The buffer holds room past the bytes written, and after a hand-over the
// bytes of the chunk before: neither shows in Data, in what the sink gets,
// nor in the gap a seek past the end leaves, which reads as zeros.
TEST(Archive, RoomHeldPastTheEndNeverShowsAmongTheBytes) {
  Archive out;
  out.WriteBytes(QByteArray(5, 'a'));
  EXPECT_EQ(out.Data(), QByteArray(5, 'a'));
  out.WriteInt8(1);
  // Six bytes are written, so this leaves a gap at offsets 6 and 7.
  out.Seek(8);
  out.WriteInt8(2);
  EXPECT_EQ(out.Data(), QByteArray("aaaaa\x01\0\0\x02", 9));
  EXPECT_EQ(out.GetLength(), 9);

  KeptSink sink;
  Archive streamed = Archive::StoringTo(sink, 8);
  streamed.WriteBytes(QByteArray(12, 'x'));
  streamed.WriteInt8(3);
  // The 12 bytes exceed the chunk of 8 and went over whole, so the 3 that follows is the first
  // byte held, at offset 12.
  ASSERT_EQ(streamed.GetHandedOver(), 12);
  // The gap covers offsets 13 to 15, where the reused buffer may still contain x from the previous
  // chunk.
  streamed.Seek(16);
  streamed.WriteInt8(4);
  streamed.HandOverRest();
  EXPECT_EQ(sink.bytes, QByteArray(12, 'x') + QByteArray("\x03\0\0\0\x04", 5));
}

TEST(Archive, BytesHandedOnCannotBeSoughtOrWrittenPast) {
  KeptSink sink;
  Archive streamed = Archive::StoringTo(sink, 8);
  for (int i = 0; i < 8; ++i) streamed.WriteInt32(i);
  ASSERT_GT(streamed.GetHandedOver(), 0);
  EXPECT_THROW(streamed.Seek(0), ArchiveError);
  // Four bytes starting two before the end would run two past it; WriteAt replaces and does not
  // extend.
  EXPECT_THROW(streamed.WriteAt(streamed.GetLength() - 2, QByteArray(4, 'x')), ArchiveError);
  EXPECT_THROW(streamed.WriteAt(-1, QByteArray(1, 'x')), ArchiveError);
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
  // The size counts the seven bytes of the text, without a terminator.
  EXPECT_EQ(out.Data().left(4), QByteArray::fromHex("07000000"));
  Archive in(out.Data());
  MemoryBlock block;
  block.Read(in);
  EXPECT_EQ(block.Bytes(), QByteArray("{\\rtf1}"));

  QByteArray truncated = out.Data();
  // The stored size still says 7 while six bytes follow.
  truncated.chop(1);
  Archive bad(truncated);
  EXPECT_THROW(block.Read(bad), ArchiveError);

  MemoryBlock target(QByteArray("x"));
  // Assigning an empty block counts as success and clears what the target held.
  EXPECT_NE(target.Assign(MemoryBlock()), 0);
  EXPECT_TRUE(target.IsEmpty());
}
