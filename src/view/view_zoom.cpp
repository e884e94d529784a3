/*
 * Scales a rectangle's edges in place; at 150 percent, 10 becomes 15.
 */
#include "view/view_zoom.h"

namespace vorrel {

void ViewZoom::ScaleRect(Rect& r) const {
  r.left = MulDiv(r.left, m_percent, 100);
  r.top = MulDiv(r.top, m_percent, 100);
  r.right = MulDiv(r.right, m_percent, 100);
  r.bottom = MulDiv(r.bottom, m_percent, 100);
}

}  // namespace vorrel
