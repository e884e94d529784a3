#pragma once

// Integer geometry of the diagram in logical units. Rectangles keep their
// right and bottom edges outside the area (a point on them is not inside),
// and centres are integer halves, as the stored diagrams expect.

#include <QtGlobal>

class QPoint;
class QRect;
class QRectF;
class QSize;

namespace vorrel {

// a * b / c with the product in 64 bits, rounded half away from zero.
// Gives -1 when c is 0 or the result does not fit in 32 bits.
int MulDiv(int a, int b, int c);

struct Size {
  int cx = 0;
  int cy = 0;

  constexpr Size() = default;
  constexpr Size(int w, int h) : cx(w), cy(h) {}

  friend constexpr bool operator==(const Size&, const Size&) = default;
  constexpr Size operator+(Size o) const { return {cx + o.cx, cy + o.cy}; }
  constexpr Size operator-(Size o) const { return {cx - o.cx, cy - o.cy}; }

  QSize toQSize() const;
};

struct Point {
  int x = 0;
  int y = 0;

  constexpr Point() = default;
  constexpr Point(int px, int py) : x(px), y(py) {}

  friend constexpr bool operator==(const Point&, const Point&) = default;
  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator+(Size s) const { return {x + s.cx, y + s.cy}; }
  constexpr Point operator-() const { return {-x, -y}; }
  constexpr Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
  constexpr Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
  constexpr void Offset(int dx, int dy) { x += dx; y += dy; }

  QPoint toQPoint() const;
  static Point fromQPoint(const QPoint& p);
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  constexpr Rect(Point topLeft, Point bottomRight)
      : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
  constexpr Rect(Point topLeft, Size size)
      : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Size GetSize() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Point BottomRight() const { return {right, bottom}; }
  // Integer halves, truncated toward zero.
  constexpr Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

  // Empty: no area (width or height not positive).
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool PtInRect(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  constexpr void SetRectEmpty() { left = top = right = bottom = 0; }
  constexpr void NormalizeRect() {
    if (left > right) { int t = left; left = right; right = t; }
    if (top > bottom) { int t = top; top = bottom; bottom = t; }
  }
  constexpr void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void OffsetRect(Point d) { OffsetRect(d.x, d.y); }

  // The overlap of a and b; false and an all-zero rectangle when they do not overlap.
  bool IntersectRect(const Rect& a, const Rect& b);
  // The smallest rectangle holding a and b; empty rectangles do not count.
  // False when both are empty (the result is then all zero). Inline: the
  // layout and the extents gather the bounds of every box and line of a
  // layer with it, where a call costs more than the union.
  constexpr bool UnionRect(const Rect& a, const Rect& b) {
    const bool aEmpty = a.IsRectEmpty();
    const bool bEmpty = b.IsRectEmpty();
    if (aEmpty && bEmpty) {
      SetRectEmpty();
      return false;
    }
    if (aEmpty) {
      *this = b;
      return true;
    }
    if (bEmpty) {
      *this = a;
      return true;
    }
    *this = Rect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                 a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    return true;
  }

  QRect toQRect() const;
  QRectF toQRectF() const;
  static Rect fromQRect(const QRect& r);
};

// A copy of the rectangle with top 0 and bottom 2, so that an intersection
// test compares the horizontal extents only.
constexpr Rect HorizontalBand(const Rect& r) { return {r.left, 0, r.right, 2}; }

// The point with its coordinates exchanged.
constexpr Point TransposePoint(int x, int y) { return {y, x}; }

// A rectangle from the origin brought within the maximum width and height:
// unchanged when it fits; else a width that is too large becomes the
// maximum with the height scaled alike, and then a height still too large
// becomes the maximum with the width scaled alike. A rectangle without
// width or height is returned unchanged.
Rect FitRectToSize(const Rect& rect, int maxWidth, int maxHeight);

}  // namespace vorrel
