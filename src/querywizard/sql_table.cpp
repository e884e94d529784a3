/*
 * Builds a table from a catalog row, forms its quoted and qualified names, and looks up its alias
 * and enabled state in the dictionaries. The table owns the fields in its list: AddChild takes
 * them in, RemoveChild lets them go undeleted, and the destructor destroys those that remain.
 * Separator and place of the catalog come from the session, so set the session before building a
 * name with the catalog in it.
 */
#include "querywizard/sql_table.h"

#include "querywizard/catalog_rows.h"
#include "querywizard/dictionary.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"

#include <memory>

namespace vorrel {

// SQL_QL_START: the catalog stands before the table's name.
inline constexpr int kCatalogAtStart = 1;

CSQLTable::CSQLTable(const TableCatalogRow& row)
    : m_tableType(row.tableType), m_owner(row.owner), m_catalog(row.qualifier), m_remarks(row.remarks) {
  if (!row.tableName.isEmpty()) m_name = row.tableName;
  m_alias = m_name;
}

CSQLTable::CSQLTable(const CSQLTable& other)
    : CSQLItem(other),
      m_withFields(other.m_withFields),
      m_tableType(other.m_tableType),
      m_owner(other.m_owner),
      m_catalog(other.m_catalog),
      m_remarks(other.m_remarks),
      m_correlationName(other.m_correlationName) {}

CSQLTable::~CSQLTable() { DeleteFields(); }

void CSQLTable::DeleteFields() {
  const CSQLFields fields = m_fields;
  // The list is emptied before the first delete, so a call back into this table during a delete
  // meets no dangling field.
  m_fields.clear();
  for (CSQLField* field : fields) {
    // A field that owns its table must not delete this one again.
    field->SetOwnsTable(false);
    delete field;
  }
}

QString CSQLTable::GetFullName() const {
  QString name;
  GetOwnerQualifiedName(name, false);
  return name;
}

CSQLItem* CSQLTable::GetFirstChild(ItemPosition& position) const {
  position = kNoPosition;
  if (m_fields.isEmpty()) return nullptr;
  // position is the index that GetNextChild returns next. With three fields this call returns
  // field 0 and sets 1; the next two calls return fields 1 and 2, the second of them setting
  // kNoPosition.
  position = m_fields.size() > 1 ? 1 : kNoPosition;
  return m_fields.first();
}

CSQLItem* CSQLTable::GetNextChild(ItemPosition& position) const {
  if (position < 0 || position >= m_fields.size()) {
    position = kNoPosition;
    return nullptr;
  }
  CSQLField* field = m_fields.at(position);
  position = position + 1 < m_fields.size() ? position + 1 : kNoPosition;
  return field;
}

int CSQLTable::AddChild(CSQLItem* child) {
  auto* field = dynamic_cast<CSQLField*>(child);
  // An item that is not a field stays with the caller, and the unchanged count is returned.
  if (field == nullptr) return int(m_fields.size());
  m_fields.append(field);
  field->SetParent(this);
  field->SetOwnerControl(m_ownerControl, field->GetItemHandle());
  return int(m_fields.size());
}

bool CSQLTable::RemoveChild(CSQLItem* child) {
  const qsizetype at = m_fields.indexOf(static_cast<CSQLField*>(child));
  if (at < 0) return false;
  // The field is only taken out of the list, so deleting it is now up to the caller.
  m_fields.removeAt(at);
  return true;
}

int CSQLTable::GetOwnerQualifiedName(QString& out, bool withCatalog) const {
  const QString q = Quote();
  const QString s = Separator();
  // The name grows from the inside out. Owner dbo, name Orders, catalog Sales and a separator "."
  // give "Sales"."dbo"."Orders" when the catalog stands first; otherwise the catalog follows the
  // name. Without a session it follows with no separator.
  out = QuoteIdentifier(m_name, q);
  if (!m_owner.isEmpty()) out = QuoteIdentifier(m_owner.trimmed(), q) + s + out;
  if (withCatalog && !m_catalog.isEmpty()) {
    const QString catalog = QuoteIdentifier(m_catalog.trimmed(), q);
    const QString cs = m_session ? m_session->m_strQualifierSeparator : QString();
    const int location = m_session ? m_session->m_nQualifierLocation : 0;
    out = location == kCatalogAtStart ? catalog + cs + out : out + cs + catalog;
  }
  return int(out.size());
}

QString CSQLTable::GetQuotedCorrelationName() const {
  return QuoteIdentifier(m_correlationName, Quote());
}

QString CSQLTable::GetDictionaryKey() const { return m_owner.isEmpty() ? m_name : m_owner + u'.' + m_name; }

void CSQLTable::LoadAlias() {
  QString alias;
  const QString source = m_session ? m_session->m_strDataSourceName : QString();
  const QString key = GetDictionaryKey();
  // A result of 0 means an alias was found; otherwise the dictionary key, such as dbo.Orders,
  // serves as the alias.
  m_alias = ReadAliasFromDictionaries(kLastDictionary, source, false, QString(), key, alias,
                                      m_session ? m_session->GetNotice() : nullptr) == 0
                ? alias
                : key;
}

void CSQLTable::LoadEnabled() {
  int enabled = 1;
  IsEnabledInDictionaries(kLastDictionary, m_session ? m_session->m_strDataSourceName : QString(), false, QString(),
                          GetDictionaryKey(), enabled, m_session ? m_session->GetNotice() : nullptr);
  m_enabled = enabled;
}

void CSQLTable::Serialize(QueryArchive& ar) {
  ar.String(m_name);
  quint8 version = kSqlItemRecordVersion;
  ar.Byte(version);
  ar.String(m_tableType);
  ar.String(m_owner);
  ar.String(m_catalog);
  ar.String(m_remarks);
  ar.String(m_correlationName);
  // On reading, version now holds the record's own value. A version 0 record ends here, and the
  // two members keep what they had.
  if (version >= 1) {
    ar.Flag(m_enabled);
    ar.String(m_alias);
  }
  // The flag is not stored in the record, so a reader must have it set as the writer had, or it
  // would read on from the wrong place.
  if (!m_withFields) return;
  quint32 count = quint32(m_fields.size());
  ar.DWord(count);
  if (ar.IsStoring()) {
    for (CSQLField* field : m_fields) field->Serialize(ar);
    return;
  }
  // A field record takes at least its name's length byte, the version and
  // the fixed numbers.
  ar.CheckedCount(count, 30);
  for (quint32 i = 0; i < count; ++i) {
    // The field belongs to the unique_ptr until it is read completely, so a read that throws
    // neither leaks it nor leaves it in the list.
    auto field = std::make_unique<CSQLField>();
    field->SetSession(m_session);
    field->Serialize(ar);
    AddChild(field.release());
  }
}

}  // namespace vorrel
