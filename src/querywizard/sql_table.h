#pragma once

// A table (or view) of the data source's catalog; it owns its fields.

#include "querywizard/sql_field.h"

#include <QList>

namespace vorrel {

struct TableCatalogRow;

class CSQLTable : public CSQLItem {
 public:
  CSQLTable() = default;
  explicit CSQLTable(const TableCatalogRow& row);
  // Copies the table without its fields.
  CSQLTable(const CSQLTable& other);
  ~CSQLTable() override;

  QString GetTypeName() const override { return m_tableType; }
  QString GetFullName() const override;
  QString GetQuotedName() const override { return QuotedName(true); }
  CSQLItem* GetFirstChild(ItemPosition& position) const override;
  CSQLItem* GetNextChild(ItemPosition& position) const override;
  int GetChildCount() const override { return int(m_fields.size()); }
  bool IsField() const override { return false; }
  void LoadAlias() override;
  void LoadEnabled() override;
  int AddChild(CSQLItem* child) override;
  bool RemoveChild(CSQLItem* child) override;

  // The quoted name behind its quoted owner, and with the catalog at the
  // session's catalog location when withCatalog is set; returns its length.
  virtual int GetOwnerQualifiedName(QString& out, bool withCatalog) const;
  virtual QString GetQuotedCorrelationName() const;
  virtual void SetCorrelationName(const QString& name) { m_correlationName = name; }

  // The key dictionary files know the table by: owner "." name, or the name.
  QString GetDictionaryKey() const;
  const QString& GetOwner() const { return m_owner; }
  const QString& GetCatalog() const { return m_catalog; }
  const QString& GetCorrelationName() const { return m_correlationName; }
  const CSQLFields& GetFields() const { return m_fields; }
  // Deletes every field.
  void DeleteFields();
  int HasWithFields() const { return m_withFields; }
  void SetWithFields(int withFields) { m_withFields = withFields; }
  // The table's record in a query file, with its fields while the
  // with-fields flag is set; fields read are new ones of the table.
  void Serialize(QueryArchive& ar);

 private:
  int m_withFields = 1;
  CSQLFields m_fields;
  QString m_tableType;
  QString m_owner;
  QString m_catalog;
  QString m_remarks;
  QString m_correlationName;
};

// An ordered list of tables; whoever fills it owns them.
using CSQLTables = QList<CSQLTable*>;

}  // namespace vorrel
