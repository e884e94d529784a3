/*
 * Judges a statement by its first word and by a scan for semicolons outside quotes, without
 * parsing the SQL.
 */
#include "engine/platform/single_query.h"

#include <QRegularExpression>

namespace vorrel {

bool IsSingleQuery(const QString& select) {
  QString text = select.trimmed();
  while (text.endsWith(u';')) text = text.chopped(1).trimmed();
  const QString first = text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
  if (first != QLatin1StringView("SELECT") && first != QLatin1StringView("WITH")) return false;
  QChar quote;
  for (const QChar c : text) {
    if (!quote.isNull()) {
      // A doubled quote, as in 'it''s', closes here and reopens at the next character, so the scan
      // stays inside the quoted text.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      quote = c == u'[' ? QChar(u']') : c;
      continue;
    }
    if (c == u';') return false;
  }
  return true;
}

}  // namespace vorrel
