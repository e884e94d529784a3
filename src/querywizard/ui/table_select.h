#pragma once

// The wizard's second step: the data source's tables in a tree, and the
// list of fields to retrieve that the user fills by dragging tables and
// fields across. It writes the select list of the command text.

#include "querywizard/command_text.h"
#include "querywizard/ui/data_source_property_base.h"

class QCheckBox;

namespace vorrel {

class CDatabaseTreeCtrl;
class CSelectedListCtrl;

class CTableSelect : public CDataSourcePropertyBase {
  Q_OBJECT

 public:
  explicit CTableSelect(QWidget* parent = nullptr);

  void SetContext(CSQLTables* tables, CSQLFields* fields) override;
  void SetVariableMaps(VariableNameMap* names, VariableNameMap* second);
  void OnSetActive() override;
  void ResetPage() override;
  bool OnWizardNext() override;
  void OnWizardBack() override;
  void OnWizardNotify(int code, qintptr argument) override;
  int nextId() const override;

  // The select list of the command text, four fields to a line.
  void AppendSelectList(QString& text);
  // Empties the list of fields to retrieve.
  void ClearSelection();
  void UpdateButtons();
  // A double-click or Enter on the tree: the item joins the list.
  bool OnTreeActivated();

  CDatabaseTreeCtrl* GetTree() const { return m_tree; }
  CSelectedListCtrl* GetRetrieveList() const { return m_listRetrieve; }
  QCheckBox* GetSortBox() const { return m_btnSort; }

 private:
  void OnListRowInserted();
  void OnListRowDeleted();
  void OnSortClicked(bool checked);

  VariableNameMap* m_pVariableNames = nullptr;
  VariableNameMap* m_pSecondNames = nullptr;
  QCheckBox* m_btnSort = nullptr;
  CSelectedListCtrl* m_listRetrieve = nullptr;
  CDatabaseTreeCtrl* m_tree = nullptr;
  bool m_initialised = false;
};

}  // namespace vorrel
