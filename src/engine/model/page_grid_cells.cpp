#include "engine/model/page_grid.h"

#include <algorithm>
#include <cmath>

namespace vorrel {

Point PageGrid::PageAtPoint(int x, int y) const {
  // A page size of 0 read from a damaged file puts everything on the first page.
  const int column = m_pageSize.cx > 0 ? x / m_pageSize.cx : 0;
  const int row = m_pageSize.cy > 0 ? y / m_pageSize.cy : 0;
  return {std::max(column, 0), std::max(row, 0)};
}

namespace {

// The nearer of the two grid lines around v; the lower one on a tie. A
// spacing of 0 from a damaged file leaves v alone.
int SnapToSpacing(int v, int spacing) {
  if (spacing <= 0) return v;
  const auto below = static_cast<qint64>(std::floor(static_cast<double>(v) / spacing)) * spacing;
  const qint64 above = below + spacing;
  return static_cast<int>(above - v < v - below ? above : below);
}

}  // namespace

Point PageGrid::SnapToGrid(int x, int y) const {
  return {SnapToSpacing(x, m_gridSpacing.cx), SnapToSpacing(y, m_gridSpacing.cy)};
}

}  // namespace vorrel
