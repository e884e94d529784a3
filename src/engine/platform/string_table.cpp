/*
 * Answers look-ups by id from one hash, which the first look-up fills from the resource files and
 * which stays unchanged afterwards. A usable line is a number, a tab and a text with backslash
 * escapes.
 */
#include "engine/platform/string_table.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace vorrel {

namespace {

QString Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash that ends the text has nothing to escape and is kept; before a character other
    // than n, r or t it is dropped, so a doubled one gives one.
    if (c == '\\' && i + 1 < text.size()) {
      const QChar next = text[++i];
      if (next == 'n') out += '\n';
      else if (next == 'r') out += '\r';
      else if (next == 't') out += '\t';
      else out += next;
    } else {
      out += c;
    }
  }
  return out;
}

QHash<int, QString> LoadAll() {
  QHash<int, QString> table;
  const QDir dir(QStringLiteral(":/vorrel/strings"));
  for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(u'\n')) {
      if (line.endsWith(u'\r')) line.chop(1);
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const qsizetype tab = line.indexOf(u'\t');
      // Skips a line without a tab (-1) or with nothing before it (0).
      if (tab <= 0) continue;
      bool ok = false;
      const int id = line.left(tab).toInt(&ok);
      // Files come in name order and insert replaces, so the last line read for an id wins.
      if (ok) table.insert(id, Unescape(line.mid(tab + 1)));
    }
  }
  return table;
}

const QHash<int, QString>& Table() {
  static const QHash<int, QString> table = LoadAll();
  return table;
}

}  // namespace

QString LoadResourceString(int id) { return Table().value(id); }

bool HasResourceString(int id) { return Table().contains(id); }

}  // namespace vorrel
