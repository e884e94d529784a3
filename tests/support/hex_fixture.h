#pragma once
// Hand-made byte fixtures kept as annotated hex text: pairs of hex digits with
// white space between them, "#" comments to the end of the line, so each
// field can be named.

#include "support/temp_config.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace vorrel::test {

inline QByteArray ParseHex(const QString& text) {
  QByteArray hex;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    hex += line.section(QLatin1Char('#'), 0, 0).simplified().remove(QLatin1Char(' ')).toLatin1();
  }
  return QByteArray::fromHex(hex);
}

// A fixture under tests/fixtures; a missing fixture fails the test loudly.
inline QByteArray LoadHexFixture(const QString& relative) {
  QFile file(FixturePath(relative));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture " + relative.toStdString());
  return ParseHex(QString::fromUtf8(file.readAll()));
}

}  // namespace vorrel::test
