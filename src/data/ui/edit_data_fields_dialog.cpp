/*
 * Shows the names of a field list as editable rows and, on OK, writes the changed names back into
 * that same list. Rows and fields are matched by position alone, so the list must not gain, lose
 * or reorder fields while the dialog is open. Cancel leaves the fields untouched.
 */
#include "data/ui/edit_data_fields_dialog.h"

#include "data/data_field.h"
#include "data/data_field_list.h"
#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitleId = 32924;
}  // namespace

EditDataFieldsDialog::EditDataFieldsDialog(DataFieldList& fields, QWidget* parent)
    : QDialog(parent), m_fields(fields), m_list(new QListWidget(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kTitleId));
  auto* layout = new QVBoxLayout(this);
  for (const DataField* field = fields.GetFirstField(); field; field = DataFieldList::GetNextField(field)) {
    auto* item = new QListWidgetItem(field->GetName(), m_list);
    // List items are not editable by default, so the flag is added to those they have.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void EditDataFieldsDialog::accept() {
  int row = 0;
  for (DataField* field = m_fields.GetFirstField(); field && row < m_list->count();
       field = DataFieldList::GetNextField(field), ++row) {
    // A field keeps its name when the new one is empty.
    const QString name = m_list->item(row)->text().trimmed();
    // The name is already trimmed, so blanks typed around an unchanged name are no change and do
    // not set m_changed.
    if (name.isEmpty() || name == field->GetName()) continue;
    field->SetName(name);
    m_changed = true;
  }
  QDialog::accept();
}

}  // namespace vorrel
