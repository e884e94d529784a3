#pragma once

// The description of a font as the stored documents keep it: the 92-byte
// record of height, width, angles, weight, style bytes and face name.

#include <QString>
#include <QtGlobal>

namespace vorrel {

struct LogFont {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;
  quint8 italic = 0;
  quint8 underline = 0;
  quint8 strikeOut = 0;
  quint8 charSet = 0;
  quint8 outPrecision = 0;
  quint8 clipPrecision = 0;
  quint8 quality = 0;
  quint8 pitchAndFamily = 0;
  QString faceName;  // at most 31 characters

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace vorrel
