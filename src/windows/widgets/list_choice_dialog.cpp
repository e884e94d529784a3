/*
 * Shows a list with OK and Cancel and hands back the selected row. OK and a double click both end
 * in accept, Cancel in reject. Choose runs the whole exchange on a local dialog and turns a
 * rejection into -1.
 */
#include "windows/widgets/list_choice_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

ListChoiceDialog::ListChoiceDialog(const QString& title, const QStringList& entries, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
  setWindowTitle(title);
  m_list->addItems(entries);
  // Preselects the first row, so that OK at once gives 0; with no entries there is no row and OK
  // gives -1.
  if (!entries.isEmpty()) m_list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int ListChoiceDialog::GetChoice() const { return m_list->currentRow(); }

void ListChoiceDialog::SetChoice(int position) { m_list->setCurrentRow(position); }

int ListChoiceDialog::Choose(const QString& title, const QStringList& entries, QWidget* parent) {
  ListChoiceDialog dialog(title, entries, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.GetChoice() : -1;
}

}  // namespace vorrel
