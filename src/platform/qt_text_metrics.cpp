/*
 * Measures text through QFontMetrics, building the Qt font anew on each call.
 */
#include "platform/qt_text_metrics.h"

#include "platform/font.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace vorrel {

Size QtTextMetrics::GetTextExtent(const Font& font, const QString& text) const {
  const QFontMetrics metrics(font.toQFont());
  // Empty text has no width but keeps the full line height.
  return {text.isEmpty() ? 0 : metrics.horizontalAdvance(text), metrics.height()};
}

TextMetric QtTextMetrics::GetTextMetrics(const Font& font) const {
  const QFont qfont = font.toQFont();
  const QFontMetrics metrics(qfont);
  TextMetric tm;
  tm.ascent = metrics.ascent();
  tm.descent = metrics.descent();
  tm.height = tm.ascent + tm.descent;
  // The part of the height beyond the font's pixel size: ascent 15 and descent 4 at size 16 give
  // 3.
  tm.internalLeading = qMax(0, tm.height - qfont.pixelSize());
  tm.externalLeading = qMax(0, metrics.leading());
  tm.aveCharWidth = metrics.averageCharWidth();
  tm.maxCharWidth = metrics.maxWidth();
  return tm;
}

const QtTextMetrics& QtTextMetrics::Instance() {
  static const QtTextMetrics metrics;
  return metrics;
}

}  // namespace vorrel
