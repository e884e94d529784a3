/*
 * Packs and unpacks colour numbers one byte at a time, lowest byte first, which puts red first in
 * the text.
 */
#include "engine/util/color_functions.h"

#include "engine/util/number_text.h"

namespace vorrel {

QString ColorToHexString(quint32 color) {
  // Written digit by digit: an export writes a few colours per object.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  QChar text[7] = {u'#'};
  for (int i = 0; i < 3; ++i) {
    // For 0x0000FF the first round takes 0xFF and the other two take 0, giving #FF0000.
    const quint32 component = (color >> (8 * i)) & 0xff;
    text[1 + 2 * i] = QLatin1Char(kDigits[component >> 4]);
    text[2 + 2 * i] = QLatin1Char(kDigits[component & 0xf]);
  }
  return QString(text, 7);
}

quint32 ColorFromHexString(const QString& text) {
  quint32 color = 0;
  for (int i = 0; i < 3; ++i) {
    const QStringView pair = QStringView(text).mid(1 + 2 * i, 2);
    // The mask keeps a component from spilling into its neighbour's byte.
    const quint32 component = static_cast<quint32>(ReadLeadingInt(pair, 16)) & 0xff;
    color |= component << (8 * i);
  }
  return color;
}

int IsBlackColorString(const QString& text) { return ColorFromHexString(text) == 0 ? 1 : 0; }

}  // namespace vorrel
