#pragma once

// One font offered in a font-name list, and the fonts the system offers.
// Tests put a fixed list of fonts in place so that the lists never depend on
// the fonts installed.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vorrel {

struct FontDescription {
  static constexpr quint32 kPrinterFont = 0x100;
  static constexpr quint32 kTrueTypeFont = 0x200;
  static constexpr quint32 kDeviceFont = 0x400;

  QString faceName;
  QString scriptName;
  quint8 charSet = 0;
  quint8 pitchAndFamily = 0;
  quint32 type = 0;
};

// A font as the system lists it: one entry per face and character set.
struct AvailableFont {
  QString faceName;
  QString scriptName;
  quint8 charSet = 0;
  quint8 pitchAndFamily = 0;
  bool scalable = true;   // outline fonts draw at any size
  QList<int> pointSizes;  // the sizes a bitmap font offers
};

inline constexpr quint8 kAnsiCharSet = 0;
inline constexpr quint8 kDefaultCharSet = 1;
inline constexpr quint8 kSymbolCharSet = 2;
inline constexpr quint8 kMacCharSet = 77;

// The font database's families, or the list put in place.
std::vector<AvailableFont> ListAvailableFonts();
// None puts the font database back.
void SetAvailableFonts(std::optional<std::vector<AvailableFont>> fonts);

}  // namespace vorrel
