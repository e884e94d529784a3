/*
 * Scales between logical units and view pixels by m_percent / (100 * m_divisor) and derives the
 * mapping extents from the page grid's total size. The setters keep the replaced percent and
 * divisor as a pair, which RestorePrevious brings back. Without a page grid the total size is that
 * of a default Size.
 */
#include "engine/model/view_zoom.h"

#include "engine/model/page_grid.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vorrel {

namespace {
// The product or quotient rounded half away from zero, within int.
int RoundAway(double value) {
  // Adding the half before cutting off turns 2.5 into 3 and -2.5 into -3. The limits are tested
  // while the value is still a double, as converting one outside int's range is undefined.
  const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
  if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}
}  // namespace

int ViewZoom::ClampStoredPercent(int percent) {
  if (percent < 1) return kNewPercent;
  return percent > kMaxScrollPercent ? kMaxScrollPercent : percent;
}

void ViewZoom::SetPercent(int percent) {
  if (percent < 1) return;
  m_previousPercent = m_percent;
  m_previousDivisor = m_divisor;
  m_percent = percent;
  m_divisor = 1;
}

void ViewZoom::SetPercentBelowOne(int divisor) {
  if (divisor < 1) return;
  m_previousPercent = m_percent;
  m_previousDivisor = m_divisor;
  m_percent = 1;
  m_divisor = divisor;
}

void ViewZoom::RestorePrevious() {
  // Still kNoPreviousPercent (-2) when no zoom has been replaced. The stored pair is not swapped,
  // so a second call changes nothing more.
  if (m_previousPercent < 1) return;
  m_percent = m_previousPercent;
  m_divisor = m_previousDivisor;
}

int ViewZoom::ToLogical(int v) const {
  if (m_percent == kFullSize && m_divisor == 1) return v;
  // At 40 % a value of 30 gives 30 * 100 / 40 = 75. The cast comes first, so the product is formed
  // in double and cannot overflow int.
  return RoundAway(static_cast<double>(v) * kFullSize * m_divisor / m_percent);
}

void ViewZoom::PointToDevice(Point& p) const {
  p.x = ToDevice(p.x);
  p.y = ToDevice(p.y);
}

void ViewZoom::PointToLogical(Point& p) const {
  p.x = ToLogical(p.x);
  p.y = ToLogical(p.y);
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
  // Above full size the window shrinks and the viewport keeps the total: 1000 at 200 % gives 500
  // against 1000. Below it the viewport shrinks instead.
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
  // The corrected percent is stored, so later conversions use it too: 0 becomes 50 and 250 becomes
  // 200.
  m_percent = ClampStoredPercent(m_percent);
  if (m_percent >= kFullSize)
    size = Size(ToLogical(total.cx), ToLogical(total.cy));
  else
    size = Size(ToDevice(total.cx), ToDevice(total.cy));
}

}  // namespace vorrel
