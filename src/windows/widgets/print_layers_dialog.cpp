/*
 * Asks for one line of text and hands it back as typed; no number or range is checked here, so
 * that is left to the caller. Ask runs the dialog modally and reads the field through GetText
 * after OK.
 */
#include "windows/widgets/print_layers_dialog.h"

#include "engine/platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorrel {

PrintLayersDialog::PrintLayersDialog(const Texts& texts, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)) {
  // The default texts give the name "dialog478".
  setObjectName(QStringLiteral("dialog%1").arg(texts.dialogId));
  setWindowTitle(LoadResourceString(texts.titleId));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(texts.labelId), m_edit);
  layout->addLayout(form);
  if (texts.hintId != 0) {
    auto* hint = new QLabel(LoadResourceString(texts.hintId), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString PrintLayersDialog::GetText() const { return m_edit->text(); }

std::optional<QString> PrintLayersDialog::Ask(QWidget* parent, const Texts& texts) {
  PrintLayersDialog dialog(texts, parent);
  // OK on an empty field returns an empty string, which a caller can tell from the nullopt of
  // Cancel.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetText();
}

}  // namespace vorrel
