/*
 * Builds a checkable list from a set of names and a matching set of flags, and writes each tick
 * straight into the dialog's own copy of the flags. OK and Cancel only set the dialog's result, so
 * a caller that honours Cancel must look at that result before it takes the flags.
 */
#include "windows/analyzer/select_fields_dialog.h"

#include "engine/platform/string_table.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kSelectFieldsTitleId = 93729;
constexpr int kSelectFieldsGroupId = 93772;
}  // namespace

SelectFieldsDialog::SelectFieldsDialog(const QStringList& fields, const QList<quint8>& visible, QWidget* parent)
    : QDialog(parent), m_names(fields), m_visible(visible), m_fields(new QListWidget) {
  setWindowTitle(LoadResourceString(kSelectFieldsTitleId));
  // The loop reads both lists with one index, so they must be equally long.
  if (m_names.size() == m_visible.size()) {
    for (qsizetype i = 0; i < m_names.size(); ++i) {
      auto* item = new QListWidgetItem(m_names[i], m_fields);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(m_visible[i] != 0 ? Qt::Checked : Qt::Unchecked);
    }
  }
  // A tick changes the flag of its field at once.
  connect(m_fields, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // An item's row is also its flag's index, because items are added in field order and the list
    // is not sorted.
    const int row = m_fields->row(item);
    if (row >= 0 && row < m_visible.size()) m_visible[row] = item->checkState() == Qt::Checked ? 1 : 0;
  });
  auto* group = new QGroupBox(LoadResourceString(kSelectFieldsGroupId));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_fields);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace vorrel
