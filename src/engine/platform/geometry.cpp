/*
 * Implements the scaling arithmetic, the rectangle operations built on it and the conversions to
 * and from Qt's types, which the header only declares in advance.
 */
#include "engine/platform/geometry.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <limits>

namespace vorrel {

// Rounds the magnitude and restores the sign last, so -7 * 1 / 2 gives -4. Since -1 can also be a
// true result, it does not by itself prove failure.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t magnitude = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
  // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
  const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
  const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
  // The negative side reaches one further than the positive.
  if (rounded > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1u : 0u)) return -1;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(rounded)) : static_cast<int>(rounded);
}

QSize Size::toQSize() const { return {cx, cy}; }

QPoint Point::toQPoint() const { return {x, y}; }
Point Point::fromQPoint(const QPoint& p) { return {p.x(), p.y()}; }

bool Rect::IntersectRect(const Rect& a, const Rect& b) {
  // Built apart from this rectangle, which may itself be a or b.
  Rect r(qMax(a.left, b.left), qMax(a.top, b.top), qMin(a.right, b.right), qMin(a.bottom, b.bottom));
  if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
    SetRectEmpty();
    return false;
  }
  *this = r;
  return true;
}

// QRect's right() is the last pixel inside; ours is the first outside.
QRect Rect::toQRect() const { return QRect(QPoint(left, top), QSize(Width(), Height())); }
QRectF Rect::toQRectF() const { return QRectF(left, top, Width(), Height()); }
Rect Rect::fromQRect(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

Rect FitRectToSize(const Rect& rect, int maxWidth, int maxHeight) {
  Rect fitted = rect;
  if (fitted.right > maxWidth && fitted.right > 0) {
    // The height is scaled before the width is overwritten, as it needs the old width. Fitting 400
    // by 300 into 200 by 100 gives 200 by 150 here, then 133 by 100 below.
    fitted.bottom = MulDiv(fitted.bottom, maxWidth, fitted.right);
    fitted.right = maxWidth;
  }
  if (fitted.bottom > maxHeight && fitted.bottom > 0) {
    fitted.right = MulDiv(fitted.right, maxHeight, fitted.bottom);
    fitted.bottom = maxHeight;
  }
  return fitted;
}

}  // namespace vorrel
