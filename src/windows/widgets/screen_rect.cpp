/*
 * Maps a visible widget's top-left corner and size to global coordinates as a Rect.
 */
#include "windows/widgets/screen_rect.h"

#include <QRect>
#include <QWidget>

namespace vorrel {

Rect ScreenRectOf(const QWidget& widget) {
  if (!widget.isVisible()) return {};
  return Rect::fromQRect(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

}  // namespace vorrel
