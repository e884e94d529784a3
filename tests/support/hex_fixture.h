#pragma once
// Hand-made byte fixtures kept as annotated hex text under tests/fixtures:
// pairs of hex digits, blanks and line breaks between them, "#" comments to
// the end of the line.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace vorrel::test {

inline QByteArray LoadHexFixture(const QString& relativePath) {
  QFile file(QStringLiteral(VORREL_SOURCE_FIXTURES "/") + relativePath);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture " + relativePath.toStdString());
  QByteArray hex;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype comment = line.indexOf('#');
    hex += (comment < 0 ? line : line.left(comment)).simplified().replace(" ", "");
  }
  return QByteArray::fromHex(hex);
}

}  // namespace vorrel::test
