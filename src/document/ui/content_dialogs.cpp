/*
 * Builds the dialog that edits a single number, the line width among an object format's style
 * values. Load copies the width into the spin box and Store copies it back; OK only closes the
 * dialog, so the caller must call Store after it was accepted.
 */
#include "document/ui/content_dialogs.h"

#include "model/object_format.h"
#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitlePropertiesCaption = 40353;
constexpr int kBorderWidthLabel = 40354;
constexpr int kMaxBorderWidth = 20;
constexpr int kLineWidthValue = 5;  // the line width among the style values

QSpinBox* NewSpin(int minimum, int maximum, int value) {
  auto* spin = new QSpinBox;
  // The range comes before the value because a spin box clamps a value to the range it has at that
  // moment.
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

// The form with OK and Cancel under it.
QFormLayout* AddForm(QDialog& dialog, int caption) {
  dialog.setWindowTitle(LoadResourceString(caption));
  auto* outer = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  outer->addWidget(buttons);
  return form;
}
}  // namespace

// The spin box is made without a parent; adding the row hands it to the dialog, which then deletes
// it.
TitlePropertiesDialog::TitlePropertiesDialog(QWidget* parent)
    : QDialog(parent), m_borderWidth(NewSpin(0, kMaxBorderWidth, 1)) {
  AddForm(*this, kTitlePropertiesCaption)->addRow(LoadResourceString(kBorderWidthLabel), m_borderWidth);
}

// A width outside 0 to 20 is clamped on display: 25 shows as 20, and Store then writes 20.
void TitlePropertiesDialog::Load(const ObjectFormat& format) { m_borderWidth->setValue(format.style[kLineWidthValue]); }

void TitlePropertiesDialog::Store(ObjectFormat& format) const {
  format.style[kLineWidthValue] = m_borderWidth->value();
}

}  // namespace vorrel
