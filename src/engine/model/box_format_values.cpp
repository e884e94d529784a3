/*
 * Fills, saves and loads the 18-byte format record, whose settings are bit fields in bytes and
 * 16-bit words. Read takes the current form as raw bytes, while ReadLegacy picks a 17-byte form
 * apart bit by bit. ReadLegacy overwrites only the fields it has a value for, so it relies on a
 * record that still holds its defaults.
 */
#include "engine/model/box_format_values.h"

#include "engine/platform/archive.h"
#include "engine/script/legacy_shape_numbers.h"

namespace vorrel {

void BoxFormatValues::SetDefaults() {
  MutableBytes().fill(0);
  Set(Field::FillColor, 1);
  Set(Field::LineColor, 40);
  Set(Field::ShadowColor, 43);
  Set(Field::TextColor, 40);
  Set(Field::BoxType, 1);
  // Line width 1, shadow, frame sides 12 and 13, visible.
  SetWord(10, 0x7101);
  SetWord(12, 0);
  // Frame depth 1, both text alignments centred.
  SetWord(14, 0x0141);
  SetWord(16, 0);
}

void BoxFormatValues::Write(Archive& ar) const { ar.WriteRaw(GetBytes().data(), kSize); }

void BoxFormatValues::Read(Archive& ar) {
  ar.ReadRaw(MutableBytes().data(), kSize);
  if (Get(Field::FrameDepth) == 0) Set(Field::FrameDepth, 1);
}

namespace {

constexpr int kLegacySize = 17;

int Bits(int word, int first, int count) { return (word >> first) & ((1 << count) - 1); }

// Puts value into count bits of word from bit first; the other bits stay.
int PutBits(int word, int first, int count, int value) {
  const int mask = ((1 << count) - 1) << first;
  return (word & ~mask) | ((value << first) & mask);
}

}  // namespace

void BoxFormatValues::ReadLegacy(Archive& ar) {
  quint8 o[kLegacySize];
  ar.ReadRaw(o, kLegacySize);
  auto word = [&o](int at) { return o[at] | (o[at + 1] << 8); };
  const int a = word(9);
  const int b = word(11);
  const int c = word(13);

  SetWord(0, MapLegacyShapeNumber(word(0)));
  Bytes& bytes = MutableBytes();
  // Bytes 2 to 7, the colours to the format byte, have the same offsets in both forms.
  for (int i = 2; i <= 7; ++i) bytes[static_cast<std::size_t>(i)] = o[i];
  bytes[8] = MapLegacyBoxType(o[8]);

  int w10 = GetWord(10);
  w10 = PutBits(w10, 0, 4, Bits(a, 0, 4));
  w10 = PutBits(w10, 4, 4, Bits(a, 4, 3));
  w10 = PutBits(w10, 8, 6, Bits(a, 10, 6));
  // Sets the visible bit whatever the input holds.
  w10 = PutBits(w10, 14, 1, 1);
  SetWord(10, w10);

  int w14 = GetWord(14);
  const int frameDepth = Bits(a, 7, 3);
  w14 = PutBits(w14, 0, 4, frameDepth == 0 ? 1 : frameDepth);
  w14 = PutBits(w14, 6, 2, Bits(c, 0, 2));
  SetWord(14, w14);

  int w12 = GetWord(12);
  // With b = 0x0C91, bits 4 to 9 give shape number 9, bits 11 to 15 give fill pattern 1, and bits
  // 0 and 10 set the assistant and branch flags.
  w12 = PutBits(w12, 0, 6, Bits(b, 4, 6));
  w12 = PutBits(w12, 6, 5, Bits(b, 11, 5));
  w12 = PutBits(w12, 11, 1, Bits(b, 0, 1));
  w12 = PutBits(w12, 12, 1, Bits(b, 3, 1));
  w12 = PutBits(w12, 13, 1, Bits(b, 10, 1));
  w12 = PutBits(w12, 14, 1, Bits(c, 10, 1));
  SetWord(12, w12);
}

}  // namespace vorrel
