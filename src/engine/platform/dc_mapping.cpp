#include "engine/platform/dc_mapping.h"

#include <cmath>
#include <cstdlib>

namespace vorrel {

namespace {

constexpr int kLoMetricPerInch = 254;

int ScaleRounded(int v, int num, int den) {
  const double r = static_cast<double>(v) * num / den;
  return static_cast<int>(r < 0 ? r - 0.5 : r + 0.5);
}

}  // namespace

DcMapping::DcMapping(Size dpi) : m_dpi(dpi.cx > 0 && dpi.cy > 0 ? dpi : Size(96, 96)) {}

MapMode DcMapping::SetMapMode(MapMode mode) {
  const MapMode old = m_mode;
  m_mode = mode;
  switch (mode) {
    case MapMode::Text:
      m_windowExt = {1, 1};
      m_viewportExt = {1, 1};
      break;
    case MapMode::LoMetric:
    case MapMode::Isotropic:
      m_windowExt = {kLoMetricPerInch, kLoMetricPerInch};
      m_viewportExt = {m_dpi.cx, -m_dpi.cy};
      break;
    case MapMode::Anisotropic:
      break;
  }
  return old;
}

Point DcMapping::SetWindowOrg(Point org) {
  const Point old = m_windowOrg;
  m_windowOrg = org;
  return old;
}

Point DcMapping::SetViewportOrg(Point org) {
  const Point old = m_viewportOrg;
  m_viewportOrg = org;
  return old;
}

Size DcMapping::SetWindowExt(Size ext) { return SetExtent(m_windowExt, ext); }

Size DcMapping::SetViewportExt(Size ext) { return SetExtent(m_viewportExt, ext); }

Size DcMapping::SetExtent(Size& extent, Size ext) {
  const Size old = extent;
  if ((m_mode != MapMode::Isotropic && m_mode != MapMode::Anisotropic) || ext.cx == 0 || ext.cy == 0) return old;
  extent = ext;
  if (m_mode == MapMode::Isotropic) FixIsotropic();
  return old;
}

void DcMapping::FixIsotropic() {
  // Inches per logical unit on each axis; the larger one gives way.
  const double xdim = std::abs(static_cast<double>(m_viewportExt.cx) / (static_cast<double>(m_dpi.cx) * m_windowExt.cx));
  const double ydim = std::abs(static_cast<double>(m_viewportExt.cy) / (static_cast<double>(m_dpi.cy) * m_windowExt.cy));
  if (xdim > ydim) {
    const int sign = m_viewportExt.cx >= 0 ? 1 : -1;
    m_viewportExt.cx = static_cast<int>(std::floor(m_viewportExt.cx * ydim / xdim + 0.5));
    if (m_viewportExt.cx == 0) m_viewportExt.cx = sign;
  } else if (ydim > xdim) {
    const int sign = m_viewportExt.cy >= 0 ? 1 : -1;
    m_viewportExt.cy = static_cast<int>(std::floor(m_viewportExt.cy * xdim / ydim + 0.5));
    if (m_viewportExt.cy == 0) m_viewportExt.cy = sign;
  }
}

Point DcMapping::LPtoDP(Point p) const {
  return {m_viewportOrg.x + ScaleRounded(p.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx),
          m_viewportOrg.y + ScaleRounded(p.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy)};
}

Point DcMapping::DPtoLP(Point p) const {
  return {m_windowOrg.x + ScaleRounded(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx),
          m_windowOrg.y + ScaleRounded(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy)};
}

Rect DcMapping::LPtoDP(const Rect& r) const { return {LPtoDP(r.TopLeft()), LPtoDP(r.BottomRight())}; }

Rect DcMapping::DPtoLP(const Rect& r) const { return {DPtoLP(r.TopLeft()), DPtoLP(r.BottomRight())}; }

int DcMapping::WidthToDevice(int logical) const { return std::abs(ScaleRounded(logical, m_viewportExt.cx, m_windowExt.cx)); }

int DcMapping::HeightToDevice(int logical) const {
  return std::abs(ScaleRounded(logical, m_viewportExt.cy, m_windowExt.cy));
}

double DcMapping::ScaleX() const { return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx; }

double DcMapping::ScaleY() const { return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy; }

}  // namespace vorrel
