#include "windows/widgets/tool_bar_combo_base.h"

#include "windows/widgets/format_tool_bar.h"

#include <QAbstractItemView>
#include <QFocusEvent>

namespace vorrel {

ToolBarComboBase::ToolBarComboBase(QWidget* parent) : FontComboBase(parent) {}

bool ToolBarComboBase::PreTranslateKey(int key, Qt::KeyboardModifiers modifiers) {
  return m_bar && m_bar->OnComboKey(this, key, modifiers);
}

void ToolBarComboBase::focusInEvent(QFocusEvent* event) {
  FontComboBase::focusInEvent(event);
  if (m_bar && event->reason() != Qt::PopupFocusReason) m_bar->NotifyOwner(FormatToolBar::kNotifySetFocus);
}

void ToolBarComboBase::hidePopup() {
  // The box also calls this when it is hidden itself: only a list that was
  // open closes up.
  const bool wasOpen = view()->isVisible();
  FontComboBase::hidePopup();
  if (wasOpen && m_bar) m_bar->NotifyOwner(FormatToolBar::kNotifyReturn);
}

}  // namespace vorrel
