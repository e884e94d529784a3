#pragma once

// The pages of a PDF file as poppler's pdfinfo reports them, and the text
// of one page as pdftotext reads it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

namespace vorrel::test {

struct PdfPages {
  int count = -1;  // -1 when pdfinfo cannot tell
  int landscape = 0;
};

inline PdfPages ReadPdfPages(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), path});
  PdfPages pages;
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return pages;
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  const QRegularExpressionMatch count =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(text);
  if (count.hasMatch()) pages.count = count.captured(1).toInt();
  auto sizes = QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)")).globalMatch(text);
  while (sizes.hasNext()) {
    const QRegularExpressionMatch size = sizes.next();
    if (size.captured(1).toDouble() > size.captured(2).toDouble()) ++pages.landscape;
  }
  return pages;
}

// The font may draw "fi", "fl" and the like as one ligature glyph, which
// pdftotext gives back as one character: spelled out again, a page's text
// compares with the text that was printed, whatever letters a temporary
// folder's random name happens to hold.
inline QString WithoutLigatures(QString text) {
  static const std::pair<char16_t, const char*> kLigatures[] = {
      {u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}, {u'\uFB03', "ffi"},
      {u'\uFB04', "ffl"}, {u'\uFB05', "st"}, {u'\uFB06', "st"}};
  for (const auto& [ligature, letters] : kLigatures) text.replace(QChar(ligature), QLatin1String(letters));
  return text;
}

// The text of one page (from 1); empty when pdftotext cannot tell.
inline QString ReadPdfPageText(const QString& path, int page) {
  QProcess text;
  const QString number = QString::number(page);
  text.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), path,
              QStringLiteral("-")});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return QString();
  return WithoutLigatures(QString::fromUtf8(text.readAllStandardOutput()));
}

}  // namespace vorrel::test
