/*
 * Lets the user pick one row of a list that is filled only when the dialog is first shown, so the
 * entries and the preset index must be set before that. From then on a change of row is copied
 * into the chosen index, which is what Choose returns after OK.
 */
#include "windows/widgets/more_attachments_dialog.h"

#include "engine/platform/string_table.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionText = 91400;  // "More ..."
}  // namespace

MoreAttachmentsDialog::MoreAttachmentsDialog(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
  setWindowTitle(LoadResourceString(kCaptionText));
  m_list->setObjectName(QStringLiteral("control%1").arg(kListControl));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void MoreAttachmentsDialog::showEvent(QShowEvent* event) {
  // Filled once: a second show would otherwise append the entries again.
  if (!m_filled) {
    m_filled = true;
    m_list->addItems(m_entries);
    // An index past the entries selects nothing and stays as it was.
    if (m_chosen >= 0 && m_chosen < m_list->count()) m_list->setCurrentRow(m_chosen);
    // Connected after filling, so that nothing the filling does reaches the chosen index; row -1,
    // no current row, keeps the last one.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row >= 0) m_chosen = row;
    });
  }
  QDialog::showEvent(event);
}

int MoreAttachmentsDialog::Choose(const QStringList& entries, QWidget* parent) {
  MoreAttachmentsDialog dialog(parent);
  dialog.SetEntries(entries);
  return dialog.exec() == QDialog::Accepted ? dialog.GetChosenIndex() : -1;
}

}  // namespace vorrel
