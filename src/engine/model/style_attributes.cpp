/*
 * Moves the style record to and from raw bytes and archives, and fills it from two older record
 * types. ToBytes and FromBytes copy the object's own memory, so reordering or resizing a field
 * changes the stored format. Write and Read add a length in front of those bytes.
 */
#include "engine/model/style_attributes.h"

#include "engine/model/box_format_values.h"
#include "engine/model/line_attributes.h"
#include "engine/platform/archive.h"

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
  // A negative length would turn into a huge size in the cast below.
  if (n <= 0) return;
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
  // Leaves the archive just behind the record: of 30 stored bytes, 26 are taken and 4 skipped.
  if (n > kSize) ar.Skip(n - kSize);
}

void StyleAttributes::FromLegacy(const BoxFormatValues& legacy) {
  using F = BoxFormatValues::Field;
  fillColor = static_cast<quint8>(legacy.Get(F::FillColor));
  lineColor = static_cast<quint8>(legacy.Get(F::LineColor));
  shadowColor = static_cast<quint8>(legacy.Get(F::ShadowColor));
  fillPattern = static_cast<quint8>(legacy.Get(F::FillPattern));
  lineWidth = static_cast<quint8>(legacy.Get(F::LineWidth));
  penStyle = static_cast<quint8>(legacy.Get(F::PenStyle));
  // Only the low nibble is replaced, so the legacy depth has to fit in four bits: 0x31 with depth
  // 2 gives 0x32.
  frameDepth = static_cast<quint8>((frameDepth & 0xF0) | legacy.Get(F::FrameDepth));
  // The four frame sides keep their order, left to bottom.
  int newFlags = legacy.Get(F::FrameSides);
  if (legacy.Get(F::Gradient)) newFlags |= kGradient;
  if (legacy.Get(F::Shadow)) newFlags |= kShadow;
  if (legacy.Get(F::StackedFrames)) newFlags |= kStackedFrames;
  // Flags are rebuilt from the legacy values, and only the top-level bit survives from before:
  // 0xA0 with sides 0x0C and nothing else gives 0x8C.
  flags = static_cast<quint8>(newFlags | (flags & kTopLevelCopy));
}

void StyleAttributes::FromLegacy(const LegacyLineAttributes& legacy) {
  using F = LegacyLineAttributes::Field;
  lineColor = static_cast<quint8>(legacy.Get(F::LineColor));
  fillColor = static_cast<quint8>(legacy.Get(F::FillColor));
  penStyle = static_cast<quint8>(legacy.Get(F::LineStyle));
  lineWidth = static_cast<quint8>(legacy.Get(F::LineWidth));
}

}  // namespace vorrel
