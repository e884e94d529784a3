/*
 * Shows a column of check boxes for the tool bars and tells the frame of each click at once
 * through kMsgShowToolBar, without waiting for OK. The constructor fills the boxes from a copy of
 * the given states, and OnClicked keeps that copy in step. One index links caption, box, state and
 * message.
 */
#include "windows/app/modify_toolbars_dlg.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionText = 91403;  // "Toolbars"

// The check boxes by index: their caption strings; 0 where the resource has
// no check box (index 8).
constexpr int kCheckBoxTexts[] = {91404, 91405, 91406, 91407, 91408, 91409, 91410, 91411, 0, 91412, 91413};
}  // namespace

MODIFY_TOOLBARS_DLG::MODIFY_TOOLBARS_DLG(MessageTarget* frame, int count, const std::vector<int>& states,
                                         QWidget* parent)
    : QDialog(parent), m_frame(frame), m_states(states) {
  // Missing states are filled with 0, surplus ones are cut off, and a negative count gives an
  // empty list.
  m_states.resize(static_cast<size_t>(std::max(count, 0)), 0);
  setWindowTitle(LoadResourceString(kCaptionText));
  auto* layout = new QVBoxLayout(this);
  for (int index = 0; index < static_cast<int>(std::size(kCheckBoxTexts)); ++index) {
    if (kCheckBoxTexts[index] == 0) {
      // The null holds the place, so the box after it is still found at index 9.
      m_boxes.push_back(nullptr);
      continue;
    }
    auto* box = new QCheckBox(LoadResourceString(kCheckBoxTexts[index]), this);
    box->setObjectName(QStringLiteral("control%1").arg(kFirstCheckBox + index));
    if (index < count) box->setChecked(m_states[static_cast<size_t>(index)] != 0);
    // The clicked signal ignores setChecked, so filling the boxes sends no messages.
    connect(box, &QCheckBox::clicked, this, [this, index] { OnClicked(index); });
    layout->addWidget(box);
    m_boxes.push_back(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Gives null for index 8 as well as for one out of range.
QCheckBox* MODIFY_TOOLBARS_DLG::GetCheckBox(int index) const {
  return index >= 0 && index < static_cast<int>(m_boxes.size()) ? m_boxes[static_cast<size_t>(index)] : nullptr;
}

void MODIFY_TOOLBARS_DLG::OnClicked(int index) {
  const int state = m_boxes[static_cast<size_t>(index)]->isChecked() ? 1 : 0;
  if (index < static_cast<int>(m_states.size())) m_states[static_cast<size_t>(index)] = state;
  SendMessage(m_frame, kMsgShowToolBar, static_cast<WPARAM>(index), state);
}

}  // namespace vorrel
