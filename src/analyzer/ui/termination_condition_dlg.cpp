/*
 * Edits one line of condition text beside a list of field names. The text starts as the condition
 * passed in and is returned as it stands, with no check of its syntax or of the names in it.
 */
#include "analyzer/ui/termination_condition_dlg.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTerminationTitle = 93726;
constexpr int kFieldsText = 93727;
constexpr int kConditionText = 93728;
}  // namespace

TERMINATION_CONDITION_DLG::TERMINATION_CONDITION_DLG(const QStringList& fields, const QString& condition,
                                                     QWidget* parent)
    : QDialog(parent), m_fields(new QListWidget), m_condition(new QLineEdit(condition)) {
  setWindowTitle(LoadResourceString(kTerminationTitle));
  m_fields->addItems(fields);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kFieldsText), m_fields);
  form->addRow(LoadResourceString(kConditionText), m_condition);
  layout->addLayout(form);
  // A selection in the edit is replaced by the name. Nothing is put around it: after "Cost > ", a
  // double click on Price gives "Cost > Price", with the space typed by the user.
  connect(m_fields, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { m_condition->insert(item->text()); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The text can be read after Cancel too, so the caller has to look at the dialog's result first.
QString TERMINATION_CONDITION_DLG::GetCondition() const { return m_condition->text(); }

}  // namespace vorrel
