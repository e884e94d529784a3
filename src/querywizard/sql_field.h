#pragma once

// A column of a catalog table, and the list of a table's columns.

#include "querywizard/sql_item.h"

#include <QHash>
#include <QList>

namespace vorrel {

class QueryArchive;

// The version of the table and field records written to query files;
// records of version 0 have no enabled flag, alias or variable name.
inline constexpr quint8 kSqlItemRecordVersion = 1;

class CSQLTable;
struct ColumnCatalogRow;

// The catalog's SQL type codes the model tells apart.
inline constexpr qint16 kSqlChar = 1;
inline constexpr qint16 kSqlVarchar = 12;

class CSQLField : public CSQLItem {
 public:
  explicit CSQLField(CSQLTable* table = nullptr) : m_table(table) {}
  CSQLField(CSQLTable* table, const ColumnCatalogRow& row);
  CSQLField(const CSQLField& other);
  ~CSQLField() override;

  QString GetTypeName() const override { return m_typeName; }
  QString GetRemarks() const override { return m_remarks; }
  CSQLItem* GetParent() const override;
  bool IsField() const override { return true; }
  void SetParent(CSQLItem* parent) override;
  void LoadAlias() override;
  void LoadEnabled() override;
  QString GetDisplayName() const override;

  // 1 for the two character types, the SQL type otherwise.
  virtual int GetTypeClass() const;
  virtual QString GetTableQualifiedName() const;
  // The name in a select list: the table's correlation name and the column
  // where the driver allows correlation names.
  virtual QString GetSelectName() const;
  virtual void LoadVariableName();
  virtual QString GetVariableName() const { return m_variableName; }
  virtual void SetVariableName(const QString& name) { m_variableName = name; }

  CSQLTable* GetTable() const { return m_table; }
  const QString& GetCatalog() const { return m_catalog; }
  const QString& GetOwner() const { return m_owner; }
  qint16 GetSqlDataType() const { return m_sqlDataType; }
  qint32 GetPrecision() const { return m_precision; }
  qint16 GetScale() const { return m_scale; }
  qint16 GetRadix() const { return m_radix; }
  qint16 GetNullable() const { return m_nullable; }
  // A private copy for a join deletes its table with itself.
  void SetOwnsTable(bool owns) { m_ownsTable = owns; }
  bool OwnsTable() const { return m_ownsTable; }
  // The field's record in a query file. A field read carries the version
  // 0 form too (no enabled flag, alias or variable name); the ownership
  // flag it holds is read past, since ownership is the query's to decide.
  void Serialize(QueryArchive& ar);

 private:
  CSQLTable* m_table = nullptr;
  QString m_catalog;
  QString m_owner;
  qint16 m_sqlDataType = 0;
  QString m_typeName;
  qint32 m_precision = 0;
  qint16 m_scale = 0;
  qint16 m_radix = 0;
  qint16 m_nullable = 0;
  QString m_remarks;
  bool m_ownsTable = false;
  QString m_variableName;
};

// A table's fields in catalog order; the list itself owns nothing.
class CSQLFields : public QList<CSQLField*> {
 public:
  // Gives every field a variable name unique without regard to case: the
  // stored names first (kept in the fields), then names made from the
  // column names for the fields without one; map receives the non-empty
  // names under the fields' full names.
  void AssignVariableNames(QHash<QString, QString>& map) const;
};

}  // namespace vorrel
