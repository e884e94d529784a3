/*
 * Builds a modal dialog with one text field and returns what was typed as it stands, without
 * parsing the numbers.
 */
#include "script/ui/select_editors_dialog.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorrel {

SelectEditorsDialog::SelectEditorsDialog(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kTitleId));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLayersLabelId), m_edit);
  // The form was made without a parent; adding it to the outer layout gives it an owner.
  layout->addLayout(form);
  auto* hint = new QLabel(LoadResourceString(kHintId), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString SelectEditorsDialog::GetText() const { return m_edit->text(); }

// Blocks until the dialog closes. Ok with an empty field gives an empty string, which differs from
// the nullopt of Cancel, so callers can tell the two apart.
std::optional<QString> SelectEditorsDialog::Ask(QWidget* parent) {
  SelectEditorsDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetText();
}

}  // namespace vorrel
