#pragma once

// The wizard's first step: the machine's ODBC data sources, a button that
// starts the ODBC administrator to define one, and on Next the connection
// to the chosen source with its tables read.

#include "querywizard/ui/data_source_property_base.h"

class QListWidget;
class QListWidgetItem;
class QProcess;
class QPushButton;

namespace vorrel {

class CDataSourceSelection : public CDataSourcePropertyBase {
  Q_OBJECT

 public:
  // Item data of the list: a source that may be opened, or one whose last
  // connect failed.
  static constexpr int kSourceUsable = 1;
  static constexpr int kSourceFailed = 0;

  explicit CDataSourceSelection(QWidget* parent = nullptr);

  // Lists the sources; asks to define one while there is none, and ends
  // the wizard as cancelled when the user will not.
  int FillDataSourceList();
  void OnAddDataSource();
  void UpdateButtons();
  void OnSetActive() override;
  bool OnWizardNext() override;

  const QString& GetLastDsn() const { return m_strLastDsn; }
  void SetLastDsn(const QString& dsn) { m_strLastDsn = dsn; }
  QListWidget* GetList() const { return m_list; }
  QPushButton* GetAddButton() const { return m_addButton; }

 private:
  // Lists the sources once, without asking.
  int ListDataSources();
  void SelectLastDsn();
  void StayAfterFailure(QListWidgetItem* item, bool markFailed);

  QListWidget* m_list = nullptr;
  QPushButton* m_addButton = nullptr;
  QProcess* m_administrator = nullptr;
  QString m_strLastDsn;
  bool m_filled = false;
};

}  // namespace vorrel
