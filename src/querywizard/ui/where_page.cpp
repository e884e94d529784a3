/*
 * Builds the step that turns the user's conditions into the criteria text of the query. A
 * double-clicked field or function goes into the grid's current expression cell, and the prompt
 * button does the same for a macro. Texts stay in the grid until GetCriteria asks for them and
 * builds the criteria into m_strCriteria. The grid needs its session and field list, handed on by
 * SetSession and SetContext, before OnSetActive can list the tables in use. Leaving by Next or
 * Finish depends on CheckExpressions, while a removed table or a changing source empties the
 * criteria.
 */
#include "querywizard/ui/where_page.h"

#include "engine/platform/string_table.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_strings.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/define_prompt_dialog.h"
#include "querywizard/ui/function_list_box.h"
#include "querywizard/ui/where_grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// The codes of the sheet's notifications this step acts on.
constexpr int kWhereTableRemoved = 0x722;
constexpr int kWhereSourceChanging = 0x723;
// Sent by this page when a cell text changes; OnWizardNotify here ignores it, so the broadcast
// does not reset the grid that caused it.
constexpr int kWhereCriteriaChanged = 0x728;
}  // namespace

CWherePage::CWherePage(QWidget* parent) : CDataSourcePropertyBase(4053, 4063, 4069, parent) {
  // The cast relies on the base class having installed a QVBoxLayout; another layout type there
  // would break it.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  AddIntroduction(qwstr::kWhereIntro);
  m_tree = new CDatabaseTreeCtrl(this);
  m_tree->setObjectName(QStringLiteral("criteriaFields"));
  m_functions = new CFunctionListBox(this);
  m_functions->setObjectName(QStringLiteral("functions"));
  m_grid = new CWhereGrid(this);
  m_grid->setObjectName(QStringLiteral("criteria"));
  m_promptButton = new QPushButton(LoadResourceString(qwstr::kPromptForValue), this);
  // The button stays off until the grid reports an expression cell as current, because a macro
  // belongs only in such a cell.
  m_promptButton->setEnabled(false);
  auto* fieldsLabel = new QLabel(LoadResourceString(qwstr::kWhereFieldsLabel), this);
  fieldsLabel->setBuddy(m_tree);
  auto* functionsLabel = new QLabel(LoadResourceString(qwstr::kWhereFunctionsLabel), this);
  functionsLabel->setBuddy(m_functions);
  auto* criteriaLabel = new QLabel(LoadResourceString(qwstr::kWhereCriteriaLabel), this);
  criteriaLabel->setBuddy(m_grid);
  auto* grid = new QGridLayout;
  grid->addWidget(fieldsLabel, 0, 0);
  grid->addWidget(m_tree, 1, 0);
  grid->addWidget(functionsLabel, 0, 1);
  grid->addWidget(m_functions, 1, 1);
  grid->addWidget(criteriaLabel, 2, 0, 1, 2);
  grid->addWidget(m_grid, 3, 0, 1, 2);
  grid->addWidget(m_promptButton, 4, 1, Qt::AlignRight);
  grid->setRowStretch(1, 1);
  grid->setRowStretch(3, 2);
  layout->addLayout(grid, 1);
  connect(m_tree, &CDatabaseTreeCtrl::itemActivatedByUser, this, &CWherePage::OnTreeActivated);
  connect(m_functions, &QListWidget::itemDoubleClicked, this, &CWherePage::OnFunctionActivated);
  connect(m_promptButton, &QPushButton::clicked, this, &CWherePage::OnPromptForValue);
  connect(m_grid, &CWhereGrid::expressionCellCurrent, m_promptButton, &QPushButton::setEnabled);
  connect(m_grid, &CGridBase::cellTextChanged, this, [this] {
    if (CDatabaseOpen* sheet = GetSheet()) sheet->NotifySteps(kWhereCriteriaChanged, 0);
  });
  // Comes after the connections, so signals raised during the set-up already find their receivers.
  m_grid->InitGrid();
}

void CWherePage::SetSession(CODBCSession* session) {
  CDataSourcePropertyBase::SetSession(session);
  m_grid->SetOwner(session);
}

void CWherePage::SetContext(CSQLTables* tables, CSQLFields* fields) {
  CDataSourcePropertyBase::SetContext(tables, fields);
  m_grid->SetFields(fields);
}

void CWherePage::OnWizardNotify(int code, qintptr) {
  // The conditions may name tables or fields that are no longer there, so the whole criteria go
  // rather than single rows.
  if (code == kWhereTableRemoved || code == kWhereSourceChanging) ResetCriteria();
}

void CWherePage::OnSetActive() {
  if (CDatabaseOpen* sheet = GetSheet()) {
    m_grid->SetNotice(sheet->GetNotice());
    sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardFinish);
  }
  // Criteria from a query file show the first time the step does.
  m_grid->ApplyStoredCells();
  // The masks start at zero, so without a session the function list is filled from zeros instead
  // of unset memory.
  unsigned masks[CriteriaFunction::kAlways] = {};
  if (m_pSession) m_pSession->GetFunctionMasks(masks);
  m_functions->Fill(masks);
  // The tree is rebuilt at each activation, since the tables in use can change while another step
  // shows.
  m_tree->DeleteAllItems();
  for (CSQLTable* table : m_grid->GetTablesInUse())
    if (QTreeWidgetItem* item = m_tree->InsertItemForObject(table, nullptr)) item->setExpanded(true);
  m_grid->UpdateFieldChoices();
}

bool CWherePage::CheckExpressions() {
  // Every row counts, the last one too.
  for (int row = 1; row <= m_grid->GetRowCount(); ++row) {
    // A row half filled in is the only failing case: an empty row passes, and so does a complete
    // one. The first failing row ends the check, so the user gets one message, and the result is
    // false even when there is no sheet to show it.
    if (!m_grid->IsRowComplete(row) && !m_grid->IsRowEmpty(row)) {
      if (CDatabaseOpen* sheet = GetSheet()) sheet->ShowMessage(LoadResourceString(qwstr::kIncompleteExpression));
      return false;
    }
  }
  return true;
}

bool CWherePage::OnWizardNext() { return CheckExpressions(); }

// The base class finishes only after the check passes; an incomplete row keeps its work from
// starting.
bool CWherePage::OnWizardFinish() { return CheckExpressions() && CDataSourcePropertyBase::OnWizardFinish(); }

int CWherePage::GetCriteria(QString& out) {
  // Cells read from a query file may still be waiting if this step was never shown; without this
  // call their conditions would be missing from the text.
  m_grid->ApplyStoredCells();
  m_grid->BuildCriteriaText(m_strCriteria);
  ReplaceTableNames(m_strCriteria, m_grid->GetTablesInUse());
  // The brackets go only into out, so m_strCriteria stays bare: a = 1 is kept as it is and handed
  // out as (a = 1).
  if (!m_strCriteria.isEmpty()) out = u'(' + m_strCriteria + u')';
  return 0;
}

void CWherePage::ResetCriteria() {
  m_strCriteria.clear();
  m_grid->ResetGrid();
}

void CWherePage::OnTreeActivated() {
  const CSQLItem* item = CDatabaseTreeCtrl::ItemObject(m_tree->currentItem());
  const int row = m_grid->CurrentGridRow(), col = m_grid->CurrentGridCol();
  if (!item || !item->IsField() || !CWhereGrid::IsExpressionCol(col)) return;
  // PutIntoCell also moves the focus on, whereas a function template below is set in place,
  // leaving the cell current so that its arguments can be filled in.
  m_grid->PutIntoCell(row, col, ApplyFieldToCell(m_grid->GetCellText(row, col), item->GetDisplayName()));
}

void CWherePage::OnFunctionActivated() {
  const QString functionTemplate = m_functions->TemplateOf(m_functions->currentRow());
  const int row = m_grid->CurrentGridRow(), col = m_grid->CurrentGridCol();
  if (functionTemplate.isEmpty() || !CWhereGrid::IsExpressionCol(col)) return;
  m_grid->SetCellText(row, col, ApplyTemplateToCell(m_grid->GetCellText(row, col), functionTemplate));
}

void CWherePage::OnPromptForValue() {
  CDefinePromptDialog dialog(this);
  const int row = m_grid->CurrentGridRow(), col = m_grid->CurrentGridCol();
  if (row >= 1 && col >= 1) {
    // Text still in an open cell editor has to reach the cell first, or the dialog would load the
    // older text.
    m_grid->CommitEdit();
    dialog.LoadFromMacro(m_grid->GetCellText(row, col));
  }
  emit promptDialogOpened(&dialog);
  // Row and column were read before the dialog ran, so the macro returns to the cell it was loaded
  // from.
  if (dialog.exec() == QDialog::Accepted && row >= 1 && col >= 1)
    m_grid->SetCellText(row, col, dialog.GetMacroText());
}

}  // namespace vorrel
