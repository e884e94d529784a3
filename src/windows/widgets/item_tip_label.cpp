/*
 * Shows a text in a frameless window that takes neither activation nor mouse input, with a timer
 * running while it is tracked. The owner must connect that timer and call Untrack.
 */
#include "windows/widgets/item_tip_label.h"

namespace vorrel {

ItemTipLabel::ItemTipLabel(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  // Margins of 0 across and -1 down: the text stands where the entry's did.
  setContentsMargins(0, -1, 0, -1);
  m_check.setInterval(kCheckMs);
}

void ItemTipLabel::Track(const QString& text, QPoint globalTopLeft, const QFont& font, QColor background,
                         QColor foreground) {
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::WindowText, foreground);
  setPalette(colours);
  setText(text);
  // Comes after the font and text, which determine the size.
  adjustSize();
  move(globalTopLeft);
  show();
  raise();
  // Starting a running timer restarts its interval, so each new Track postpones the check.
  m_check.start();
}

void ItemTipLabel::Untrack() {
  hide();
  m_check.stop();
}

}  // namespace vorrel
