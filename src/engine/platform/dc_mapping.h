#pragma once

// The logical-to-device mapping of a device context: a mapping mode, window
// origin and extent in logical units, viewport origin and extent in device
// pixels. Both drawing back ends share it, so a drawing maps the same on the
// screen, on paper and in a recording.

#include "engine/platform/geometry.h"

namespace vorrel {

// The numbers match the stored and exchanged mapping-mode values.
enum class MapMode : int {
  Text = 1,         // one logical unit is one pixel, y downwards
  LoMetric = 2,     // 0.1 mm, y upwards
  Isotropic = 7,    // free extents, equal scale on both axes
  Anisotropic = 8,  // free extents
};

class DcMapping {
 public:
  // dpi: device pixels per inch on each axis, for the metric mode.
  explicit DcMapping(Size dpi = {96, 96});

  MapMode GetMapMode() const { return m_mode; }
  // Fixed modes set their own extents. Isotropic starts from the metric
  // extents; anisotropic keeps the extents in force.
  MapMode SetMapMode(MapMode mode);

  Point GetWindowOrg() const { return m_windowOrg; }
  Point SetWindowOrg(Point org);
  Point GetViewportOrg() const { return m_viewportOrg; }
  Point SetViewportOrg(Point org);

  Size GetWindowExt() const { return m_windowExt; }
  Size GetViewportExt() const { return m_viewportExt; }
  // Only in the isotropic and anisotropic modes, and never to a zero extent;
  // otherwise nothing changes. The isotropic mode then shrinks the viewport
  // extent on one axis so that both axes keep the same scale.
  Size SetWindowExt(Size ext);
  Size SetViewportExt(Size ext);

  Size GetDpi() const { return m_dpi; }

  // Coordinates round half away from zero.
  Point LPtoDP(Point p) const;
  Point DPtoLP(Point p) const;
  Rect LPtoDP(const Rect& r) const;
  Rect DPtoLP(const Rect& r) const;
  // Lengths without sign, for pen widths (x axis) and font heights (y axis).
  int WidthToDevice(int logical) const;
  int HeightToDevice(int logical) const;
  // Signed device pixels per logical unit.
  double ScaleX() const;
  double ScaleY() const;

  friend bool operator==(const DcMapping&, const DcMapping&) = default;

 private:
  Size SetExtent(Size& extent, Size ext);
  void FixIsotropic();

  Size m_dpi;
  MapMode m_mode = MapMode::Text;
  Point m_windowOrg;
  Point m_viewportOrg;
  Size m_windowExt{1, 1};
  Size m_viewportExt{1, 1};
};

}  // namespace vorrel
