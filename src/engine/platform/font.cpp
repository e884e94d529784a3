/*
 * Makes a Font from a stored record and a QFont from a Font. BaseFont sets face, weight and style,
 * and toQFont then adds a pixel size chosen by the sign of the height; character set and
 * escapement are carried in Font but do not enter the QFont.
 */
#include "engine/platform/font.h"

#include "engine/platform/log_font.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

constexpr int kDefaultCharacterHeight = 13;

QFont BaseFont(const Font& f) {
  QFont font(f.faceName);
  font.setWeight(static_cast<QFont::Weight>(f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  return font;
}

}  // namespace

Font Font::FromLogFont(const LogFont& logFont) {
  Font font;
  if (!logFont.faceName.isEmpty()) font.faceName = logFont.faceName;
  font.height = logFont.height;
  font.weight = logFont.weight;
  font.italic = logFont.italic != 0;
  font.underline = logFont.underline != 0;
  font.strikeOut = logFont.strikeOut != 0;
  font.charSet = logFont.charSet;
  font.escapement = logFont.escapement;
  return font;
}

QFont Font::toQFont(double scale) const {
  QFont font = BaseFont(*this);
  double pixels = kDefaultCharacterHeight * std::abs(scale);
  if (height < 0) {
    pixels = -height * std::abs(scale);
  } else if (height > 0) {
    // A cell height: find the character height whose ascent plus descent
    // gives it, from the proportions of this face.
    QFont probe = font;
    // A trial size to learn the proportions: if ascent plus descent is 115 here, a cell height of
    // 23 at scale 1 gives 20 pixels.
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    pixels = height * std::abs(scale) * (cell > 0 ? 100.0 / cell : 1.0);
  }
  // Qt does not accept a pixel size of 0, which a small scale could round to.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return font;
}

}  // namespace vorrel
