#include "document/ui/content_dialogs.h"

#include "model/box_numbering_format.h"
#include "model/object_format.h"
#include "platform/string_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitlePropertiesCaption = 40353;
constexpr int kBorderWidthLabel = 40354;
constexpr int kBoxNumberingCaption = 40362;
constexpr int kNumberStyleLabel = 40363;
constexpr int kFirstNumberStyle = 40364;  // three styles
constexpr int kPrefixLabel = 40367;
constexpr int kFirstPrefixKind = 40368;  // four kinds
constexpr int kUserPrefixLabel = 40372;
constexpr int kPositionLabel = 40373;
constexpr int kMaxBorderWidth = 20;
constexpr int kLineWidthValue = 5;  // the line width among the style values

QSpinBox* NewSpin(int minimum, int maximum, int value) {
  auto* spin = new QSpinBox;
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

TitlePropertiesDialog::TitlePropertiesDialog(QWidget* parent)
    : QDialog(parent), m_borderWidth(NewSpin(0, kMaxBorderWidth, 1)) {
  AddForm(*this, kTitlePropertiesCaption)->addRow(LoadResourceString(kBorderWidthLabel), m_borderWidth);
}

void TitlePropertiesDialog::Load(const ObjectFormat& format) { m_borderWidth->setValue(format.style[kLineWidthValue]); }

void TitlePropertiesDialog::Store(ObjectFormat& format) const {
  format.style[kLineWidthValue] = m_borderWidth->value();
}

BoxNumberingDialog::BoxNumberingDialog(QWidget* parent)
    : QDialog(parent),
      m_style(new QComboBox),
      m_prefix(new QComboBox),
      m_userPrefix(new QLineEdit),
      m_position(NewSpin(0, BoxNumberingFormat::kPositionCount - 1, 0)) {
  QFormLayout* form = AddForm(*this, kBoxNumberingCaption);
  for (int i = 0; i < 3; ++i) m_style->addItem(LoadResourceString(kFirstNumberStyle + i));
  for (int i = 0; i < 4; ++i) m_prefix->addItem(LoadResourceString(kFirstPrefixKind + i));
  form->addRow(LoadResourceString(kNumberStyleLabel), m_style);
  form->addRow(LoadResourceString(kPrefixLabel), m_prefix);
  form->addRow(LoadResourceString(kUserPrefixLabel), m_userPrefix);
  form->addRow(LoadResourceString(kPositionLabel), m_position);
}

void BoxNumberingDialog::Load(const BoxNumberingFormat& format) {
  m_style->setCurrentIndex(format.style);
  m_prefix->setCurrentIndex(format.prefixKind);
  m_userPrefix->setText(format.userPrefix);
  m_position->setValue(format.position);
}

void BoxNumberingDialog::Store(BoxNumberingFormat& format) const {
  format.style = m_style->currentIndex();
  format.prefixKind = m_prefix->currentIndex();
  format.userPrefix = m_userPrefix->text();
  format.position = m_position->value();
}

}  // namespace vorrel
