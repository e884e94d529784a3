/*
 * Turns field names and their flags into checkable rows, and the rows back into flags. The flag at
 * index i belongs to the name at index i in both directions.
 */
#include "analyzer/ui/analysis_fields_dlg.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitle = 93729;
}  // namespace

ANALYSIS_FIELDS_DLG::ANALYSIS_FIELDS_DLG(const QStringList& fields, const QList<quint8>& visible, QWidget* parent)
    : QDialog(parent), m_fields(new QListWidget) {
  setWindowTitle(LoadResourceString(kTitle));
  for (qsizetype i = 0; i < fields.size(); ++i) {
    auto* item = new QListWidgetItem(fields[i], m_fields);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A field without a flag starts ticked: with three fields and the flags 0 and 1, only the
    // first is unticked.
    item->setCheckState(i < visible.size() && visible[i] == 0 ? Qt::Unchecked : Qt::Checked);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_fields);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The result has one flag for each row even when the list passed in was shorter, and a flag of 5
// comes back as 1.
QList<quint8> ANALYSIS_FIELDS_DLG::GetVisibility() const {
  QList<quint8> visible;
  for (int i = 0; i < m_fields->count(); ++i) visible.append(m_fields->item(i)->checkState() == Qt::Checked ? 1 : 0);
  return visible;
}

}  // namespace vorrel
