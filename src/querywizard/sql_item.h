#pragma once

// An object of the data source's catalog: a table or a column. Names for
// SQL text are quoted and qualified by the rules of the item's session.

#include <QString>

#include <cstdint>

namespace vorrel {

class CODBCSession;
class SQLItemControl;

// The place of a child in its parent's list: the index of the next child to
// give, or kNoPosition when there is none.
using ItemPosition = qsizetype;
inline constexpr ItemPosition kNoPosition = -1;

// The name between two quote strings, a quote string inside it doubled so
// that a name cannot end the quoted identifier early; bare when the driver
// does not quote.
QString QuoteIdentifier(const QString& name, const QString& quote);

class CSQLItem {
 public:
  CSQLItem() = default;
  CSQLItem(const CSQLItem& other) = default;
  CSQLItem& operator=(const CSQLItem&) = delete;
  virtual ~CSQLItem() = default;

  virtual QString GetTypeName() const { return QString(); }
  virtual QString GetRemarks() const { return QString(); }
  virtual QString GetQualifiedName() const;
  virtual QString GetFullName() const { return GetQualifiedName(); }
  // Items and fields split a name holding the separator into two quoted
  // parts unless the data source is a text driver.
  virtual QString GetQuotedName() const;
  virtual QString GetCommandName() const { return GetQuotedName(); }
  virtual CSQLItem* GetParent() const { return nullptr; }
  virtual CSQLItem* GetFirstChild(ItemPosition& position) const;
  virtual CSQLItem* GetNextChild(ItemPosition& position) const;
  virtual int GetChildCount() const { return 0; }
  virtual bool IsField() const = 0;
  virtual void SetParent(CSQLItem*) {}
  virtual QString GetAlias() const { return m_alias; }
  virtual void LoadAlias() = 0;
  virtual void LoadEnabled() = 0;
  virtual int IsEnabled() const { return m_enabled; }
  virtual QString GetDisplayName() const { return GetAlias(); }
  virtual int AddChild(CSQLItem*) { return 0; }
  virtual bool RemoveChild(CSQLItem*) { return false; }

  void SetSession(CODBCSession* session) { m_session = session; }
  CODBCSession* GetSession() const { return m_session; }
  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  void SetAlias(const QString& alias) { m_alias = alias; }
  void SetEnabled(int enabled) { m_enabled = enabled; }
  SQLItemControl* GetOwnerControl() const { return m_ownerControl; }
  std::uint32_t GetItemHandle() const { return m_itemHandle; }
  // Set by the control that shows the item.
  void SetOwnerControl(SQLItemControl* control, std::uint32_t itemHandle) {
    m_ownerControl = control;
    m_itemHandle = itemHandle;
  }

  // Repaints the item in its control; true when the control showed it.
  bool InvalidateItem() const;
  bool SameQualifiedName(const CSQLItem& other) const;
  bool DifferentQualifiedName(const CSQLItem& other) const { return !SameQualifiedName(other); }

 protected:
  // The quoted name by the item rule, or the table rule (split only for a
  // text driver).
  QString QuotedName(bool tableRule) const;
  QString Quote() const;
  QString Separator() const;
  QString DbmsName() const;

  CODBCSession* m_session = nullptr;
  SQLItemControl* m_ownerControl = nullptr;
  std::uint32_t m_itemHandle = 0;
  QString m_name;
  QString m_alias;
  int m_enabled = 1;
};

}  // namespace vorrel
