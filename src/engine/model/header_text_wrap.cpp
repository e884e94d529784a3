/*
 * Breaks a header text into lines that fit a cell of a given width, measured in the text's font.
 * WrapHeaderText splits at the existing line ends and keeps the pieces that fit; the others go
 * through WrapHeaderLine, which fills lines word by word.
 */
#include "engine/model/header_text_wrap.h"

#include "engine/platform/font.h"
#include "engine/platform/log_font.h"
#include "engine/platform/text_metrics.h"
#include "engine/util/string_functions.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorrel {

namespace {
constexpr int kCellPadding = 8;
const QString kLineBreak = QStringLiteral("\r\n");
}  // namespace

QString WrapHeaderText(const QString& text, const LogFont* logFont, int width, const TextMetrics& metrics) {
  if (!logFont || text.isEmpty()) return text;
  const Font font = Font::FromLogFont(*logFont);
  const int usable = width - kCellPadding;
  QStringList lines;
  for (const QString& piece : text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
    QString line = TrimmedRight(piece);
    if (!line.isEmpty()) lines.append(line);
  }
  QString result;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (metrics.GetTextExtent(font, lines[i]).cx < usable) {
      result += lines[i];
      if (i + 1 < lines.size()) result += kLineBreak;
    } else {
      result += WrapHeaderLine(lines[i], font, usable, metrics);
    }
  }
  return result;
}

QString WrapHeaderLine(const QString& line, const Font& font, int width, const TextMetrics& metrics) {
  QString result;
  QString current;
  int currentWidth = 0;
  for (const QString& piece : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString word = piece.trimmed();
    if (word.isEmpty()) continue;
    if (metrics.GetTextExtent(font, word).cx + currentWidth < width) {
      current += word + QLatin1Char(' ');
      // The collected line is measured again with its trailing space, so the next word is tested
      // against the real width so far.
      currentWidth = metrics.GetTextExtent(font, current).cx;
      continue;
    }
    // With nothing collected, the word itself is too wide and goes out alone; otherwise the
    // collected line goes out and the word starts the next one.
    const bool alone = current.isEmpty();
    result += alone ? word : current;
    result += kLineBreak;
    current = alone ? QString() : word + QLatin1Char(' ');
    currentWidth = metrics.GetTextExtent(font, current).cx;
  }
  return result + current;
}

}  // namespace vorrel
