/*
 * Edits a private copy of the stored queries through a list, with a panel that follows the
 * selection. Each list item keeps the index of its query in m_queries, and everything that needs a
 * query goes through that index. The indexes must therefore hold while the dialog is open:
 * OnDelete empties a slot instead of closing the gap, and accept() removes the empty slots at the
 * very end. RefreshPanel() redraws the panel and then the button states, so it has to follow any
 * change to the selection or to the selected query's texts.
 */
#include "windows/data/manage_data_queries_dlg.h"

#include "engine/data/query_wizard_binding.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/widgets/message_box_notice.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kIndexRole = Qt::UserRole;
}  // namespace

MANAGE_DATA_QUERIES_DLG::MANAGE_DATA_QUERIES_DLG(const QueryList& queries, Refresher refresher, UserNotice* notice,
                                                 QWidget* parent)
    : QDialog(parent), m_refresher(std::move(refresher)), m_notice(notice) {
  setWindowTitle(LoadResourceString(93510));
  // Deleting, renaming and editing touch these copies, so Cancel leaves the caller's list as it
  // was.
  for (int i = 0; i < queries.GetCount(); ++i) m_queries.AddCopy(queries.GetAt(i));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QGroupBox(LoadResourceString(93512), this);
  auto* leftLayout = new QVBoxLayout(left);
  m_list = new QListWidget(left);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The items are editable, but no click or key opens the editor; renaming starts only from
  // OnRename(), which calls editItem().
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  leftLayout->addWidget(m_list);
  auto* buttons = new QHBoxLayout();
  m_delete = new QPushButton(LoadResourceString(93517), left);
  m_refresh = new QPushButton(LoadResourceString(93518), left);
  m_edit = new QPushButton(LoadResourceString(93519), left);
  m_rename = new QPushButton(LoadResourceString(93520), left);
  for (QPushButton* button : {m_delete, m_refresh, m_edit, m_rename}) buttons->addWidget(button);
  leftLayout->addLayout(buttons);
  layout->addWidget(left);

  auto* right = new QGroupBox(LoadResourceString(93513), this);
  auto* form = new QFormLayout(right);
  m_message = new QLabel(right);
  m_message->setWordWrap(true);
  m_sql = new QPlainTextEdit(right);
  m_sql->setReadOnly(true);
  m_range = new QLabel(right);
  m_file = new QLabel(right);
  form->addRow(m_message);
  form->addRow(LoadResourceString(93514), m_sql);
  form->addRow(LoadResourceString(93515), m_range);
  form->addRow(LoadResourceString(93516), m_file);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, right);
  form->addRow(box);
  layout->addWidget(right);

  for (int i = 0; i < m_queries.GetCount(); ++i) {
    auto* item = new QListWidgetItem(m_queries.GetAt(i)->name, m_list);
    item->setData(kIndexRole, i);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  // Done before the signal is connected, so the constructor ends with its own call to
  // RefreshPanel().
  if (m_list->count() > 0) m_list->item(0)->setSelected(true);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &MANAGE_DATA_QUERIES_DLG::RefreshPanel);
  // An edited label becomes the name unless it is empty.
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    StoredQuery* query = m_queries.GetAt(item->data(kIndexRole).toInt());
    // Ends the second pass as well: setText() below raises itemChanged again, and by then text and
    // name are equal. A deleted query's empty slot is also passed over.
    if (!query || item->text() == query->name) return;
    // Trimming serves only this test; a name with outer spaces is stored as typed.
    if (item->text().trimmed().isEmpty())
      item->setText(query->name);
    else
      query->name = item->text();
  });
  connect(m_delete, &QPushButton::clicked, this, &MANAGE_DATA_QUERIES_DLG::OnDelete);
  connect(m_refresh, &QPushButton::clicked, this, &MANAGE_DATA_QUERIES_DLG::OnRefresh);
  connect(m_edit, &QPushButton::clicked, this, &MANAGE_DATA_QUERIES_DLG::OnEdit);
  connect(m_rename, &QPushButton::clicked, this, &MANAGE_DATA_QUERIES_DLG::OnRename);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  RefreshPanel();
}

MANAGE_DATA_QUERIES_DLG::~MANAGE_DATA_QUERIES_DLG() = default;

// The array holds first row, first column, last row, last column, so {3, 0, 7, 2} gives "A3:C7".
// Rows are printed as they are, and columns 0 to 25 give A to Z.
QString MANAGE_DATA_QUERIES_DLG::RangeText(const int range[4]) {
  return QStringLiteral("%1%2:%3%4")
      .arg(QChar(u'A' + range[1]))
      .arg(range[0])
      .arg(QChar(u'A' + range[3]))
      .arg(range[2]);
}

QPushButton& MANAGE_DATA_QUERIES_DLG::Button(ControlId id) const {
  switch (id) {
    case kDeleteButton:
      return *m_delete;
    case kRefreshButton:
      return *m_refresh;
    case kEditButton:
      return *m_edit;
    // Any id without a case of its own ends up here, so a new button needs its own case.
    default:
      return *m_rename;
  }
}

QString MANAGE_DATA_QUERIES_DLG::GetMessage() const { return m_message->text(); }
QString MANAGE_DATA_QUERIES_DLG::GetSqlText() const { return m_sql->toPlainText(); }
QString MANAGE_DATA_QUERIES_DLG::GetRangeText() const { return m_range->text(); }
QString MANAGE_DATA_QUERIES_DLG::GetFileText() const { return m_file->text(); }
// isHidden() reads the label's own state, so the answer also holds while the dialog itself is not
// on screen; isVisible() would be false then.
bool MANAGE_DATA_QUERIES_DLG::IsMessageShown() const { return !m_message->isHidden(); }

// Null when no item or several items are selected, and also when the slot is empty, so callers
// have to check.
StoredQuery* MANAGE_DATA_QUERIES_DLG::SelectedQuery() const {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  return selected.size() == 1 ? m_queries.GetAt(selected.front()->data(kIndexRole).toInt()) : nullptr;
}

void MANAGE_DATA_QUERIES_DLG::RefreshPanel() {
  const qsizetype selected = m_list->selectedItems().size();
  if (selected != 1) {
    m_message->setText(LoadResourceString(selected == 0 ? kNoneSelectedText : kSeveralSelectedText));
    m_message->show();
    m_sql->hide();
  } else {
    m_message->hide();
    m_sql->show();
    const StoredQuery* query = SelectedQuery();
    // The password never shows.
    m_file->setText(query ? query->queryFile : QString());
    m_range->setText(query ? RangeText(query->range) : QString());
    // The connection text goes through RemovePasswordKeys() first, since this field is on screen
    // and GetSqlText() hands its content out.
    m_sql->setPlainText(query ? RemovePasswordKeys(query->connection) + QStringLiteral("\r\n") + query->select
                              : QString());
  }
  UpdateButtons();
}

void MANAGE_DATA_QUERIES_DLG::UpdateButtons() {
  const qsizetype selected = m_list->selectedItems().size();
  m_delete->setEnabled(selected > 0);
  m_refresh->setEnabled(selected > 0);
  m_rename->setEnabled(selected == 1);
  const StoredQuery* query = SelectedQuery();
  // Editing reopens the query file in the wizard, so a query without one cannot be edited.
  m_edit->setEnabled(query && !query->queryFile.isEmpty());
}

void MANAGE_DATA_QUERIES_DLG::OnDelete() {
  // Deleting an item takes it out of the list and changes the selection, so the selection is read
  // afresh on each pass. The index has to be read before the item goes.
  while (!m_list->selectedItems().isEmpty()) {
    QListWidgetItem* item = m_list->selectedItems().front();
    // With queries 0, 1 and 2, deleting 1 leaves the last item pointing at slot 2, which is still
    // right; closing the gap here would make it wrong.
    m_queries.SetAt(item->data(kIndexRole).toInt(), nullptr);
    delete item;
  }
  if (m_list->count() > 0) m_list->item(0)->setSelected(true);
  RefreshPanel();
}

void MANAGE_DATA_QUERIES_DLG::OnRefresh() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty() || !m_refresher) return;
  // The question names the data sources the queries will read.
  QStringList sources;
  // Duplicates are found after the password keys are removed, so two queries that differ only
  // there give one line in the question.
  for (QListWidgetItem* item : selected)
    if (const StoredQuery* query = m_queries.GetAt(item->data(kIndexRole).toInt()))
      if (const QString source = RemovePasswordKeys(query->connection); !sources.contains(source))
        sources.append(source);
  const QString question = LoadResourceString(kRefreshQuestion) + QStringLiteral("\n\n") + sources.join(u'\n');
  MessageBoxNotice boxes(this);
  if (!(m_notice ? m_notice : &boxes)->AskYesNo(question)) return;
  // Runs the queries from the top of the list down, whatever order they were selected in. The
  // refresher gets only the index, which is why slot numbers must not shift after a delete.
  for (int row = 0; row < m_list->count(); ++row) {
    QListWidgetItem* item = m_list->item(row);
    if (!item->isSelected()) continue;
    const int index = item->data(kIndexRole).toInt();
    if (index < m_queries.GetCount()) m_refresher(index);
  }
  m_list->setFocus();
}

void MANAGE_DATA_QUERIES_DLG::OnEdit() {
  StoredQuery* query = SelectedQuery();
  if (!query || query->queryFile.isEmpty()) return;
  QueryWizardBinding binding;
  // Used only when the caller gave no notice; it lives until the end of this call.
  MessageBoxNotice boxes(this);
  if (!binding.LoadWizardLibrary(m_notice ? m_notice : &boxes)) return;
  void* wizard = binding.LoadQueryFile(query->queryFile);
  // A result other than 0 leaves the stored query as it was. The three texts are copied only after
  // a run that returned 0, while the binding still exists.
  if (!wizard || binding.RunWizard(wizard) != 0) return;
  query->connection = binding.GetConnection();
  query->select = binding.GetSelect();
  query->queryFile = binding.GetQueryFile();
  // The selection has not changed, so no signal would redraw the panel with the new texts.
  RefreshPanel();
}

void MANAGE_DATA_QUERIES_DLG::OnRename() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return;
  m_list->setFocus();
  m_list->setCurrentItem(selected.front());
  // Only opens the editor; the itemChanged handler from the constructor takes over the typed name.
  m_list->editItem(selected.front());
}

void MANAGE_DATA_QUERIES_DLG::accept() {
  // Goes backwards because RemoveAt() shifts the later slots down: with 1 and 2 empty, removing 1
  // first would move the other to 1 and a forward loop would step past it.
  for (int i = m_queries.GetCount() - 1; i >= 0; --i)
    if (!m_queries.GetAt(i)) m_queries.RemoveAt(i);
  QDialog::accept();
}

}  // namespace vorrel
