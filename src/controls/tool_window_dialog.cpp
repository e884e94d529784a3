#include "controls/tool_window_dialog.h"

#include "app/dialog_rect_map.h"
#include "controls/control_messages.h"
#include "platform/string_table.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace vorrel {

ToolWindowDialog::ToolWindowDialog(MessageTarget* owner) : QDialog(dynamic_cast<QWidget*>(owner), Qt::Tool) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
}

void ToolWindowDialog::SetTarget(DiagramObject* target) {
  m_target = target;
  OnTargetChanged();
}

Rect ToolWindowDialog::GetWindowRect() const {
  const QRect frame = frameGeometry();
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

void ToolWindowDialog::KeepPlaceUnder(int key) {
  m_placeKey = key;
  Rect stored;
  if (GetDialogRectMap().Lookup(key, stored)) {
    move(stored.left, stored.top);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = testAttribute(Qt::WA_Resized) ? this->size() : sizeHint();
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
  }
}

void ToolWindowDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_shown = true;
}

void ToolWindowDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (m_shown && m_placeKey >= 0) GetDialogRectMap()[m_placeKey] = GetWindowRect();
}

QPushButton* ToolWindowDialog::AddButton(int textId, int id) {
  auto* button = new QPushButton(LoadResourceString(textId), this);
  SetControlId(button, id);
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
