#pragma once

// The wizard's fourth step, "Limit Retrieved Cases": the fields of the
// tables in use, the data source's SQL functions and the criteria grid,
// with "Prompt For Value ..." for a PROMPT macro in an expression cell. It
// holds the criteria text the command puts behind WHERE.

#include "querywizard/ui/data_source_property_base.h"

class QPushButton;

namespace vorrel {

class CDatabaseTreeCtrl;
class CDefinePromptDialog;
class CFunctionListBox;
class CWhereGrid;

class CWherePage : public CDataSourcePropertyBase {
  Q_OBJECT
 public:
  explicit CWherePage(QWidget* parent = nullptr);

  void SetSession(CODBCSession* session) override;
  void SetContext(CSQLTables* tables, CSQLFields* fields) override;
  void ResetPage() override { ResetCriteria(); }
  void OnWizardNotify(int code, qintptr argument) override;
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardFinish() override;

  // "(" criteria ")" into out when there are criteria; out is otherwise
  // left as it is. 0 always.
  int GetCriteria(QString& out);
  void ResetCriteria();
  // The criteria text as last built or read.
  const QString& GetCriteriaText() const { return m_strCriteria; }
  void SetCriteriaText(const QString& text) { m_strCriteria = text; }

  CWhereGrid* GetGrid() const { return m_grid; }
  CFunctionListBox* GetFunctionList() const { return m_functions; }
  CDatabaseTreeCtrl* GetFieldTree() const { return m_tree; }
  QPushButton* GetPromptButton() const { return m_promptButton; }

  void OnTreeActivated();
  void OnFunctionActivated();
  void OnPromptForValue();

 signals:
  // The prompt dialog is about to run modally (tests answer it).
  void promptDialogOpened(CDefinePromptDialog* dialog);

 private:
  // False, after telling the user, while a row is neither complete nor empty.
  bool CheckExpressions();
  CWhereGrid* m_grid = nullptr;
  CFunctionListBox* m_functions = nullptr;
  CDatabaseTreeCtrl* m_tree = nullptr;
  QPushButton* m_promptButton = nullptr;
  QString m_strCriteria;
};

}  // namespace vorrel
