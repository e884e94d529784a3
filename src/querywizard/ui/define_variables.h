#pragma once

// The wizard's fifth step, "Define Variables": one row per field to
// retrieve, the field in the row header and its variable name in the only
// visible column. Leaving the step forward writes the names into the
// sheet's variable-name map once every name is valid and unique.

#include "querywizard/command_text.h"
#include "querywizard/ui/data_source_property_base.h"
#include "querywizard/ui/grid_base.h"

namespace vorrel {

class UserNotice;

// The grid of variable names: Tab walks down the names and stops at the
// last; a typed name that is no valid variable name keeps the editor.
class CVariableGrid : public CGridBase {
  Q_OBJECT
 public:
  static constexpr int kNameCol = 1;
  static constexpr int kKeyCol = 2;
  using CGridBase::CGridBase;
  bool ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers) override;

 protected:
  bool ValidateCell(int row, int col, const QString& text) override;
};

class CDefineVariables : public CDataSourcePropertyBase {
  Q_OBJECT
 public:
  explicit CDefineVariables(QWidget* parent = nullptr);
  // The sheet's maps: variable names by field full name, and the second
  // map it shares with Select Data.
  void SetVariableMaps(VariableNameMap* names, VariableNameMap* second);

  void ResetPage() override;
  void OnWizardNotify(int code, qintptr argument) override;
  void OnSetActive() override;
  bool OnWizardNext() override { return ValidateVariables(); }
  bool OnWizardFinish() override;

  void FillVariableGrid();
  // Writes the grid into the map; false, after telling the user and with
  // the map emptied, for a name used twice or not a valid variable name.
  virtual bool ValidateVariables();
  CVariableGrid* GetGrid() const { return m_grid; }
  bool GetRefill() const { return m_bRefill; }
  void SetRefill(bool refill) { m_bRefill = refill; }

 private:
  CVariableGrid* m_grid = nullptr;
  VariableNameMap* m_pVariableNames = nullptr;
  VariableNameMap* m_pSecondNames = nullptr;
  // The grid is filled again before it shows next.
  bool m_bRefill = true;
};

}  // namespace vorrel
