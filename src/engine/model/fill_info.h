#pragma once

// The packed 14-byte fill record of every diagram object: gradient colours
// and the values the fill painter interprets. Two records are equal when all
// 14 bytes are.

#include <QtGlobal>

#include <array>

namespace vorrel {

class Archive;

struct FillInfo {
  static constexpr int kSize = 14;

  quint8 colour1 = 8;  // palette indexes of the two gradient colours
  quint8 colour2 = 1;
  quint8 opacity = 100;  // percent
  quint8 gamma = 1;
  quint8 blend = 5;  // tenths
  quint8 focusX = 0;  // tenths
  quint8 focusY = 0;  // tenths
  quint8 gradientType = 0;
  quint8 brushType = 0;
  quint8 extraPercent1 = 50;
  quint8 extraPercent2 = 50;
  quint8 reserved = 0;
  quint16 angle = 0;

  friend bool operator==(const FillInfo&, const FillInfo&) = default;

  std::array<quint8, kSize> ToBytes() const;
  void FromBytes(const std::array<quint8, kSize>& bytes);

  void Write(Archive& ar) const;
  void Read(Archive& ar);
};

}  // namespace vorrel
