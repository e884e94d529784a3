/*
 * Gives each field of the query a variable name in a grid and keeps the names in a map keyed by
 * the field's full name. A reset only empties the grid and the map and marks the page for refill;
 * the rows are built when the page next becomes active. Next and Finish read the grid back into
 * the map and return false at the first name that is refused. SetVariableMaps has to come first:
 * without a map, filling does nothing and validation passes.
 */
#include "querywizard/ui/define_variables.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/query_strings.h"
#include "querywizard/string_utilities.h"
#include "querywizard/ui/database_open.h"

#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// Fields or tables joined or left the query, the tables of Select Data
// changed, or the data source is changing: the names start again.
constexpr int kVariableResetCodes[] = {0x721, 0x722, 0x723, 0x724, 0x725, 0x727};
}  // namespace

bool CVariableGrid::ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers) {
  // The names stand in one visible column: Tab goes down, Shift+Tab up,
  // and neither adds a row.
  const int row = CurrentGridRow();
  // The key counts as handled even on the last row. Passed on, it would reach
  // CGridBase::MoveRight, which appends a row there.
  if (key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier)) {
    if (row >= 1 && row < GetRowCount()) MoveToCell(row + 1, kNameCol);
    return true;
  }
  // Shift+Tab comes in two forms: Qt's own Backtab key, and Tab with the Shift modifier, which
  // CGridBase::closeEditor sends when an editor was left backwards.
  if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
    if (row > 1) MoveToCell(row - 1, kNameCol);
    return true;
  }
  return CGridBase::ProcessGridKeys(key, modifiers);
}

// Judges one name by itself. An empty name passes, and a name used twice is found only later, by
// ValidateVariables.
bool CVariableGrid::ValidateCell(int, int, const QString& text) {
  if (text.isEmpty() || CheckVariableName(text) == 0) return true;
  if (UserNotice* notice = GetNotice()) notice->ShowMessage(LoadResourceString(qwstr::kVariableBadCharacter).arg(text));
  return false;
}

CDefineVariables::CDefineVariables(QWidget* parent) : CDataSourcePropertyBase(4057, 4064, 4070, parent) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  AddIntroduction(qwstr::kVariablesIntro);
  m_grid = new CVariableGrid(this);
  m_grid->setObjectName(QStringLiteral("variableNames"));
  layout->addWidget(m_grid, 1);
  auto* note = new QLabel(LoadResourceString(qwstr::kVariablesNote), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  m_grid->InitGrid();
}

// The pointers are kept, so the maps must live as long as the page uses them.
void CDefineVariables::SetVariableMaps(VariableNameMap* names, VariableNameMap* second) {
  m_pVariableNames = names;
  m_pSecondNames = second;
}

void CDefineVariables::ResetPage() {
  m_grid->ResetGrid();
  // FillVariableGrid asks the fields for new names only when it finds the map empty, so clearing
  // it here is what makes the names start again.
  if (m_pVariableNames) m_pVariableNames->clear();
  m_bRefill = true;
}

void CDefineVariables::OnWizardNotify(int code, qintptr) {
  for (int reset : kVariableResetCodes)
    if (code == reset) ResetPage();
}

void CDefineVariables::OnSetActive() {
  if (CDatabaseOpen* sheet = GetSheet()) {
    m_grid->SetNotice(sheet->GetNotice());
    sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardFinish);
  }
  // Names from a query file show the first time the step does.
  m_grid->ApplyStoredCells();
  if (m_bRefill) {
    FillVariableGrid();
    m_bRefill = false;
  }
}

// The base class finishes only after the names have passed and are in the map.
bool CDefineVariables::OnWizardFinish() { return ValidateVariables() && CDataSourcePropertyBase::OnWizardFinish(); }

void CDefineVariables::FillVariableGrid() {
  if (!m_pFields || !m_pVariableNames) return;
  m_grid->CommitEdit();
  m_grid->clearContents();
  m_grid->setRowCount(int(m_pFields->size()));
  m_grid->setColumnCount(2);
  // Grid columns count from 1 and Qt's from 0, so key column 2 is Qt column 1. Though hidden, it
  // holds the full name that ValidateVariables reads back as the map key.
  m_grid->setColumnHidden(CVariableGrid::kKeyCol - 1, true);
  m_grid->SetCellText(0, CVariableGrid::kNameCol, LoadResourceString(qwstr::kResultVariableName));
  // Names already in the map are kept. A field that has no entry there then shows an empty name.
  if (m_pVariableNames->isEmpty()) m_pFields->AssignVariableNames(*m_pVariableNames);
  for (int row = 1; row <= m_pFields->size(); ++row) {
    const CSQLField* field = m_pFields->at(row - 1);
    m_grid->SetCellText(row, 0, field->GetDisplayName());
    m_grid->SetCellText(row, CVariableGrid::kKeyCol, field->GetFullName());
    m_grid->SetCellText(row, CVariableGrid::kNameCol, m_pVariableNames->value(field->GetFullName()));
  }
  m_grid->resizeColumnsToContents();
  m_grid->horizontalHeader()->setStretchLastSection(true);
  if (m_grid->GetRowCount() > 0) m_grid->MoveToCell(1, CVariableGrid::kNameCol);
}

bool CDefineVariables::ValidateVariables() {
  if (!m_pVariableNames) return true;
  m_grid->CommitEdit();
  // The map is rebuilt from the grid, so entries of fields no longer listed do not linger.
  m_pVariableNames->clear();
  QSet<QString> used;
  for (int row = 1; row <= m_grid->GetRowCount(); ++row) {
    const QString key = m_grid->GetCellText(row, CVariableGrid::kKeyCol);
    const QString name = m_grid->GetCellText(row, CVariableGrid::kNameCol);
    if (key.isEmpty()) continue;
    if (!name.isEmpty()) {
      int messageId = 0;
      // Names are compared in lower case: with Total in row 1 and TOTAL in row 3, row 3 is refused
      // and becomes the current cell. Empty names skip both checks, so several fields may stay
      // unnamed.
      if (used.contains(name.toLower())) messageId = qwstr::kVariableUsed;
      else if (CheckVariableName(name) != 0) messageId = qwstr::kVariableBadCharacter;
      if (messageId) {
        // The rows above the refused one are already in the map; clearing it leaves no
        // half-written set.
        m_pVariableNames->clear();
        if (CDatabaseOpen* sheet = GetSheet()) sheet->ShowMessage(LoadResourceString(messageId).arg(name));
        m_grid->MoveToCell(row, CVariableGrid::kNameCol);
        return false;
      }
      used.insert(name.toLower());
    }
    m_pVariableNames->insert(key, name);
  }
  return true;
}

}  // namespace vorrel
