#pragma once

// One drag of a catalog item from a wizard control: the drag image that
// follows the pointer, the no-drop cursor where no handler accepts, and the
// handler asked at each point. Every drag source of the wizard runs its
// drags through one of these; its steps take screen points, so that tests
// drive them without a mouse.

#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <memory>

class QLabel;
class QWidget;

namespace vorrel {

class CDragDropHandler;
class CSQLItem;

class WizardDragController {
 public:
  WizardDragController();
  ~WizardDragController();
  WizardDragController(const WizardDragController&) = delete;
  WizardDragController& operator=(const WizardDragController&) = delete;

  // Starts a drag of item from source; hotSpot is the pointer's offset
  // from the top-left corner of the dragged item's picture. The source
  // takes the mouse until the drag ends.
  void Begin(QWidget* source, CSQLItem* item, QPoint hotSpot, const QPixmap& image, QPoint screenCursor);
  // The pointer moved: the handler under the drop point shows its target,
  // or the no-drop cursor shows. Returns the accepting handler or null.
  CDragDropHandler* Move(QPoint screenCursor);
  // The pointer moved, for a source whose targets show themselves before
  // they are asked: the image follows, and the handler under the drop
  // point is returned whether or not it would accept.
  CDragDropHandler* Track(QPoint screenCursor);
  // The handler under the drop point, accepting or not.
  CDragDropHandler* HandlerAt(QPoint screenCursor) const;
  // Ends the drag; returns the handler under the drop point that accepts
  // the item (the caller drops on it), or null.
  CDragDropHandler* End(QPoint screenCursor);

  bool IsDragging() const { return m_dragging; }
  CSQLItem* GetItem() const { return m_item; }
  // The point a drop lands on: the pointer less the hot spot.
  QPoint DropPoint(QPoint screenCursor) const { return screenCursor - m_hotSpot; }
  QPoint GetHotSpot() const { return m_hotSpot; }
  // The drag image window, shown while dragging (null before a drag).
  QWidget* GetImageWindow() const;
  bool ShowsNoDropCursor() const { return m_noDrop; }

  // A press of the left button on an item of the source (viewport points);
  // the drag starts once the pointer has moved far enough with the button
  // held, and Started answers true once for it.
  void Press(bool onItem, QPoint point);
  bool Started(Qt::MouseButtons buttons, QPoint point);
  QPoint GetPressPoint() const { return m_pressPoint; }
  // The cursor over a source: the hand over an item, closed while the
  // button is down.
  static Qt::CursorShape HoverCursor(bool overItem, Qt::MouseButtons buttons);

 private:
  CDragDropHandler* AcceptingHandlerAt(QPoint point) const;
  void SetNoDrop(bool noDrop);

  QPointer<QWidget> m_source;
  std::unique_ptr<QLabel> m_image;
  CSQLItem* m_item = nullptr;
  QPoint m_hotSpot;
  bool m_dragging = false;
  bool m_noDrop = false;
  bool m_pressed = false;
  QPoint m_pressPoint;
};

}  // namespace vorrel
