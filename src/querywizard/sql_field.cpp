/*
 * Implements a column: it is filled from a catalog row or a query file record, takes its alias,
 * enabled flag and variable name from the dictionaries, and builds its names for SQL text. The
 * dictionary lookups use the session's data source name and the table's key, so session and table
 * should be set before the Load methods run. AssignVariableNames then works over a whole list to
 * make the variable names unique.
 */
#include "querywizard/sql_field.h"

#include "querywizard/catalog_rows.h"
#include "querywizard/dictionary.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/sql_table.h"

#include <QSet>

namespace vorrel {

CSQLField::CSQLField(CSQLTable* table, const ColumnCatalogRow& row)
    : m_table(table),
      m_catalog(row.qualifier),
      m_owner(row.owner),
      m_sqlDataType(row.dataType),
      m_typeName(row.typeName),
      m_precision(row.precision),
      m_scale(row.scale),
      m_radix(row.radix),
      m_nullable(row.nullable),
      m_remarks(row.remarks) {
  // m_name belongs to the base class, so it cannot stand in the initializer list.
  if (!row.columnName.isEmpty()) m_name = row.columnName;
}

CSQLField::CSQLField(const CSQLField& other) = default;

// Without m_ownsTable the destructor leaves the table alone, so a table can delete its own fields
// without being deleted in turn.
CSQLField::~CSQLField() {
  if (m_ownsTable) {
    CSQLTable* table = m_table;
    m_table = nullptr;
    // The table deletes its fields; this copy is not one of them.
    if (table) table->RemoveChild(this);
    delete table;
  }
}

CSQLItem* CSQLField::GetParent() const { return m_table; }

// A null parent, or one that is not a table, leaves the field without a table.
void CSQLField::SetParent(CSQLItem* parent) { m_table = dynamic_cast<CSQLTable*>(parent); }

QString CSQLField::GetDisplayName() const {
  return (m_table ? m_table->GetAlias() : QString()) + QStringLiteral(": ") + GetAlias();
}

int CSQLField::GetTypeClass() const {
  return m_sqlDataType == kSqlChar || m_sqlDataType == kSqlVarchar ? 1 : m_sqlDataType;
}

QString CSQLField::GetTableQualifiedName() const {
  const QString table = m_table ? m_table->GetFullName() : QString();
  return table.isEmpty() ? GetCommandName() : table + u'.' + GetCommandName();
}

// The correlation setting lives in the session, so a field without a session or table falls back
// to its full name.
QString CSQLField::GetSelectName() const {
  if (m_table && m_session && m_session->m_nCorrelationName != 0)
    return m_table->GetQuotedCorrelationName() + u'.' + GetCommandName();
  return GetFullName();
}

void CSQLField::LoadAlias() {
  QString alias;
  const QString source = m_session ? m_session->m_strDataSourceName : QString();
  const QString tableKey = m_table ? m_table->GetDictionaryKey() : QString();
  UserNotice* notice = m_session ? m_session->GetNotice() : nullptr;
  // A result of 0 means an alias was found; otherwise the column name serves as the alias.
  m_alias = ReadAliasFromDictionaries(kLastDictionary, source, true, tableKey, m_name, alias, notice) == 0 ? alias
                                                                                                           : m_name;
}

void CSQLField::LoadEnabled() {
  // The call's result is not looked at: starting from 1, the field stays enabled unless the lookup
  // writes another value.
  int enabled = 1;
  const QString source = m_session ? m_session->m_strDataSourceName : QString();
  const QString tableKey = m_table ? m_table->GetDictionaryKey() : QString();
  IsEnabledInDictionaries(kLastDictionary, source, true, tableKey, m_name, enabled,
                          m_session ? m_session->GetNotice() : nullptr);
  m_enabled = enabled;
}

// There is no fallback here: when nothing is found the current name stays, and an empty one is
// left to AssignVariableNames.
void CSQLField::LoadVariableName() {
  QString name;
  const QString source = m_session ? m_session->m_strDataSourceName : QString();
  const QString tableKey = m_table ? m_table->GetDictionaryKey() : QString();
  if (ReadVariableFromDictionaries(kLastDictionary, source, tableKey, m_name, name,
                                   m_session ? m_session->GetNotice() : nullptr) == 0)
    m_variableName = name;
}

namespace {

// The first six characters of the attempt followed by the counter, until
// the name is unused; the final name is recorded as used.
QString UniqueVariableName(QString name, QSet<QString>& used) {
  int counter = 0;
  while (used.contains(name.toLower())) {
    ++counter;
    name = name.left(6) + QString::number(counter);
  }
  used.insert(name.toLower());
  return name;
}

}  // namespace

void CSQLFields::AssignVariableNames(QHash<QString, QString>& map) const {
  QSet<QString> used;
  // Stored names claim their places before any name is made up, so a made-up name gives way to a
  // stored one even when its field comes earlier.
  for (CSQLField* field : *this) {
    if (field->GetVariableName().isEmpty()) continue;
    field->SetVariableName(UniqueVariableName(field->GetVariableName(), used));
  }
  for (CSQLField* field : *this) {
    QString name = field->GetVariableName();
    if (name.isEmpty()) {
      const QString base = field->GetAlias().isEmpty() ? field->GetAlias() : field->GetName();
      // "Order Date" becomes "Order_Da".
      name = base.left(8).replace(u' ', u'_');
      name = name.isEmpty() ? name : UniqueVariableName(name, used);
    }
    // Made-up names go only into the map; the field's own variable name stays empty.
    if (!name.isEmpty()) map.insert(field->GetFullName(), name);
  }
}

void CSQLField::Serialize(QueryArchive& ar) {
  ar.String(m_name);
  quint8 version = kSqlItemRecordVersion;
  ar.Byte(version);
  ar.String(m_catalog);
  ar.String(m_owner);
  ar.SWord(m_sqlDataType);
  ar.String(m_typeName);
  ar.DWord(m_precision);
  ar.SWord(m_scale);
  ar.SWord(m_radix);
  ar.SWord(m_nullable);
  ar.String(m_remarks);
  // The flag passes through a local because a value loaded into m_ownsTable would make the
  // destructor delete the table.
  bool ownsTable = m_ownsTable;
  ar.Flag(ownsTable);
  // A version 0 record ends here, and reading on would eat into the next item. Records written now
  // have version 1 and continue.
  if (version < 1) return;
  ar.Flag(m_enabled);
  ar.String(m_alias);
  ar.String(m_variableName);
}

}  // namespace vorrel
