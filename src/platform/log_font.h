#pragma once

// The logical font record that preferences, page headers and imported texts
// carry: height in logical units (negative = character height), weight 400
// normal and 700 bold, and a face name of at most 31 characters.

#include <QString>
#include <QtGlobal>

namespace vorrel {

struct LogFont {
  int height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  quint8 italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0,
         pitchAndFamily = 0;
  QString faceName;
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace vorrel
