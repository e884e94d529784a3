#include "model/view_zoom.h"

#include "model/page_grid.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vorrel {

namespace {
// The product or quotient rounded half away from zero, within int.
int RoundAway(double value) {
  const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
  if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int ClampZoomedToInt(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int ViewZoom::ClampStoredPercent(int percent) {
  if (percent < 1) return kNewPercent;
  return percent > kMaxScrollPercent ? kMaxScrollPercent : percent;
}

void ViewZoom::SetPercent(int percent) {
  if (percent < 1) return;
  m_previousPercent = m_percent;
  m_percent = percent;
}

void ViewZoom::RestorePrevious() {
  if (m_previousPercent >= 1) m_percent = m_previousPercent;
}

// At full size both are the identity, which the rounding gives too; a drag
// of a large subtree maps thousands of rectangles.
int ViewZoom::ToDevice(int v) const {
  if (m_percent == kFullSize) return v;
  // In whole numbers, which is several times quicker for a drag of a large
  // subtree or a paint at another zoom: the product is exact, and so is its
  // quotient by a hundred rounded half away from zero; in doubles the
  // product is exact too wherever the result lies within int, and the
  // quotient never comes near enough a half to round otherwise.
  const qint64 product = static_cast<qint64>(v) * m_percent;
  const qint64 size = (std::abs(product) + kFullSize / 2) / kFullSize;
  return ClampZoomedToInt(product < 0 ? -size : size);
}

int ViewZoom::ToLogical(int v) const {
  return m_percent == kFullSize ? v : RoundAway(static_cast<double>(v) * kFullSize / m_percent);
}

void ViewZoom::PointToDevice(Point& p) const {
  p.x = ToDevice(p.x);
  p.y = ToDevice(p.y);
}

void ViewZoom::PointToLogical(Point& p) const {
  p.x = ToLogical(p.x);
  p.y = ToLogical(p.y);
}

void ViewZoom::ScaleRect(Rect& r) const {
  r.left = ToDevice(r.left);
  r.top = ToDevice(r.top);
  r.right = ToDevice(r.right);
  r.bottom = ToDevice(r.bottom);
}

void ViewZoom::RectToLogical(Rect& r) const {
  r.left = ToLogical(r.left);
  r.top = ToLogical(r.top);
  r.right = ToLogical(r.right);
  r.bottom = ToLogical(r.bottom);
}

Size ViewZoom::TotalSize() const {
  Size total;
  if (m_pageGrid) m_pageGrid->GetTotalWidthHeight(&total.cx, &total.cy);
  return total;
}

void ViewZoom::GetWindowExtent(Size& size) const {
  size = TotalSize();
  if (m_percent <= kFullSize) return;
  size = Size(ToLogical(size.cx), ToLogical(size.cy));
}

void ViewZoom::GetViewportExtent(Size& size) const {
  size = TotalSize();
  if (m_percent >= kFullSize) return;
  size = Size(ToDevice(size.cx), ToDevice(size.cy));
}

void ViewZoom::GetScrollSize(Size& size) {
  const Size total = TotalSize();
  m_percent = ClampStoredPercent(m_percent);
  if (m_percent >= kFullSize)
    size = Size(ToLogical(total.cx), ToLogical(total.cy));
  else
    size = Size(ToDevice(total.cx), ToDevice(total.cy));
}

}  // namespace vorrel
