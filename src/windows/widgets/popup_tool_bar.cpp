/*
 * Hides the bar when the keyboard focus leaves it for anything but a widget inside it.
 */
#include "windows/widgets/popup_tool_bar.h"

#include <QApplication>
#include <QFocusEvent>

namespace vorrel {

PopupToolBar::PopupToolBar(QWidget* parent) : QToolBar(parent) { setFocusPolicy(Qt::StrongFocus); }

PopupToolBar::~PopupToolBar() = default;

void PopupToolBar::focusOutEvent(QFocusEvent* event) {
  QToolBar::focusOutEvent(event);
  const QWidget* focus = QApplication::focusWidget();
  // With no focus widget at all, the bar hides too.
  if (focus && isAncestorOf(focus)) return;
  hide();
}

}  // namespace vorrel
