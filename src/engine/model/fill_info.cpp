/*
 * Converts the fill record to and from its fixed byte form, which Write and Read pass through the
 * archive unchanged; ToBytes and FromBytes must therefore keep the same byte order.
 */
#include "engine/model/fill_info.h"

#include "engine/platform/archive.h"

namespace vorrel {

std::array<quint8, FillInfo::kSize> FillInfo::ToBytes() const {
  return {colour1, colour2, opacity,       gamma,         blend,    focusX,
          focusY,  gradientType, brushType, extraPercent1, extraPercent2, reserved,
          static_cast<quint8>(angle & 0xFF), static_cast<quint8>(angle >> 8)};
}

void FillInfo::FromBytes(const std::array<quint8, kSize>& b) {
  colour1 = b[0];
  colour2 = b[1];
  opacity = b[2];
  gamma = b[3];
  blend = b[4];
  focusX = b[5];
  focusY = b[6];
  gradientType = b[7];
  brushType = b[8];
  extraPercent1 = b[9];
  extraPercent2 = b[10];
  reserved = b[11];
  // The low byte comes first: 0x2C and 0x01 give 0x012C, an angle of 300.
  angle = static_cast<quint16>(b[12] | (b[13] << 8));
}

void FillInfo::Write(Archive& ar) const {
  const auto bytes = ToBytes();
  ar.WriteRaw(bytes.data(), kSize);
}

void FillInfo::Read(Archive& ar) {
  std::array<quint8, kSize> bytes;
  ar.ReadRaw(bytes.data(), kSize);
  FromBytes(bytes);
}

}  // namespace vorrel
