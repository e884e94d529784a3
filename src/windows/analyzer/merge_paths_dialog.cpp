/*
 * Lets the user reorder and thin out a list of paths, then hands back their references. Each list
 * item carries its own reference, so moving or deleting items needs no second list kept in step.
 * Save reads the references from top to bottom and accepts; Cancel leaves the result list
 * untouched.
 */
#include "windows/analyzer/merge_paths_dialog.h"

#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kMergeTitleId = 93766;
constexpr int kMergeUpId = 93767;
constexpr int kMergeDownId = 93768;
constexpr int kMergeRemoveId = 93769;
constexpr int kMergeSaveId = 93770;
constexpr int kMergeCancelId = 93771;
}  // namespace

MergePathsDialog::MergePathsDialog(const QStringList& names, const std::vector<int>& references, QWidget* parent)
    : QDialog(parent),
      m_list(new QListWidget),
      m_up(new QPushButton(LoadResourceString(kMergeUpId))),
      m_down(new QPushButton(LoadResourceString(kMergeDownId))),
      m_remove(new QPushButton(LoadResourceString(kMergeRemoveId))),
      m_save(new QPushButton(LoadResourceString(kMergeSaveId))),
      m_cancel(new QPushButton(LoadResourceString(kMergeCancelId))) {
  setWindowTitle(LoadResourceString(kMergeTitleId));
  // The shorter of the two lists decides: three names and two references give two entries.
  for (qsizetype i = 0; i < names.size() && i < static_cast<qsizetype>(references.size()); ++i) {
    auto* item = new QListWidgetItem(names[i], m_list);
    item->setData(Qt::UserRole, references[static_cast<std::size_t>(i)]);
  }
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {m_up, m_down, m_remove, m_save, m_cancel}) {
    // With autoDefault off, a focused button does not take over as the default, so Enter keeps
    // meaning Save.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  m_save->setDefault(true);
  connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
  connect(m_remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  // The first row was selected before currentRowChanged was connected, so the first button state
  // must be set by hand.
  UpdateButtons();
}

void MergePathsDialog::Move(int by) {
  const int row = m_list->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= m_list->count()) return;
  // takeItem hands the item over without deleting it and insertItem gives it back to the list, so
  // its reference travels along.
  QListWidgetItem* item = m_list->takeItem(row);
  m_list->insertItem(to, item);
  m_list->setCurrentRow(to);
  UpdateButtons();
}

void MergePathsDialog::RemoveSelected() {
  // Something must be left to merge.
  if (m_list->count() == 1) {
    MessageBeep();
    return;
  }
  const int row = m_list->currentRow();
  if (row < 0) return;
  // An item taken out of the list belongs to the caller and must be deleted here.
  delete m_list->takeItem(row);
  // The selection stays at the same position or falls back to the new last row: removing row 2 of
  // three selects row 1.
  m_list->setCurrentRow(std::min(row, m_list->count() - 1));
  UpdateButtons();
}

void MergePathsDialog::Save() {
  m_references.clear();
  m_references.reserve(static_cast<std::size_t>(m_list->count()));
  for (int i = 0; i < m_list->count(); ++i) m_references.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
  accept();
}

void MergePathsDialog::UpdateButtons() {
  const int row = m_list->currentRow();
  m_up->setEnabled(row != 0);
  m_down->setEnabled(row != m_list->count() - 1);
}

}  // namespace vorrel
