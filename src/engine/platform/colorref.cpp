/*
 * Converts between QColor and packed 0x00BBGGRR values; alpha is dropped, so colours come back
 * opaque.
 */
#include "engine/platform/colorref.h"

#include <QColor>

namespace vorrel {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQColor(const QColor& c) {
  const QColor rgb = c.toRgb();
  return RGB(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace vorrel
