/*
 * Carries the shared behaviour of the tool windows: placing, focus, target and Enter. Until the
 * first show is over, m_initialising keeps moves from being recorded; after that each move stores
 * the frame rectangle under the key. RememberPlace therefore has to run before the window is first
 * shown.
 */
#include "windows/widgets/tool_window_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/placed_dialog.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>

namespace vorrel {

// The cast gives null for an owner that is no widget, and the dialog then has no parent.
ToolWindowDialog::ToolWindowDialog(MessageTarget* owner) : QDialog(dynamic_cast<QWidget*>(owner), Qt::Tool) {
  // Qt deletes the dialog on close, so it must be created with new and not used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
}

void ToolWindowDialog::RememberPlace(int rectKey, bool applicationIcon) {
  m_rectKey = rectKey;
  if (applicationIcon) setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
}

void ToolWindowDialog::showEvent(QShowEvent* event) {
  // Runs only for the first show; a window hidden and shown again stays where it is.
  if (m_initialising && m_rectKey >= 0) MoveToRememberedPlace(*this, m_rectKey);
  QDialog::showEvent(event);
  m_initialising = false;
}

void ToolWindowDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_initialising && m_rectKey >= 0) GetDialogRectMap()[m_rectKey] = GetWindowRect();
}

void ToolWindowDialog::SetTarget(DiagramObject* target) {
  m_target = target;
  OnTargetChanged();
}

Rect ToolWindowDialog::GetWindowRect() const { return FrameRectOf(*this); }

void ToolWindowDialog::MoveWindow(const Rect& rect) {
  // Only the corner is used; the window keeps its size.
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
    // QDialog would press its default button on Enter, so the event stops here.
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
  // Push buttons in a dialog are auto-default unless told otherwise.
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
