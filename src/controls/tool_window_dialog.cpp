/*
 * Places a modeless tool window when it first shows, stores its later moves, and passes target and
 * selection changes to the subclass hooks. m_initialising keeps the opening move out of the stored
 * places, and a negative m_rectKey switches placing and storing off, so RememberPlace has to run
 * before the window shows.
 */
#include "controls/tool_window_dialog.h"

#include "app/dialog_rect_map.h"
#include "controls/control_messages.h"
#include "platform/string_table.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace vorrel {

// An owner that is no widget casts to null; the dialog then has no parent and showEvent falls
// through to the primary screen.
ToolWindowDialog::ToolWindowDialog(MessageTarget* owner) : QDialog(dynamic_cast<QWidget*>(owner), Qt::Tool) {
  // Closing destroys the object, so it must be created with new and not be used after Close.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
}

void ToolWindowDialog::RememberPlace(int rectKey, bool applicationIcon) {
  m_rectKey = rectKey;
  if (applicationIcon) setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
}

void ToolWindowDialog::showEvent(QShowEvent* event) {
  if (m_initialising && m_rectKey >= 0) {
    Rect stored;
    if (GetDialogRectMap().Lookup(m_rectKey, stored)) {
      move(stored.left, stored.top);
    } else if (const QWidget* owner = parentWidget()) {
      const QRect frame = owner->frameGeometry();
      move(frame.center() - QPoint(width() / 2, height() / 2));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(event);
  // Cleared only after the move above and the base handler, since moveEvent stores whatever
  // arrives once this is false.
  m_initialising = false;
}

void ToolWindowDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_initialising && m_rectKey >= 0) GetDialogRectMap()[m_rectKey] = GetWindowRect();
}

void ToolWindowDialog::SetTarget(DiagramObject* target) {
  // Stored first so that the hook can read it through GetTarget; the hook also runs for a null or
  // unchanged target.
  m_target = target;
  OnTargetChanged();
}

Rect ToolWindowDialog::GetWindowRect() const {
  const QRect frame = frameGeometry();
  // Exclusive edges: left 100 and width 300 give 400, where QRect::right() would give 399.
  return Rect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
}

void ToolWindowDialog::MoveWindow(const Rect& rect) {
  move(rect.left, rect.top);
  update();
}

void ToolWindowDialog::TakeFocus() {
  activateWindow();
  setFocus();
}

void ToolWindowDialog::ShowNormal() { showNormal(); }

namespace {
bool IsEnterKey(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }
}  // namespace

void ToolWindowDialog::keyPressEvent(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ToolWindowDialog::keyReleaseEvent(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    event->accept();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

QPushButton* ToolWindowDialog::AddButton(int textId, int id) {
  auto* button = new QPushButton(LoadResourceString(textId), this);
  SetControlId(button, id);
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
  // press one.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

LRESULT ToolWindowDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgSelectionBroadcast)
    OnSelectionChanged(static_cast<int>(wParam), reinterpret_cast<DiagramObject*>(lParam));
  return 0;
}

}  // namespace vorrel
