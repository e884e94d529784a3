/*
 * Builds the quoted and qualified names shared by tables and columns, and gives the defaults for
 * items without children. Quote string, separator and DBMS name are read from the session at each
 * call, so a name can change when the session does. A qualified name grows from the parent's full
 * name downwards.
 */
#include "querywizard/sql_item.h"

#include "engine/platform/string_table.h"
#include "querywizard/item_control.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_strings.h"

namespace vorrel {

// Without a session names stay unquoted, since QuoteIdentifier returns them bare for an empty
// quote string.
QString CSQLItem::Quote() const { return m_session ? m_session->m_strQuoteChar : QString(); }

QString CSQLItem::Separator() const { return m_session ? m_session->m_strNameSeparator : QStringLiteral("."); }

QString CSQLItem::DbmsName() const { return m_session ? m_session->m_strDbmsName : QString(); }

QString CSQLItem::QuotedName(bool tableRule) const {
  const QString name = m_name.trimmed();
  if (name.isEmpty()) return QString();
  const QString q = Quote();
  const QString s = Separator();
  const bool textDriver = DbmsName().compare(LoadResourceString(qwstr::kTextDbms), Qt::CaseInsensitive) == 0;
  // Searching for an empty separator would match at 0 and split off an empty first part, so it
  // counts as not found.
  const qsizetype split = s.isEmpty() ? -1 : name.indexOf(s);
  // By the item rule a.b becomes "a"."b", or "a.b" for a text driver; the table rule is the
  // reverse. Only the first separator splits: a.b.c gives "a"."b.c".
  if (split >= 0 && textDriver == tableRule) {
    return QuoteIdentifier(name.left(split), q) + s + QuoteIdentifier(name.mid(split + s.size()), q);
  }
  return QuoteIdentifier(name, q);
}

QString CSQLItem::GetQuotedName() const { return QuotedName(false); }

QString CSQLItem::GetQualifiedName() const {
  QString result = GetParent() ? GetParent()->GetFullName() : QString();
  if (!m_name.trimmed().isEmpty()) {
    // The separator is added only after a non-empty parent name, so an item without a parent gets
    // no leading one.
    if (!result.isEmpty()) result += Separator();
    result += QuotedName(false);
  }
  return result;
}

// Both child methods set kNoPosition, so a loop over the children of a childless item ends at
// once.
CSQLItem* CSQLItem::GetFirstChild(ItemPosition& position) const {
  position = kNoPosition;
  return nullptr;
}

CSQLItem* CSQLItem::GetNextChild(ItemPosition& position) const {
  position = kNoPosition;
  return nullptr;
}

bool CSQLItem::InvalidateItem() const {
  if (m_ownerControl == nullptr || !m_ownerControl->HasWindow()) return false;
  return m_ownerControl->InvalidateItemRect(m_itemHandle);
}

bool CSQLItem::SameQualifiedName(const CSQLItem& other) const {
  return GetQualifiedName().compare(other.GetQualifiedName(), Qt::CaseInsensitive) == 0;
}

QString QuoteIdentifier(const QString& name, const QString& quote) {
  if (quote.isEmpty()) return name;
  QString inner = name;
  // Doubling comes before the outer quotes are added, which must stay single: a"b becomes "a""b".
  inner.replace(quote, quote + quote);
  return quote + inner + quote;
}

}  // namespace vorrel
