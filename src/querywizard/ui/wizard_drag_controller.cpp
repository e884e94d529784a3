/*
 * Runs a drag from the press of the button to the drop. Press and Started decide when a drag
 * begins, Begin shows the image and grabs the mouse, Move or Track follows the pointer, and End
 * releases the mouse and names the handler to drop on. The drop itself is left to the caller.
 * Handlers are looked up at the drop point, which is the image's top-left corner and not the
 * pointer.
 */
#include "querywizard/ui/wizard_drag_controller.h"

#include "querywizard/ui/drag_drop_handler.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace vorrel {

WizardDragController::WizardDragController() = default;

WizardDragController::~WizardDragController() {
  // End subtracts the hot spot again, so adding it here gives back the image's own position: 90 +
  // 10 - 10 is 90. Ending the drag also frees the grabbed mouse.
  if (m_dragging) End(m_image ? m_image->pos() + m_hotSpot : QPoint());
}

void WizardDragController::Begin(QWidget* source, CSQLItem* item, QPoint hotSpot, const QPixmap& image,
                                 QPoint screenCursor) {
  if (m_dragging) return;
  m_source = source;
  m_item = item;
  m_hotSpot = hotSpot;
  // The picture of the item follows the pointer in a window of its own,
  // which never takes the focus or the mouse.
  m_image = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  m_image->setAttribute(Qt::WA_ShowWithoutActivating);
  m_image->setPixmap(image);
  m_image->resize(image.size());
  m_image->move(DropPoint(screenCursor));
  m_image->show();
  if (m_source) m_source->grabMouse(Qt::ClosedHandCursor);
  m_dragging = true;
}

QWidget* WizardDragController::GetImageWindow() const { return m_image.get(); }

CDragDropHandler* WizardDragController::AcceptingHandlerAt(QPoint point) const {
  // The image window lies under the pointer: it must not answer for the
  // window below it.
  if (m_image) m_image->hide();
  CDragDropHandler* handler = QueryDropHandlerAt(point);
  // End clears m_dragging before it asks, which keeps the image hidden for the last lookup.
  if (m_image && m_dragging) m_image->show();
  return handler && handler->DragOver(point, m_item) ? handler : nullptr;
}

void WizardDragController::SetNoDrop(bool noDrop) {
  // The mouse is grabbed again only when the cursor has to change, not at each move.
  if (m_noDrop == noDrop) return;
  m_noDrop = noDrop;
  if (m_source) m_source->grabMouse(noDrop ? Qt::ForbiddenCursor : Qt::ClosedHandCursor);
}

CDragDropHandler* WizardDragController::Move(QPoint screenCursor) {
  if (!m_dragging) return nullptr;
  const QPoint point = DropPoint(screenCursor);
  CDragDropHandler* handler = AcceptingHandlerAt(point);
  if (handler) handler->ShowDropTarget(point);
  SetNoDrop(handler == nullptr);
  if (m_image) m_image->move(point);
  return handler;
}

CDragDropHandler* WizardDragController::HandlerAt(QPoint screenCursor) const {
  const bool shown = m_image && m_image->isVisible();
  if (shown) m_image->hide();
  CDragDropHandler* handler = QueryDropHandlerAt(DropPoint(screenCursor));
  if (shown) m_image->show();
  return handler;
}

CDragDropHandler* WizardDragController::Track(QPoint screenCursor) {
  if (!m_dragging) return nullptr;
  CDragDropHandler* handler = HandlerAt(screenCursor);
  if (m_image) m_image->move(DropPoint(screenCursor));
  return handler;
}

CDragDropHandler* WizardDragController::End(QPoint screenCursor) {
  if (!m_dragging) return nullptr;
  if (m_image) m_image->hide();
  m_dragging = false;
  CDragDropHandler* handler = AcceptingHandlerAt(DropPoint(screenCursor));
  if (m_source) m_source->releaseMouse();
  m_noDrop = false;
  m_image.reset();
  // The item and hot spot are kept, so the caller can still use GetItem and DropPoint for the
  // drop.
  return handler;
}

void WizardDragController::Press(bool onItem, QPoint point) {
  m_pressed = onItem;
  m_pressPoint = point;
}

bool WizardDragController::Started(Qt::MouseButtons buttons, QPoint point) {
  // The distance is the sum of both offsets: with a threshold of 10, a move by 3 and 4 gives 7 and
  // waits, one by 6 and 5 gives 11 and starts. A move too short leaves the press armed.
  if (!m_pressed || !(buttons & Qt::LeftButton) ||
      (point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
    return false;
  m_pressed = false;
  return true;
}

Qt::CursorShape WizardDragController::HoverCursor(bool overItem, Qt::MouseButtons buttons) {
  if (!overItem) return Qt::ArrowCursor;
  return (buttons & Qt::LeftButton) ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
}

}  // namespace vorrel
