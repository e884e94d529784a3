#pragma once

// The drag and drop of the wizard's controls: each control that takes
// drops has a handler, which a drag source finds by asking the window
// under its point. Points are screen points; items are catalog tables and
// fields.

#include <QPoint>
#include <QString>

class QWidget;

namespace vorrel {

class CSQLItem;

class CDragDropHandler {
 public:
  virtual ~CDragDropHandler() = default;
  // Shows, while dragging, where a drop at point would land.
  virtual int ShowDropTarget(QPoint) { return 0; }
  virtual QWidget* GetOwnerWnd() const { return nullptr; }
  // Binds the handler to its window; false for a window of another kind.
  virtual bool SetOwnerWnd(QWidget* window) = 0;
  // May the item be dropped at point.
  virtual bool DragOver(QPoint, CSQLItem*) { return true; }
  virtual bool DropText(QPoint, const QString&) { return false; }
  virtual bool DropItem(QPoint, CSQLItem*) { return false; }
};

// A window that takes part in drag and drop answers the question for its
// handler (binding it to itself first); every other window has none.
class DropHandlerSource {
 public:
  virtual ~DropHandlerSource() = default;
  virtual CDragDropHandler* GetDropHandler() = 0;
};

// The handler of window, or of the control it is part of (a view's
// viewport, its scroll bars); null when there is none.
CDragDropHandler* QueryDropHandler(QWidget* window);
// The handler of the window at a screen point.
CDragDropHandler* QueryDropHandlerAt(QPoint screenPoint);

}  // namespace vorrel
