#include "controls/tool_window_dialog.h"

#include <QKeyEvent>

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

LRESULT ToolWindowDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgSelectionBroadcast)
    OnSelectionChanged(static_cast<int>(wParam), reinterpret_cast<DiagramObject*>(lParam));
  return 0;
}

}  // namespace vorrel
