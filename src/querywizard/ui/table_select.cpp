/*
 * Lets the user choose the tables and fields to retrieve, and keeps the tree, the list and the
 * wizard buttons in step. SetContext gives the page and its list the same field list, which the
 * list edits and the page reads. Items activated in the tree enter the list through its drop
 * handler, as dragged ones do. The list's signals come back here to discard variable names, tell
 * the other steps and refresh the buttons. AppendSelectList writes nothing until SetContext,
 * SetVariableMaps and a session are in place.
 */
#include "querywizard/ui/table_select.h"

#include "engine/platform/string_table.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/selected_list_ctrl.h"
#include "querywizard/vesk_profile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kSelectPageId = 4051;
constexpr int kSelectCaptionText = 4061;
constexpr int kSelectHeadingText = 4067;
constexpr int kSelectIntroText = 4079;
constexpr int kAvailableTablesText = 4080;
constexpr int kRetrieveFieldsText = 4081;
constexpr int kSortFieldsText = 4082;
}  // namespace

CTableSelect::CTableSelect(QWidget* parent)
    : CDataSourcePropertyBase(kSelectPageId, kSelectCaptionText, kSelectHeadingText, parent) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  AddIntroduction(kSelectIntroText);
  auto* grid = new QGridLayout;
  m_tree = new CDatabaseTreeCtrl(this);
  m_tree->setObjectName(QStringLiteral("availableTables"));
  m_listRetrieve = new CSelectedListCtrl(this);
  m_listRetrieve->setObjectName(QStringLiteral("retrieveFields"));
  auto* treeLabel = new QLabel(LoadResourceString(kAvailableTablesText), this);
  treeLabel->setBuddy(m_tree);
  auto* listLabel = new QLabel(LoadResourceString(kRetrieveFieldsText), this);
  listLabel->setBuddy(m_listRetrieve);
  m_btnSort = new QCheckBox(LoadResourceString(kSortFieldsText), this);
  m_btnSort->setObjectName(QStringLiteral("sortFieldNames"));
  grid->addWidget(treeLabel, 0, 0);
  grid->addWidget(listLabel, 0, 1);
  grid->addWidget(m_tree, 1, 0);
  grid->addWidget(m_listRetrieve, 1, 1);
  grid->addWidget(m_btnSort, 2, 0);
  layout->addLayout(grid, 1);
  setTabOrder(m_tree, m_listRetrieve);
  setTabOrder(m_listRetrieve, m_btnSort);

  // Bound to clicked because setChecked in OnSetActive does not emit it, so showing the stored
  // choice does not write it back.
  connect(m_btnSort, &QCheckBox::clicked, this, &CTableSelect::OnSortClicked);
  connect(m_tree, &CDatabaseTreeCtrl::itemActivatedByUser, this, &CTableSelect::OnTreeActivated);
  connect(m_listRetrieve, &CSelectedListCtrl::rowActivatedByUser, m_listRetrieve, &CSelectedListCtrl::DeleteSelection);
  connect(m_listRetrieve, &CSelectedListCtrl::rowInserted, this, &CTableSelect::OnListRowInserted);
  connect(m_listRetrieve, &CSelectedListCtrl::rowDeleted, this, &CTableSelect::OnListRowDeleted);
  connect(m_listRetrieve, &CSelectedListCtrl::wizardNotify, this, [this](int code, qintptr argument) {
    if (CDatabaseOpen* sheet = GetSheet()) sheet->NotifySteps(code, argument);
  });
}

void CTableSelect::SetContext(CSQLTables* tables, CSQLFields* fields) {
  CDataSourcePropertyBase::SetContext(tables, fields);
  m_listRetrieve->SetFieldList(fields);
}

void CTableSelect::SetVariableMaps(VariableNameMap* names, VariableNameMap* second) {
  m_pVariableNames = names;
  m_pSecondNames = second;
}

void CTableSelect::OnSetActive() {
  // The first entry takes the stored sort choice; each click stores it.
  if (!m_initialised) {
    m_initialised = true;
    m_tree->SetSortFields(GetSortFieldsSetting() != 0);
    m_listRetrieve->InitList();
  }
  m_btnSort->setChecked(m_tree->GetSortFields());
  if (GetSheet()) {
    m_tree->DeleteAllItems();
    // Has to come before RefreshRows, so that after a reload the rows are built from the emptied
    // field list.
    if (m_pSession && m_pSession->GetReloadFlag()) ClearSelection();
    m_listRetrieve->RefreshRows();
    int widest = 0;
    CSQLTable* table = nullptr;
    if (m_pSession)
      for (ItemPosition at = m_pSession->GetFirstTable(table); table; at = m_pSession->GetNextTable(at, table))
        if (QTreeWidgetItem* item = m_tree->InsertItemForObject(table, nullptr))
          widest = std::max(widest, m_tree->fontMetrics().horizontalAdvance(item->text(0)));
    // The column cannot shrink below the widest table name: names of 80, 120 and 95 pixels give
    // 120.
    m_tree->header()->setMinimumSectionSize(widest);
  }
  UpdateButtons();
}

// The wizard has freed the fields the rows showed.
void CTableSelect::ResetPage() { m_listRetrieve->clear(); }

void CTableSelect::OnSortClicked(bool checked) {
  m_tree->SetSortFields(checked);
  SetSortFieldsSetting(checked ? 1 : 0);
}

// The pending item wins over the current one and is cleared at once, so that a later activation
// cannot pick it up again.
bool CTableSelect::OnTreeActivated() {
  QTreeWidgetItem* treeItem = m_tree->GetPendingItem();
  m_tree->ClearPendingItem();
  if (!treeItem) treeItem = m_tree->currentItem();
  CSQLItem* item = CDatabaseTreeCtrl::ItemObject(treeItem);
  if (!item) return false;
  // A table needs its columns loaded before the drop, since the list takes the table's fields; if
  // loading fails, nothing is added.
  if (!item->IsField() && !m_tree->EnsureTableColumns(treeItem)) return false;
  if (CDragDropHandler* handler = QueryDropHandler(m_listRetrieve))
    // A point on no row of the list appends.
    handler->DropItem(QPoint(-1000000, -1000000), item);
  return true;
}

// Variable names are kept while the list reports that it is updating, but the buttons are
// refreshed either way.
void CTableSelect::OnListRowInserted() {
  if (CDatabaseOpen* sheet = GetSheet(); sheet && !m_listRetrieve->IsUpdating()) sheet->ClearVariableNames();
  UpdateButtons();
}

void CTableSelect::OnListRowDeleted() {
  CDatabaseOpen* sheet = GetSheet();
  if (sheet && !m_listRetrieve->IsUpdating()) {
    sheet->ClearVariableNames();
    if (m_pFields && m_pFields->size() == 1) sheet->NotifySteps(kNotifyLastFieldRemoved, 0);
  }
  UpdateButtons();
}

void CTableSelect::OnWizardNotify(int code, qintptr) {
  if (code == int(kWizardNotifyDataSourceChanged)) ClearSelection();
  UpdateButtons();
}

// Rows go first, so that none shows a field already removed. RemoveField must take its entry out
// of the field list, or the loop would not end.
void CTableSelect::ClearSelection() {
  m_listRetrieve->clear();
  if (!m_pFields) return;
  while (!m_pFields->isEmpty()) m_listRetrieve->RemoveField(m_pFields->last());
}

// The buttons belong to the whole sheet, so only the current page may set them. No table allows
// Back alone; two tables without a join add Next; one table, or two with a join, also enable
// Finish.
void CTableSelect::UpdateButtons() {
  CDatabaseOpen* sheet = GetSheet();
  if (!sheet || sheet->currentPage() != this) return;
  const qsizetype tables = m_pFields ? CollectSelectedTables(*m_pFields).size() : 0;
  if (tables == 0) sheet->SetWizardButtons(kWizardBack | kWizardDisabledFinish);
  else if (tables >= 2 && sheet->GetTotalJoinCount() == 0)
    sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardDisabledFinish);
  else sheet->SetWizardButtons(kWizardBack | kWizardNext | kWizardFinish);
}

void CTableSelect::OnWizardBack() {
  ClearSelection();
  if (GetSheet() && m_pSession) m_pSession->Disconnect();
}

bool CTableSelect::OnWizardNext() { return m_pFields && !CollectSelectedTables(*m_pFields).isEmpty(); }

// Any table count but one leads to the joins step, even zero, but OnWizardNext refuses to leave
// the page with none selected.
int CTableSelect::nextId() const {
  // With fields of one table there is nothing to relate: the wizard goes
  // on to the limits of the retrieved cases.
  if (m_pFields && CollectSelectedTables(*m_pFields).size() == 1) return CDatabaseOpen::kWhereStep;
  return CDatabaseOpen::kJoinsStep;
}

// Adds to the end of text and leaves it unchanged when the fields, the names or the session are
// not set.
void CTableSelect::AppendSelectList(QString& text) {
  if (!m_pFields || !m_pVariableNames || !m_pSession) return;
  text += BuildSelectList(*m_pFields, *m_pVariableNames, m_pSession->GetQuoteChar());
}

}  // namespace vorrel
