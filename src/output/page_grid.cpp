#include "output/page_grid.h"

#include <algorithm>

namespace vorrel {

void PageGrid::SetDefaults() {
  m_gridSpacing = Size(kDefaultGridSpacing, kDefaultGridSpacing);
  m_showGrid = 1;
  m_showPageBreaks = 0;
  m_showLockedBoxes = 0;
  SetColumnsRows(1, 1);
  m_pageSize = Size(kDefaultPageWidth, kDefaultPageHeight);
}

void PageGrid::GetPageSize(int* width, int* height) const {
  if (width) *width = m_pageSize.cx;
  if (height) *height = m_pageSize.cy;
}

void PageGrid::SetColumnsRows(int columns, int rows) {
  m_columns = columns;
  m_rows = rows;
  m_pageCount = columns * rows;
}

void PageGrid::GetColumnsRows(int* columns, int* rows) const {
  if (columns) *columns = m_columns;
  if (rows) *rows = m_rows;
}

Rect FitRectToPage(const Rect& rect, Size page) {
  const int width = rect.Width();
  const int height = rect.Height();
  if (width <= page.cx && height <= page.cy) return rect;
  if (width <= 0 || height <= 0) return rect;
  // The side that overflows most decides the scale, so both then fit.
  const bool byWidth = static_cast<qint64>(width) * page.cy >= static_cast<qint64>(height) * page.cx;
  const int numerator = byWidth ? page.cx : page.cy;
  const int denominator = byWidth ? width : height;
  Rect fitted = rect;
  fitted.right = rect.left + MulDiv(width, numerator, denominator);
  fitted.bottom = rect.top + MulDiv(height, numerator, denominator);
  return fitted;
}

}  // namespace vorrel
