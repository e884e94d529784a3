#include "engine/util/string_functions.h"

#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"
#include "engine/util/number_text.h"
#include "engine/util/string_tokenizer.h"

#include <QRegularExpression>
#include <QSet>

namespace vorrel {

namespace {

// String ids of the web-address markers, tested in this order.
constexpr int kFirstUrlMarkerId = 6821;
constexpr int kLastUrlMarkerId = 6828;
// "/LAYER:"
constexpr int kLayerSwitchId = 6766;
// The marker table predates secure web addresses; "HTTPS://" does not hold
// "HTTP://", so it is checked beside the table.
constexpr char kSecureWebMarker[] = "HTTPS://";

}  // namespace

int IsNotUrl(const QString& text) {
  const QString upper = text.toUpper();
  if (upper.contains(QLatin1String(kSecureWebMarker))) return 0;
  for (int id = kFirstUrlMarkerId; id <= kLastUrlMarkerId; ++id) {
    const QString marker = LoadResourceString(id);
    if (!marker.isEmpty() && upper.contains(marker)) return 0;
  }
  return 1;
}

int ContainsLetter(const QString& text) {
  for (const QChar c : text) {
    if (c.isLetter()) return 1;
  }
  return 0;
}

int LogFontsDiffer(const LogFont& a, const LogFont& b) {
  const bool same = a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
                    a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
                    a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
                    a.faceName == b.faceName;
  return same ? 0 : 1;
}

int ContainsStringNoCase(const QString& text, const QStringList& list) {
  const QString upper = text.toUpper();
  for (const QString& item : list) {
    if (item.toUpper() == upper) return 1;
  }
  return 0;
}

std::optional<int> ParseLayerSwitch(const QString& argument) {
  const QString prefix = LoadResourceString(kLayerSwitchId);
  const QString trimmed = argument.trimmed();
  if (prefix.isEmpty() || !trimmed.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
  const QStringView rest = QStringView(trimmed).mid(prefix.size());
  if (rest.isEmpty()) return -1;
  // Only a number makes it a switch: "/LAYER:" glued to other text is not one.
  QStringView digits = rest.trimmed();
  if (digits.startsWith(u'+') || digits.startsWith(u'-')) digits = digits.mid(1);
  if (digits.isEmpty() || digits[0] < u'0' || digits[0] > u'9') return std::nullopt;
  return ReadLeadingInt(rest);
}

QString TrimmedRight(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  if (end < text.size()) text.truncate(end);
  return text;
}

QString RemoveLineBreaks(const QString& text) {
  QString result = text;
  result.remove(u'\r');
  result.remove(u'\n');
  return result;
}

QStringList SplitAtLineEnds(const QString& text) {
  // Compiled once: the Editor cuts the text of each of thousands of boxes an
  // import brings, and compiling the pattern cost more than the cut.
  static const QRegularExpression kLineEnds(QStringLiteral("\r\n|\r|\n"));
  return text.split(kLineEnds);
}

QString EscapeApostrophes(const QString& text) {
  QString result = text;
  result.replace(u'\'', QStringLiteral("\\'"));
  return result;
}

QString MakeTabIndent(int n) { return n > 0 ? QString(n, u'\t') : QString(); }

void RemoveDuplicateStrings(QStringList& list) {
  QSet<QString> seen;
  QStringList kept;
  for (const QString& item : std::as_const(list)) {
    if (!seen.contains(item.toUpper())) {
      seen.insert(item.toUpper());
      kept.append(item);
    }
  }
  list = kept;
}

QString JoinCsvLine(const QStringList& items) {
  // A lone quote for an empty row would open a field that swallows the next line.
  if (items.isEmpty()) return {};
  QString line;
  for (const QString& item : items) {
    if (!line.isEmpty()) line += u',';
    line += u'"' + item + u'"';
  }
  return line + QStringLiteral("\r\n");
}

void SplitQuotedCsvLine(const QString& line, QStringList& fields) {
  const auto appendField = [&fields](QStringView piece) {
    QString field = piece.toString();
    field.remove(u'"');
    field = field.trimmed();
    if (!field.isEmpty()) fields.append(field);
  };
  // The closing quote before each separator goes with the other quotes, so a
  // field that was not quoted keeps its last character.
  const QString separator = QStringLiteral(",\"");
  qsizetype start = 0;
  for (qsizetype sep = line.indexOf(separator); sep >= 0; sep = line.indexOf(separator, start)) {
    appendField(QStringView(line).mid(start, sep - start));
    start = sep + 1;
  }
  appendField(QStringView(line).mid(start));
}

QString QuoteCsvField(const QString& value) {
  QString doubled = value;
  doubled.replace(u'"', QStringLiteral("\"\""));
  return u'"' + doubled + u'"';
}

void SplitCsvFieldsUpper(const QString& line, QStringList& fields) {
  StringTokenizer tokenizer;
  for (QString token = tokenizer.FirstToken(line, QStringLiteral(",\"")); !token.isEmpty();
       token = tokenizer.NextToken()) {
    fields.append(token.trimmed().toUpper());
  }
}

void CollectColumnChanges(QStringList& values, const QList<QStringList>& table, int column) {
  if (column < 0) return;
  std::optional<QString> last;
  for (qsizetype row = 1; row < table.size(); ++row) {
    if (table[row].size() <= column) continue;
    const QString& value = table[row][column];
    if (!last || value != *last) {
      values.append(value);
      last = value;
    }
  }
}

}  // namespace vorrel
