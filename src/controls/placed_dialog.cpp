/*
 * Opens a dialog at the place stored under its key and writes every later move back to the same
 * map. m_initialising separates the two, and a negative key turns both off.
 */
#include "controls/placed_dialog.h"

#include "app/dialog_rect_map.h"
#include "util/help_topic.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace vorrel {

PlacedDialog::PlacedDialog(QWidget* parent) : QDialog(parent) {
  setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
}

Rect FrameRectOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  // QRect::right() is left + width - 1, so the exclusive edges are added up here.
  return Rect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
}

// Restores the corner only, never the size. Without a stored place a 300 by 200 window over an
// owner centred at (500, 400) goes to (350, 300).
void MoveToRememberedPlace(QWidget& window, int rectKey) {
  Rect stored;
  const QPoint half(window.width() / 2, window.height() / 2);
  if (GetDialogRectMap().Lookup(rectKey, stored)) {
    window.move(stored.left, stored.top);
  } else if (const QWidget* owner = window.parentWidget()) {
    window.move(owner->frameGeometry().center() - half);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - half);
  }
}

Rect PlacedDialog::GetWindowRect() const { return FrameRectOf(*this); }

void PlacedDialog::showEvent(QShowEvent* event) {
  if (m_initialising && m_rectKey >= 0) MoveToRememberedPlace(*this, m_rectKey);
  QDialog::showEvent(event);
  // Cleared last, so that the opening move is not stored as the user's.
  m_initialising = false;
}

void PlacedDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_initialising && m_rectKey >= 0) GetDialogRectMap()[m_rectKey] = GetWindowRect();
}

LRESULT PlacedDialog::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgHelpRequest || m_helpTopic == 0) return 0;
  ShowHelpTopic(m_helpTopic);
  return 1;
}

}  // namespace vorrel
