#pragma once

// A quick first test of what a device context can show, for drawing code
// that walks thousands of objects of which a few dozen are on the screen:
// the clip box in logical units, widened by what the mapping's rounding can
// move an edge. A rectangle that misses it is surely not visible (RectVisible
// would say so too, at the cost of mapping it to the device); one that meets
// it still gets the exact test.

#include "engine/platform/cdc.h"

#include <QtGlobal>

#include <cstdlib>

namespace vorrel {

class CullBox {
 public:
  explicit CullBox(const CDC& dc) : m_box(dc.GetClipBox()) {
    // One device pixel in logical units, rounded up, and a unit each for the
    // rounding both ways.
    const auto slack = [](int window, int viewport) {
      window = std::abs(window);
      viewport = std::abs(viewport);
      return viewport == 0 ? 0 : window / viewport + 2;
    };
    const Size window = dc.GetWindowExt();
    const Size viewport = dc.GetViewportExt();
    m_box.InflateRect(slack(window.cx, viewport.cx), slack(window.cy, viewport.cy));
  }

  // Whether the logical rectangle (edges in either order), widened by margin
  // on every side, may be visible.
  bool Meets(const Rect& r, int margin = 0) const {
    // In 64 bits: an object without points has edges at the ends of the range.
    const qint64 left = qMin(r.left, r.right) - qint64(margin);
    const qint64 right = qMax(r.left, r.right) + qint64(margin);
    const qint64 top = qMin(r.top, r.bottom) - qint64(margin);
    const qint64 bottom = qMax(r.top, r.bottom) + qint64(margin);
    return right >= m_box.left && left <= m_box.right && bottom >= m_box.top && top <= m_box.bottom;
  }

 private:
  Rect m_box;
};

}  // namespace vorrel
