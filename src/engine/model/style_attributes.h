#pragma once

// The packed 26-byte style record of every diagram object: palette indexes
// of fill, line and shadow, pen, frame flags, and RGB copies of the palette
// colours it uses. Stored raw, so the field order is the byte order.

#include "engine/platform/colorref.h"

#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;
class BoxFormatValues;
class LegacyLineAttributes;

struct StyleAttributes {
  static constexpr int kSize = 26;

  // Bits of the flags byte.
  static constexpr quint8 kFrameLeft = 0x01;
  static constexpr quint8 kFrameTop = 0x02;
  static constexpr quint8 kFrameRight = 0x04;
  static constexpr quint8 kFrameBottom = 0x08;
  static constexpr quint8 kGradient = 0x10;
  static constexpr quint8 kShadow = 0x20;
  static constexpr quint8 kStackedFrames = 0x40;
  static constexpr quint8 kTopLevelCopy = 0x80;

  // The six RGB copies, in record order.
  enum RgbSlot { kFillRgb, kLineRgb, kShadowRgb, kFillColor1Rgb, kFillColor2Rgb, kSecondFillRgb, kRgbSlotCount };

  quint8 fillColor = 1;
  quint8 fillPattern = 0;
  quint8 lineColor = 40;
  quint8 shadowColor = 43;
  quint8 penStyle = 0;
  quint8 lineWidth = 1;
  quint8 flags = kFrameRight | kFrameBottom | kShadow;
  quint8 frameDepth = 0x01;  // low nibble: depth of shadows and stacked frames
  quint8 rgb[kRgbSlotCount][3] = {{255, 255, 128}, {0, 0, 0}, {128, 128, 128},
                                  {255, 0, 0},     {255, 255, 128}, {0, 0, 0}};

  friend bool operator==(const StyleAttributes&, const StyleAttributes&) = default;

  COLORREF GetRgb(RgbSlot slot) const { return RGB(rgb[slot][0], rgb[slot][1], rgb[slot][2]); }
  void SetRgb(RgbSlot slot, COLORREF colour);

  std::array<quint8, kSize> ToBytes() const;
  // Fills the first n bytes of the record (n at most 26); the rest keep their values.
  void FromBytes(const quint8* bytes, int n);

  // int32 26, then the 26 bytes.
  void Write(Archive& ar) const;
  // int32 n, then n bytes into the record: a longer record is cut to 26
  // bytes, a shorter one leaves the remaining bytes as they were.
  void Read(Archive& ar);

  // Takes the style fields over from the format record of the previous
  // major version; the RGB copies keep their values.
  void FromLegacy(const BoxFormatValues& legacy);
  // Takes the colours, line style and width of a previous-version line
  // record; the other fields keep their values.
  void FromLegacy(const LegacyLineAttributes& legacy);
};

static_assert(sizeof(StyleAttributes) == StyleAttributes::kSize, "the style record is stored raw");

}  // namespace vorrel
