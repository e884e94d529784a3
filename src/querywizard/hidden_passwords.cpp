#include "querywizard/hidden_passwords.h"

#include "engine/platform/string_table.h"
#include "querywizard/query_strings.h"

#include <QHash>

namespace vorrel {

namespace {
// The table lives as long as the library; the highest number a 16-bit
// table of the older form could give bounds it.
constexpr int kLastHiddenPassword = 0xFFFF;

QHash<int, QString>& HiddenPasswordTable() {
  static QHash<int, QString> table;
  return table;
}

// Where the value of the item starting at valueStart ends in a command
// text, whose connect string stands in single quotes with its own quotes
// doubled: a braced value through its closing brace ("}}" stands for one
// brace), else the first ";" or the quote that closes the connect string.
qsizetype PasswordValueEnd(const QString& text, qsizetype valueStart) {
  const bool braced = valueStart < text.size() && text.at(valueStart) == u'{';
  for (qsizetype i = braced ? valueStart + 1 : valueStart; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
    if (c == u'\'') {
      if (!doubled) return i;
      ++i;
    } else if (braced && c == u'}') {
      if (!doubled) return i + 1;
      ++i;
    } else if (!braced && c == u';') {
      return i;
    }
  }
  return text.size();
}

// The password as the data source receives it.
QString PlainPassword(const QString& value) {
  QString password = value;
  password.replace(QStringLiteral("''"), QStringLiteral("'"));
  if (password.startsWith(u'{')) {
    password = password.mid(1);
    if (password.endsWith(u'}')) password.chop(1);
    password.replace(QStringLiteral("}}"), QStringLiteral("}"));
  }
  return password;
}

// The password as a value of the command text's connect string.
QString CommandPasswordValue(const QString& password) {
  QString value = password;
  if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.contains(u'='))
    value = u'{' + value.replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
  return DoubleChar(value, u'\'');
}
}  // namespace

int KeepHiddenPassword(const QString& password) {
  if (password.isEmpty()) return 0;
  QHash<int, QString>& table = HiddenPasswordTable();
  for (auto it = table.cbegin(); it != table.cend(); ++it)
    if (it.value() == password) return it.key();
  for (int number = kFirstHiddenPassword; number <= kLastHiddenPassword; ++number) {
    if (table.contains(number)) continue;
    table.insert(number, password);
    return number;
  }
  return 0;
}

QString HiddenPasswordText(int number) { return HiddenPasswordTable().value(number); }

void ForgetHiddenPassword(int number) { HiddenPasswordTable().remove(number); }

void HidePassword(QString& text, int& number) {
  const QString keyword = LoadResourceString(qwstr::kPwdKeyword);
  const qsizetype item = text.indexOf(keyword);
  if (keyword.isEmpty() || item < 0) return;
  const qsizetype valueStart = item + keyword.size();
  const qsizetype valueEnd = PasswordValueEnd(text, valueStart);
  const QString password = PlainPassword(text.mid(valueStart, valueEnd - valueStart));
  const int kept = KeepHiddenPassword(password);
  if (number != 0 && number != kept) ForgetHiddenPassword(number);
  number = kept;
  const QString shown = kept != 0 ? u'#' + QString::number(kept) : QString();
  text.replace(valueStart, valueEnd - valueStart, shown);
}

void RestorePassword(QString& text, const QString& password) {
  const QString keyword = LoadResourceString(qwstr::kPwdKeyword);
  const qsizetype item = text.indexOf(keyword);
  if (keyword.isEmpty() || item < 0) return;
  const qsizetype valueStart = item + keyword.size();
  text.replace(valueStart, PasswordValueEnd(text, valueStart) - valueStart, CommandPasswordValue(password));
}

QString DoubleChar(const QString& text, QChar c) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    out += ch;
    if (ch == c) out += ch;
  }
  return out;
}

}  // namespace vorrel
