#pragma once

// The wizard's third step, "Specify Relationships": the join editor with a
// vertical tool bar for the kind of the selected join and the "Auto Join
// Tables" box. It keeps the editor in step with the tables of the retrieve
// list, refuses to go on while the tables are not related, and gives the
// FROM and WHERE pieces of the command text.

#include "querywizard/ui/data_source_property_base.h"

class QAction;
class QCheckBox;
class QToolBar;

namespace vorrel {

class CFieldJoin;
class CJoinEditor;

class CJoinsPage : public CDataSourcePropertyBase {
  Q_OBJECT

 public:
  explicit CJoinsPage(QWidget* parent = nullptr);
  ~CJoinsPage() override;

  void SetSession(CODBCSession* session) override;
  void ResetPage() override;
  void OnWizardNotify(int code, qintptr argument) override;
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardFinish() override;

  // Appends the join pieces: outer-join escapes or the table list to
  // fromText (behind " FROM "), the inner-join conditions to whereText.
  void BuildJoinClauses(CODBCSession* session, QString& whereText, QString& fromText);
  void ConvertOuterJoinsIfManyTables();
  int GetTotalJoinCount() const;
  // The tables of the retrieve list, in the order it first names them.
  CSQLTables GetSelectedTables() const;
  void UpdateWizardButtons();

  CJoinEditor* GetJoinEditor() const { return m_joinEditor; }
  QToolBar* GetToolBar() const { return m_toolBar; }
  QAction* KindAction(int kind) const;
  QCheckBox* GetAutoJoinBox() const { return m_autoJoinBox; }

  // The editor's selection changed: the tool bar follows it.
  void OnJoinSelected(CFieldJoin* join);
  // A kind button of the tool bar.
  void OnKindCommand(int kind);
  void OnAutoJoinClicked();

 private:
  void SetKindButtonsEnabled(bool inner, bool left, bool right);

  CJoinEditor* m_joinEditor = nullptr;
  QToolBar* m_toolBar = nullptr;
  QCheckBox* m_autoJoinBox = nullptr;
  bool m_bRefresh = true;
  bool m_editorShown = false;
};

// The 16-pixel tool-bar pictures of the join kinds: a thick bar, an arrow
// pointing left, an arrow pointing right.
QIcon JoinKindToolIcon(int kind);

}  // namespace vorrel
