/*
 * Lets the user pick one of three formats and tick one box, holding the answer in m_format and
 * m_checked. Set stores the values and ShowMembers copies them to the widgets; accept copies the
 * widgets back before closing, and Get reads the members. Cancel skips that copy, so Get then
 * still returns what was last set or accepted.
 */
#include "windows/document/wbs_options_dlg.h"

#include "engine/platform/string_table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kWbsCaptionText = 91428;      // "WBS Format Options"
// First of three consecutive string ids: the constructor adds the format number, so format 2 reads
// string 91431.
constexpr int kFirstFormatText = 91429;  // "Boxes only", "Layer ID", "Layer Name"
constexpr int kImmediateParentText = 91432;
}  // namespace

WBS_OPTIONS_DLG::WBS_OPTIONS_DLG(QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kWbsCaptionText));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  for (int format = 0; format < 3; ++format) {
    m_formatButtons[format] = new QRadioButton(LoadResourceString(kFirstFormatText + format), this);
    m_formatButtons[format]->setObjectName(QStringLiteral("control%1").arg(kBoxesOnlyButton + format));
    // The group id equals the format number, which is also the index into m_formatButtons.
    group->addButton(m_formatButtons[format], format);
    layout->addWidget(m_formatButtons[format]);
  }
  m_parentBox = new QCheckBox(LoadResourceString(kImmediateParentText), this);
  m_parentBox->setObjectName(QStringLiteral("control%1").arg(kImmediateParentBox));
  layout->addWidget(m_parentBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &WBS_OPTIONS_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowMembers();
}

QRadioButton* WBS_OPTIONS_DLG::GetFormatButton(int format) const {
  return format >= 0 && format < 3 ? m_formatButtons[format] : nullptr;
}

void WBS_OPTIONS_DLG::Set(int format, int flag) {
  // An unknown format falls back to the first one, because ShowMembers uses m_format as an array
  // index.
  m_format = format >= kBoxesOnly && format <= kLayerName ? format : kBoxesOnly;
  // A nonzero flag is not kept as given: Set(1, 5) clears the box and Get then returns 1.
  m_checked = flag == 0 ? 1 : 0;
  ShowMembers();
}

void WBS_OPTIONS_DLG::Get(int& format, int& flag) const {
  format = m_format;
  flag = m_checked ? 0 : 1;
}

void WBS_OPTIONS_DLG::ShowMembers() {
  m_formatButtons[m_format]->setChecked(true);
  m_parentBox->setChecked(m_checked != 0);
}

void WBS_OPTIONS_DLG::accept() {
  for (int format = 0; format < 3; ++format)
    if (m_formatButtons[format]->isChecked()) m_format = format;
  m_checked = m_parentBox->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace vorrel
