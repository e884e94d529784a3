/*
 * Offers a check box for each of three kinds of information and hands the caller's choice back
 * with the ticks replaced. The constructor keeps a copy of the choice, and GetChoice overlays the
 * current state of the boxes on it, so the exist flags come back unchanged.
 */
#include "windows/document/print_box_info_dlg.h"

#include "engine/platform/string_table.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kPrintInfoTitle = 93703;
constexpr int kNotesText = 40376;
constexpr int kDataText = 40377;
constexpr int kAttachmentsText = 40378;

// A kind that does not exist is disabled and left unticked even if the caller had it ticked, so
// GetChoice reports false for it. The box starts without a parent; the dialog's layout gives it
// one in addWidget.
QCheckBox* AddKind(QVBoxLayout* layout, int textId, bool exists, bool ticked) {
  auto* box = new QCheckBox(LoadResourceString(textId));
  box->setEnabled(exists);
  box->setChecked(exists && ticked);
  layout->addWidget(box);
  return box;
}
}  // namespace

PrintBoxInfoDialog::PrintBoxInfoDialog(const DocumentDialogs::BoxInformationChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice) {
  setWindowTitle(LoadResourceString(kPrintInfoTitle));
  auto* layout = new QVBoxLayout(this);
  m_notes = AddKind(layout, kNotesText, choice.notesExist, choice.notes);
  m_data = AddKind(layout, kDataText, choice.dataExist, choice.data);
  m_attachments = AddKind(layout, kAttachmentsText, choice.attachmentsExist, choice.attachments);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DocumentDialogs::BoxInformationChoice PrintBoxInfoDialog::GetChoice() const {
  DocumentDialogs::BoxInformationChoice choice = m_choice;
  choice.notes = m_notes->isChecked();
  choice.data = m_data->isChecked();
  choice.attachments = m_attachments->isChecked();
  return choice;
}

}  // namespace vorrel
