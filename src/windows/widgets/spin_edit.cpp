/*
 * Filters the keys typed into a spin control's box and hands the finished number to the control,
 * which clamps and stores it. The notice is posted after the value is applied.
 */
#include "windows/widgets/spin_edit.h"

#include "engine/platform/message_bus.h"
#include "windows/widgets/spiner.h"

#include <QKeyEvent>

namespace vorrel {

SpinEdit::SpinEdit(SPINER* spin) : QLineEdit(spin), m_spin(spin) {}

bool SpinEdit::PassesCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'\b'; }

void SpinEdit::Apply() {
  const int saved = m_spin->m_applying;
  m_spin->m_applying = 1;
  // Read first, because GetValue stores the clamped number and rewrites the box's text.
  const double typed = SPINER::LeadingNumber(text());
  m_spin->GetValue();
  m_spin->Validate(typed);
  m_spin->m_applying = saved;
}

void SpinEdit::ApplyAndNotify() {
  Apply();
  PostMessage(m_spin, kMsgSpinChanged);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Control characters (backspace, the editing shortcuts) pass; of the
  // printable ones only digits and the point.
  if (!typed.isEmpty() && typed[0].isPrint() && !PassesCharacter(typed[0])) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace vorrel
