#pragma once

// A font description in the layout the stored documents and the font table
// use: five signed 32-bit metrics, eight bytes of style and quality, and a
// face name of at most 31 characters.

#include <QString>
#include <QtGlobal>

namespace vorrel {

struct LogFont {
  static constexpr int kMaxFaceNameLength = 31;

  qint32 height = 0;
  qint32 width = 0;
  qint32 escapement = 0;
  qint32 orientation = 0;
  qint32 weight = 0;
  quint8 italic = 0;
  quint8 underline = 0;
  quint8 strikeOut = 0;
  quint8 charSet = 0;
  quint8 outPrecision = 0;
  quint8 clipPrecision = 0;
  quint8 quality = 0;
  quint8 pitchAndFamily = 0;
  QString faceName;

  // Stores at most kMaxFaceNameLength characters, as the stored record holds.
  void SetFaceName(const QString& name) { faceName = name.left(kMaxFaceNameLength); }

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace vorrel
