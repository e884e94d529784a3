/*
 * Asks for the layers to print in a single text field and hands the text back as typed, without
 * parsing or checking it.
 */
#include "output/ui/print_layers_dialog.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitleId = 91200;
constexpr int kLayersLabelId = 91201;
}  // namespace

PrintLayersDialog::PrintLayersDialog(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this)) {
  // Gives the dialog the object name "dialog478", by which it can be found among Qt objects.
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kTitleId));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLayersLabelId), m_edit);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString PrintLayersDialog::GetText() const { return m_edit->text(); }

std::optional<QString> PrintLayersDialog::Ask(QWidget* parent) {
  PrintLayersDialog dialog(parent);
  // Cancel gives nullopt, while OK on an empty field gives an empty string, so callers can tell
  // the two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetText();
}

}  // namespace vorrel
