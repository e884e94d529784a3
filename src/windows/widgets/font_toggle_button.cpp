/*
 * Mirrors one style field of the bound font record in a checkable button. Update carries the field
 * to the checked state and picture, OnClicked carries the new state back and posts kMsgSetModified
 * to the grandparent. Both do nothing until a kind and a record are set.
 */
#include "windows/widgets/font_toggle_button.h"

#include "engine/platform/log_font.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"

#include <QIcon>
#include <QPixmap>

namespace vorrel {

FontToggleButton::FontToggleButton(QWidget* parent) : QPushButton(parent) {
  setCheckable(true);
  // clicked is emitted for the user's clicks but not for setChecked, so Update can set the state
  // without writing to the record or reporting a change.
  connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

void FontToggleButton::Update() {
  if (m_kind == kNone || !m_logFont) return;
  bool on = false;
  switch (m_kind) {
    case kBold:
      on = m_logFont->weight == kBoldWeight;
      break;
    case kItalic:
      on = m_logFont->italic != 0;
      break;
    case kUnderline:
      on = m_logFont->underline != 0;
      break;
    default:
      on = m_logFont->strikeOut != 0;
      break;
  }
  setChecked(on);
  // The picture ids follow the kinds: kUnderline (3) loads kBoldPictureId + 2.
  const QImage picture = LoadControlPicture(kBoldPictureId + m_kind - 1);
  setIcon(QIcon(QPixmap::fromImage(picture)));
  setIconSize(picture.size());
}

void FontToggleButton::OnClicked() {
  if (m_kind == kNone || !m_logFont) return;
  // Qt has already flipped the button when clicked arrives, so this is the new state.
  const bool on = isChecked();
  switch (m_kind) {
    case kBold:
      m_logFont->weight = on ? kBoldWeight : kNormalWeight;
      break;
    case kItalic:
      m_logFont->italic = on;
      break;
    case kUnderline:
      m_logFont->underline = on;
      break;
    default:
      m_logFont->strikeOut = on;
      break;
  }
  // Without a grandparent the record is still changed, just not reported.
  if (QWidget* parent = parentWidget()) {
    if (QWidget* grandparent = parent->parentWidget()) PostToWindow(grandparent, kMsgSetModified, 1, 0);
  }
}

}  // namespace vorrel
