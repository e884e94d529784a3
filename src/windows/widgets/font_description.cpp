/*
 * Lists font families as records, either from Qt's font database or from a replacement held in one
 * static slot that the getter reads and the setter overwrites.
 */
#include "windows/widgets/font_description.h"

#include <QFontDatabase>

namespace vorrel {

namespace {

std::optional<std::vector<AvailableFont>>& FixedFonts() {
  static std::optional<std::vector<AvailableFont>> fonts;
  return fonts;
}

}  // namespace

std::vector<AvailableFont> ListAvailableFonts() {
  // An empty replacement list still counts as set; only nullopt falls through to the database.
  if (FixedFonts()) return *FixedFonts();
  std::vector<AvailableFont> fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    AvailableFont font;
    font.faceName = family;
    font.charSet =
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol) ? kSymbolCharSet : kAnsiCharSet;
    font.scalable = QFontDatabase::isScalable(family);
    // Scalable families keep pointSizes empty.
    if (!font.scalable) font.pointSizes = QFontDatabase::pointSizes(family);
    fonts.push_back(font);
  }
  return fonts;
}

void SetAvailableFonts(std::optional<std::vector<AvailableFont>> fonts) { FixedFonts() = std::move(fonts); }

}  // namespace vorrel
