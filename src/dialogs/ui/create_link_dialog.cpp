/*
 * Asks for a link label and a layer reference, which are read through the getters after OK.
 * Neither is checked here, so both can come back empty.
 */
#include "dialogs/ui/create_link_dialog.h"

#include "platform/string_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kLabelText = 91212;
constexpr int kLayerText = 91213;
}  // namespace

CreateLinkDialog::CreateLinkDialog(const QStringList& existing, const QString& title, QWidget* parent)
    : QDialog(parent), m_label(new QComboBox(this)), m_layer(new QLineEdit(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(title);
  m_label->setEditable(true);
  m_label->addItems(existing);
  // Adding items to an empty combo box selects the first one; -1 makes the field start blank.
  m_label->setCurrentIndex(-1);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLabelText), m_label);
  form->addRow(LoadResourceString(kLayerText), m_layer);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Only the part before the first colon counts: "A1: Costs" gives "A1", and text without a colon is
// returned whole. A label can therefore not contain a colon itself.
QString CreateLinkDialog::GetLabel() const { return m_label->currentText().section(u':', 0, 0).trimmed(); }

QString CreateLinkDialog::GetLayerReference() const { return m_layer->text().trimmed(); }

}  // namespace vorrel
