#include "querywizard/ui/drag_drop_handler.h"

#include <QApplication>
#include <QWidget>

namespace vorrel {

CDragDropHandler* QueryDropHandler(QWidget* window) {
  // A control's viewport and scroll bars are windows of their own in Qt;
  // the control answers for them. A dialog is never a drop target, so the
  // search stops at the first top-level window.
  for (QWidget* w = window; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* source = dynamic_cast<DropHandlerSource*>(w)) return source->GetDropHandler();
  return nullptr;
}

CDragDropHandler* QueryDropHandlerAt(QPoint screenPoint) {
  return QueryDropHandler(QApplication::widgetAt(screenPoint));
}

}  // namespace vorrel
