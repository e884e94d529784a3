#pragma once

// The zoom of the view that shows a layer: it converts logical diagram
// units to view pixels and back, and gives the extents and the scroll size
// of the drawing, which is the current layer's page grid scaled. All layers
// of a view share one zoom; the controller gives it the current layer's
// page grid whenever the layer changes.

#include "engine/platform/geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vorrel {

class PageGrid;

class ViewZoom {
 public:
  static constexpr int kNewPercent = 50;
  // The previous percent of a zoom that was never set.
  static constexpr int kNoPreviousPercent = -2;
  static constexpr int kFullSize = 100;
  // The largest percent of the scroll size; a stored percent beyond it, or
  // below 1, is brought back before the view first draws.
  static constexpr int kMaxScrollPercent = 200;

  // A percent from a document or an old setting: below 1 the new zoom's,
  // above the scroll limit the limit.
  static int ClampStoredPercent(int percent);

  // The previous percent becomes the present one. Percents below 1 are
  // refused, so that no conversion divides by zero.
  void SetPercent(int percent);
  // A zoom below 1 %, for a diagram too large to fit the window at 1 %:
  // 1 % shrunk by the divisor (2 and more; 1 is 1 %). The percent it
  // reports stays 1, the least a user can ask for.
  void SetPercentBelowOne(int divisor);
  // Back to the zoom that the last SetPercent or SetPercentBelowOne
  // replaced; without one the present zoom stays.
  void RestorePrevious();
  int GetPercent() const { return m_percent; }
  int GetPreviousPercent() const { return m_previousPercent; }
  // 1 at 1 % and above; below 1 %, what 1 % is shrunk by.
  int GetDivisor() const { return m_divisor; }
  // The same scale: the same percent and divisor.
  bool SameScale(const ViewZoom& other) const { return m_percent == other.m_percent && m_divisor == other.m_divisor; }

  // The grid whose total size is the extent of the drawing; null for none.
  void SetPageGrid(const PageGrid* grid) { m_pageGrid = grid; }
  const PageGrid* GetPageGrid() const { return m_pageGrid; }

  // Logical units to view pixels and back; halves go away from zero. The
  // way to the device is inline: a drag of a large subtree maps thousands
  // of rectangles, where the calls cost more than the sums.
  int ToDevice(int v) const;
  int ToLogical(int v) const;
  void PointToDevice(Point& p) const;
  void PointToLogical(Point& p) const;
  // Both corners.
  void ScaleRect(Rect& r) const {
    r.left = ToDevice(r.left);
    r.top = ToDevice(r.top);
    r.right = ToDevice(r.right);
    r.bottom = ToDevice(r.bottom);
  }
  void RectToLogical(Rect& r) const;

  // The extents of the isotropic mapping: neither exceeds the total size
  // of the page grid, and their ratio is the zoom.
  void GetWindowExtent(Size& size) const;
  void GetViewportExtent(Size& size) const;
  // The size the view scrolls over. A stored percent below 1 becomes the
  // new zoom's, one above 200 becomes 200.
  void GetScrollSize(Size& size);

 private:
  Size TotalSize() const;

  int m_percent = kNewPercent;
  int m_previousPercent = kNoPreviousPercent;
  int m_divisor = 1;
  int m_previousDivisor = 1;
  const PageGrid* m_pageGrid = nullptr;
};

// At full size the identity, which the rounding gives too. Otherwise in
// whole numbers, which is several times quicker for a drag of a large
// subtree or a paint at another zoom: the product is exact, and so is its
// quotient by a hundred rounded half away from zero; in doubles the product
// is exact too wherever the result lies within int, and the quotient never
// comes near enough a half to round otherwise.
inline int ViewZoom::ToDevice(int v) const {
  if (m_percent == kFullSize && m_divisor == 1) return v;
  const std::int64_t product = static_cast<std::int64_t>(v) * m_percent;
  const std::int64_t whole = static_cast<std::int64_t>(kFullSize) * m_divisor;
  const std::int64_t size = (std::abs(product) + whole / 2) / whole;
  return static_cast<int>(std::clamp<std::int64_t>(product < 0 ? -size : size, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace vorrel
