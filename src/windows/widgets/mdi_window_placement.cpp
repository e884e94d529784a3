/*
 * Fits a document window into the viewport of its area by shrinking it first and then shifting it.
 */
#include "windows/widgets/mdi_window_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vorrel {

void KeepInsideDocumentArea(QMdiSubWindow& window, const QMdiArea& area) {
  if (!area.isVisible()) return;
  const QRect inside = area.viewport()->rect();
  if (inside.isEmpty()) return;
  QRect placed = window.geometry();
  placed.setSize(placed.size().boundedTo(inside.size()));
  // The size already fits, so shifting is enough: a window 500 wide at 600 in an 800-wide viewport
  // moves to 300.
  if (placed.right() > inside.right()) placed.moveRight(inside.right());
  if (placed.bottom() > inside.bottom()) placed.moveBottom(inside.bottom());
  if (placed.left() < inside.left()) placed.moveLeft(inside.left());
  if (placed.top() < inside.top()) placed.moveTop(inside.top());
  if (placed != window.geometry()) window.setGeometry(placed);
}

}  // namespace vorrel
