#pragma once
// Byte fixtures written as text: pairs of hex digits separated by white
// space, "#" to the end of a line a comment, so each field can be named.

#include "support/temp_config.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace vorrel::test {

inline QByteArray ParseHex(const QString& text) {
  QByteArray bytes;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString data = line.section(QLatin1Char('#'), 0, 0);
    for (const QString& pair : data.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      bool ok = false;
      const uint value = pair.trimmed().toUInt(&ok, 16);
      if (ok && value <= 0xFF) bytes.append(static_cast<char>(value));
    }
  }
  return bytes;
}

// A fixture under tests/fixtures; empty when it cannot be read.
inline QByteArray LoadHexFixture(const QString& relative) {
  QFile file(FixturePath(relative));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ParseHex(QString::fromUtf8(file.readAll()));
}

}  // namespace vorrel::test
