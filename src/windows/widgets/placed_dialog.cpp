/*
 * Places dialogs when they are first shown and records where they are moved afterwards. showEvent
 * takes the position from the dialog's own rectangle if one was given, else from the shared map
 * under its key; moveEvent writes back to the same place. Until the first show has ended, moves
 * count as the placing itself and are not recorded. Positions are stored as frame rectangles,
 * since QWidget's move also takes the frame's corner.
 */
#include "windows/widgets/placed_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/util/help_topic.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace vorrel {

PlacedDialog::PlacedDialog(QWidget* parent) : QDialog(parent) {
  setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
}

Rect FrameRectOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  // Adds the width and height because QRect's right is left plus width minus 1: a frame at 100,
  // 300 wide, ends at 400 here, not 399.
  return Rect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
}

namespace {
void CentrePlacedWindow(QWidget& window) {
  const QPoint half(window.width() / 2, window.height() / 2);
  // Over the owner's top-level window: a child widget's frame geometry is
  // in its parent's coordinates, not the screen's.
  if (const QWidget* owner = window.parentWidget()) {
    window.move(owner->window()->frameGeometry().center() - half);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - half);
  }
}

// The frame rectangle if one was stored (a height other than 0), else the
// window centred.
void MoveToOwnPlacedRect(QWidget& window, const Rect& stored, bool takeSize) {
  if (stored.Height() == 0) {
    CentrePlacedWindow(window);
    return;
  }
  if (takeSize) {
    // resize takes the size without the frame, so the frame's share is subtracted: 320 stored with
    // 16 of frame gives 304.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize(stored.Width() - frameExtra.width(), stored.Height() - frameExtra.height());
  }
  window.move(stored.left, stored.top);
}
}  // namespace

void MoveToRememberedPlace(QWidget& window, int rectKey) {
  Rect stored;
  if (GetDialogRectMap().Lookup(rectKey, stored)) {
    window.move(stored.left, stored.top);
  } else {
    CentrePlacedWindow(window);
  }
}

Rect PlacedDialog::GetWindowRect() const { return FrameRectOf(*this); }

void PlacedDialog::showEvent(QShowEvent* event) {
  // With neither a rectangle nor a key of 0 or more, the placing is left to Qt.
  if (m_initialising && m_ownRect) {
    MoveToOwnPlacedRect(*this, *m_ownRect, m_takeSize);
  } else if (m_initialising && m_rectKey >= 0) {
    MoveToRememberedPlace(*this, m_rectKey);
  }
  QDialog::showEvent(event);
  m_initialising = false;
}

void PlacedDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (m_initialising) return;
  if (m_ownRect) {
    *m_ownRect = GetWindowRect();
  } else if (m_rectKey >= 0) {
    GetDialogRectMap()[m_rectKey] = GetWindowRect();
  }
}

LRESULT PlacedDialog::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgHelpRequest || m_helpTopic == 0) return 0;
  ShowHelpTopic(m_helpTopic);
  return 1;
}

}  // namespace vorrel
