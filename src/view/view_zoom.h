#pragma once

// The zoom of the view that shows a layer, in percent.

#include "platform/geometry.h"

namespace vorrel {

class ViewZoom {
 public:
  int GetPercent() const { return m_percent; }
  void SetPercent(int percent) { m_percent = percent; }

  // Both corners from logical units to view pixels, rounded half away from zero.
  void ScaleRect(Rect& r) const;

 private:
  int m_percent = 100;
};

}  // namespace vorrel
