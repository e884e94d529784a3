/*
 * Moves style attributes between the object, its raw bytes, an archive and an older 18-byte form.
 * The bytes are the object's own memory, so the order and size of its fields are also the stored
 * format.
 */
#include "model/style_attributes.h"

#include "platform/archive.h"

#include <cstring>

namespace vorrel {

void StyleAttributes::SetRgb(RgbSlot slot, COLORREF colour) {
  rgb[slot][0] = static_cast<quint8>(GetRValue(colour));
  rgb[slot][1] = static_cast<quint8>(GetGValue(colour));
  rgb[slot][2] = static_cast<quint8>(GetBValue(colour));
}

std::array<quint8, StyleAttributes::kSize> StyleAttributes::ToBytes() const {
  std::array<quint8, kSize> bytes;
  std::memcpy(bytes.data(), this, kSize);
  return bytes;
}

void StyleAttributes::FromBytes(const quint8* bytes, int n) {
  if (n <= 0) return;
  // Fewer than kSize bytes overwrite only the leading fields; the rest keep their values.
  std::memcpy(this, bytes, static_cast<std::size_t>(qMin(n, kSize)));
}

void StyleAttributes::Write(Archive& ar) const {
  ar.WriteInt32(kSize);
  const auto bytes = ToBytes();
  ar.WriteRaw(bytes.data(), kSize);
}

void StyleAttributes::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  ar.CheckCount(n, 1);
  quint8 bytes[kSize];
  const int taken = qMin<qint32>(n, kSize);
  ar.ReadRaw(bytes, taken);
  FromBytes(bytes, taken);
  // The bytes of a longer record are passed over, so that the next read starts behind it.
  if (n > kSize) ar.Skip(n - kSize);
}

void StyleAttributes::FromLegacy(const std::array<quint8, 18>& legacy) {
  // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
  auto word = [&legacy](int offset) { return static_cast<quint16>(legacy[offset] | (legacy[offset + 1] << 8)); };
  auto bit = [](quint16 w, int n) { return (w >> n) & 1; };
  const quint16 w10 = word(10);
  const quint16 w12 = word(12);
  const quint16 w14 = word(14);
  const quint16 w16 = word(16);
  fillColor = legacy[2];
  lineColor = legacy[3];
  shadowColor = legacy[4];
  // Bits 6 to 10 hold the pattern: a w12 of 0x0140 gives 5.
  fillPattern = static_cast<quint8>((w12 >> 6) & 0x1F);
  lineWidth = static_cast<quint8>(w10 & 0x0F);
  penStyle = static_cast<quint8>((w10 >> 4) & 0x0F);
  // Only the low half is replaced; the high four bits of frameDepth survive.
  frameDepth = static_cast<quint8>((frameDepth & 0xF0) | (w14 & 0x0F));
  // Bits 10 to 13 of w10 become flags 0 to 3, bit 7 of w16 becomes flag 4, and bits 8 and 9 of w10
  // become 5 and 6. kTopLevelCopy keeps its present state.
  flags = static_cast<quint8>(bit(w10, 10) | (bit(w10, 11) << 1) | (bit(w10, 12) << 2) | (bit(w10, 13) << 3) |
                              (bit(w16, 7) << 4) | (bit(w10, 8) << 5) | (bit(w10, 9) << 6) | (flags & kTopLevelCopy));
}

}  // namespace vorrel
