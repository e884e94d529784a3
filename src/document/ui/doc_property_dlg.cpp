/*
 * Edits a copy of the document properties. The constructor fills one line edit for each text, and
 * GetProperties builds a new record from the fields, so the caller decides after OK whether to use
 * it. Labels, fields and record members are tied together only by a shared index.
 */
#include "document/ui/doc_property_dlg.h"

#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDocPropertiesTitle = 93712;
// The label ids are consecutive: index 0 uses 93713 and index 8 uses 93721.
constexpr int kFirstLabel = 93713;  // Title, Subject, Author, ... Hyperlink base

// The texts in the order of their labels.
std::array<QString DocumentProperties::*, DOC_PROPERTY_DLG::kFieldCount> Members() {
  // The position in this list picks the label and the field, so index 2 puts the author under
  // label 93715. Moving an entry without moving its string would show a text under the wrong
  // label.
  return {&DocumentProperties::title,    &DocumentProperties::subject,  &DocumentProperties::author,
          &DocumentProperties::manager,  &DocumentProperties::company,  &DocumentProperties::category,
          &DocumentProperties::keywords, &DocumentProperties::comments, &DocumentProperties::hyperlinkBase};
}
}  // namespace

DOC_PROPERTY_DLG::DOC_PROPERTY_DLG(const DocumentProperties& properties, QWidget* parent)
    : QDialog(parent), m_properties(properties) {
  setWindowTitle(LoadResourceString(kDocPropertiesTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto members = Members();
  for (int i = 0; i < kFieldCount; ++i) {
    auto* field = new QLineEdit(properties.*members[static_cast<size_t>(i)]);
    // The form gives the field to the dialog as its child; the array only points at it for reading
    // back.
    m_fields[static_cast<size_t>(i)] = field;
    form->addRow(LoadResourceString(kFirstLabel + i), field);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DocumentProperties DOC_PROPERTY_DLG::GetProperties() const {
  // Starting from the record passed to the constructor carries over whatever has no field here.
  DocumentProperties properties = m_properties;
  const auto members = Members();
  for (int i = 0; i < kFieldCount; ++i)
    properties.*members[static_cast<size_t>(i)] = m_fields[static_cast<size_t>(i)]->text();
  return properties;
}

}  // namespace vorrel
