#include "viewer/ui/v_edit_view.h"

#include <QKeyEvent>

namespace vorrel::viewer {

VEditView::VEditView(QWidget* parent) : EditView(parent) { SetReadOnlyMenu(1); }

void VEditView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      EditView::keyPressEvent(event);
      return;
    default:
      // Copy and Select all still work through the context menu.
      event->accept();
  }
}

void VEditView::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

void VEditView::insertFromMimeData(const QMimeData*) {}

bool VEditView::canInsertFromMimeData(const QMimeData*) const { return false; }

}  // namespace vorrel::viewer
