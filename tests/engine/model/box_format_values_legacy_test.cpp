/*
 * Checks how ReadLegacy unpacks a 17-byte record of the previous version into the current format
 * fields, which the tests read back as bytes and words by offset. ReadLegacyRecord builds the
 * bytes, reads them and checks that the whole record was consumed. The bit test compares a record
 * with one packed bit set against a base record with none set, so a misplaced bit shows up. The
 * remaining tests cover mapped shape numbers and box types, and input that ends too early.
 */
#include "engine/model/box_format_values.h"

#include "engine/platform/archive.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// The 17 stored bytes of a previous-version format record: shape word,
// bytes 2 to 8, and the packed words A (bytes 9-10), B (11-12), C (13-14).
BoxFormatValues ReadLegacyRecord(quint16 shape, quint8 boxType, quint16 a, quint16 b, quint16 c) {
  QByteArray bytes(17, '\0');
  bytes[0] = static_cast<char>(shape & 0xFF);
  bytes[1] = static_cast<char>(shape >> 8);
  // Bytes 2 to 7 hold 0x12 to 0x17, all different, so two swapped bytes would be noticed.
  for (int i = 2; i <= 7; ++i) bytes[i] = static_cast<char>(0x10 + i);
  bytes[8] = static_cast<char>(boxType);
  const quint16 words[] = {a, b, c};
  for (int w = 0; w < 3; ++w) {
    // The low byte goes first: B fills byte 11 with its low half and byte 12 with its high half.
    bytes[9 + 2 * w] = static_cast<char>(words[w] & 0xFF);
    bytes[10 + 2 * w] = static_cast<char>(words[w] >> 8);
  }
  // No test compares these two bytes with a field; the position check shows that they are
  // consumed.
  bytes[15] = '\x55';
  bytes[16] = '\x66';
  Archive ar(bytes);
  BoxFormatValues values;
  values.ReadLegacy(ar);
  EXPECT_EQ(ar.GetPosition(), 17);
  return values;
}

// Where one bit of a packed word lands: the word offset and the bit there;
// offset -1 for bits the old form drops.
struct Landing {
  int word;
  int bit;
};

}  // namespace

TEST(BoxFormatValuesLegacy, EachPackedBitLandsInItsField) {
  const BoxFormatValues base = ReadLegacyRecord(0, 1, 0, 0, 0);
  const BoxFormatValues defaults;
  // Fields the old form does not carry keep the record's defaults.
  EXPECT_EQ(base.GetWord(16), defaults.GetWord(16));
  EXPECT_EQ(base.GetByte(9), defaults.GetByte(9));
  EXPECT_EQ(base.GetWord(10) & 0x8000, defaults.GetWord(10) & 0x8000);
  EXPECT_EQ(base.GetWord(10) & 0x4000, 0x4000) << "the visible bit is always set";
  EXPECT_EQ(base.GetWord(14) & 0xF, 1) << "a frame depth of 0 becomes 1";
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(base.GetByte(i), 0x10 + i);

  // A's bits 0 to 6 keep their places, 7 to 9 move to word 14, and 10 to 15 close up to bits 8 to
  // 13.
  const Landing a[16] = {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4},  {10, 5},  {10, 6},  {14, 0},
                         {14, 1}, {14, 2}, {10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 13}};
  const Landing b[16] = {{12, 11}, {-1, 0}, {-1, 0},  {12, 12}, {12, 0}, {12, 1}, {12, 2}, {12, 3},
                         {12, 4},  {12, 5}, {12, 13}, {12, 6},  {12, 7}, {12, 8}, {12, 9}, {12, 10}};
  Landing c[16];
  for (Landing& l : c) l = {-1, 0};
  c[0] = {14, 6};
  c[1] = {14, 7};
  c[10] = {12, 14};

  const Landing* tables[] = {a, b, c};
  for (int word = 0; word < 3; ++word) {
    for (int bit = 0; bit < 16; ++bit) {
      const quint16 value = static_cast<quint16>(1u << bit);
      const BoxFormatValues read =
          ReadLegacyRecord(0, 1, word == 0 ? value : 0, word == 1 ? value : 0, word == 2 ? value : 0);
      const Landing to = tables[word][bit];
      for (int offset : {10, 12, 14}) {
        int expected = base.GetWord(offset);
        // Offset -1 matches no word, so a dropped bit must leave all three as in base. For A's bit
        // 8 the low four bits go from 1 to 2; flipping the bit in base would give 3.
        if (offset == to.word) {
          // A's bits 7-9 are the frame depth, whose 0 reads as 1.
          if (word == 0 && offset == 14)
            expected = (expected & ~0xF) | (1 << to.bit);
          else
            expected ^= 1 << to.bit;
        }
        EXPECT_EQ(read.GetWord(offset), expected) << "word "
                                                  << "ABC"[word] << " bit " << bit << " at " << offset;
      }
    }
  }
}

TEST(BoxFormatValuesLegacy, ShapeNumbersAndBoxTypesAreMapped) {
  const std::pair<int, int> shapes[] = {{34, 86}, {409, 1}, {500, 1}, {0, 1}};
  for (const auto& [old, current] : shapes)
    EXPECT_EQ(ReadLegacyRecord(static_cast<quint16>(old), 1, 0, 0, 0).GetWord(0), current) << old;
  const std::pair<int, int> types[] = {{0, 0}, {2, 2}, {5, 1}, {8, 4}};
  for (const auto& [old, current] : types)
    EXPECT_EQ(ReadLegacyRecord(0, static_cast<quint8>(old), 0, 0, 0).GetByte(8), current) << old;
}

TEST(BoxFormatValuesLegacy, AShortRecordRaisesTheArchiveError) {
  // One byte less than a full record.
  Archive ar(QByteArray(16, '\0'));
  BoxFormatValues values;
  EXPECT_THROW(values.ReadLegacy(ar), ArchiveError);
}
