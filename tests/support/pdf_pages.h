#pragma once

// The pages of a PDF file as poppler's pdfinfo reports them, and the text
// of one page as pdftotext reads it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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

// The text of one page (from 1); empty when pdftotext cannot tell.
inline QString ReadPdfPageText(const QString& path, int page) {
  QProcess text;
  const QString number = QString::number(page);
  text.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), path,
              QStringLiteral("-")});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return QString();
  return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace vorrel::test
