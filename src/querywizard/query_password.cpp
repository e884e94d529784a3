/*
 * Finds the key text for scrambled passwords, applies it, and cuts the password out of a connect
 * string. ConnectStringWithoutPassword relies on SplitConnectString, whose head, password and tail
 * joined together give the input back.
 */
#include "querywizard/query_password.h"

#include "querywizard/vesk_profile.h"

namespace vorrel {

namespace {
// The 79-character key of the files written before passwords were left
// out of them.
constexpr char kDefaultQueryFileKey[] =
    "Kq7#vR2!mZ9@xL4$wP8%nB3^tJ6&yH1*cF5(gD0)sA-_eQ=+uW[{iO]}oE;:pT,<lK.>jU/?hN|~bM8";
static_assert(sizeof(kDefaultQueryFileKey) - 1 == 79);
}  // namespace

QByteArray QueryFileKey() {
  const std::optional<QString> stored =
      GetProfileStr(QString::fromLatin1(kVeskSettingsSection), QString::fromLatin1(kQueryFileKeySetting), 256,
                    QString::fromLatin1(kDefaultQueryFileKey));
  const QByteArray key = stored ? stored->toUtf8() : QByteArray();
  // A setting that is present but empty also falls back to the default, so the key returned has at
  // least one byte.
  return key.isEmpty() ? QByteArray(kDefaultQueryFileKey) : key;
}

void ScramblePassword(QByteArray& text, const QByteArray& key) {
  const qsizetype length = std::min(text.size(), key.size());
  for (qsizetype i = 0; i < length; ++i) text[i] = char(text[i] ^ key[i]);
}

// "DSN=a;pwd=b;UID=c" gives head "DSN=a;pwd=", password "b" and tail ";UID=c". Only the first such
// item is split out. When it is the last item, the tail is empty.
ConnectStringParts SplitConnectString(const QString& connect) {
  ConnectStringParts parts;
  qsizetype item = 0;
  while (item < connect.size()) {
    qsizetype end = connect.indexOf(u';', item);
    if (end < 0) end = connect.size();
    if (QStringView(connect).mid(item, end - item).trimmed().startsWith(QLatin1String("PWD="), Qt::CaseInsensitive)) {
      const qsizetype valueStart = connect.indexOf(u'=', item) + 1;
      parts.head = connect.left(valueStart);
      parts.password = connect.mid(valueStart, end - valueStart);
      parts.tail = connect.mid(end);
      parts.hasPassword = true;
      return parts;
    }
    item = end + 1;
  }
  parts.head = connect;
  return parts;
}

QString ConnectStringWithoutPassword(const QString& connect) {
  const ConnectStringParts parts = SplitConnectString(connect);
  return parts.head + parts.tail;
}

}  // namespace vorrel
