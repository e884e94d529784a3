#include "output/page_grid.h"

#include <algorithm>

namespace vorrel {

Point PageGrid::PageAtPoint(int x, int y) const {
  // A page size of 0 read from a damaged file puts everything on the first page.
  const int column = m_pageSize.cx > 0 ? x / m_pageSize.cx : 0;
  const int row = m_pageSize.cy > 0 ? y / m_pageSize.cy : 0;
  return {std::max(column, 0), std::max(row, 0)};
}

}  // namespace vorrel
