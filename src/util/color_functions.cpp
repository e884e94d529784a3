/*
 * Converts between a colour number with red in its lowest byte and the text "#RRGGBB", so 0x0000FF
 * becomes "#FF0000" and back.
 */
#include "util/color_functions.h"

#include "util/number_text.h"

namespace vorrel {

QString ColorToHexString(quint32 color) {
  return QStringLiteral("#%1%2%3")
      .arg(color & 0xff, 2, 16, QLatin1Char('0'))
      .arg((color >> 8) & 0xff, 2, 16, QLatin1Char('0'))
      .arg((color >> 16) & 0xff, 2, 16, QLatin1Char('0'))
      .toUpper();
}

quint32 ColorFromHexString(const QString& text) {
  quint32 color = 0;
  for (int i = 0; i < 3; ++i) {
    // The pairs start at characters 1, 3 and 5, behind the "#".
    const QStringView pair = QStringView(text).mid(1 + 2 * i, 2);
    const quint32 component = static_cast<quint32>(ReadLeadingInt(pair, 16)) & 0xff;
    color |= component << (8 * i);
  }
  return color;
}

int IsBlackColorString(const QString& text) { return ColorFromHexString(text) == 0 ? 1 : 0; }

}  // namespace vorrel
