#include "engine/model/page_grid.h"

#include "engine/model/diagram_model.h"
#include "engine/model/fill_painter.h"
#include "engine/model/model_properties.h"
#include "engine/platform/brush.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/cdc.h"
#include "engine/platform/pen.h"
#include "engine/util/palette.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {

int ClampCoordinate(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The first positive multiple of the length at or after the coordinate:
// the grid's own edge at 0 gets no page break.
qint64 FirstMultipleAfter(int coordinate, int length) {
  if (coordinate <= length) return length;
  return (static_cast<qint64>(coordinate) + length - 1) / length * length;
}

// Lines across the visible area at the multiples of the step from first on,
// up to the visible right (vertical) or bottom (horizontal) edge. Stepped in
// 64 bits so that the last step cannot wrap around.
void DrawGridLinesFrom(CDC* dc, const Rect& visible, qint64 firstX, int stepX, qint64 firstY, int stepY) {
  for (qint64 x = firstX; x < visible.right; x += stepX) {
    dc->MoveTo(static_cast<int>(x), visible.top);
    dc->LineTo(static_cast<int>(x), visible.bottom);
  }
  for (qint64 y = firstY; y < visible.bottom; y += stepY) {
    dc->MoveTo(visible.left, static_cast<int>(y));
    dc->LineTo(visible.right, static_cast<int>(y));
  }
}

// The grid line at or one step before the coordinate, never before 0.
qint64 FirstGridLine(int coordinate, int spacing) {
  return std::max<qint64>(0, qint64(coordinate) / spacing - 1) * spacing;
}

// The part of the grid's pages inside the clip box; false when none is.
bool VisibleGridArea(const PageGrid& grid, CDC* dc, Rect* visible) {
  int width = 0;
  int height = 0;
  grid.GetTotalWidthHeight(&width, &height);
  return visible->IntersectRect(Rect(0, 0, std::max(width, 0), std::max(height, 0)), dc->GetClipBox());
}

}  // namespace

void PageGrid::Draw(CDC* dc) const {
  // The viewer shows the diagram as it prints: without grid or page lines.
  if (IsViewerBuild()) return;
  if (!dc || m_pageSize.cx <= 0 || m_pageSize.cy <= 0) return;
  Rect visible;
  if (!VisibleGridArea(*this, dc, &visible)) return;
  const Pen oldPen = dc->SelectObject(Pen{PenStyle::Solid, 1, kGridLineColour});
  if (m_showGrid != 0 && m_gridSpacing.cx > 0 && m_gridSpacing.cy > 0) {
    DrawGridLinesFrom(dc, visible, FirstGridLine(visible.left, m_gridSpacing.cx), m_gridSpacing.cx,
                      FirstGridLine(visible.top, m_gridSpacing.cy), m_gridSpacing.cy);
  }
  if (m_showPageBreaks != 0) {
    dc->SelectObject(Pen{PenStyle::Dash, 1, kPageBreakColour});
    DrawGridLinesFrom(dc, visible, FirstMultipleAfter(visible.left, m_pageSize.cx), m_pageSize.cx,
                      FirstMultipleAfter(visible.top, m_pageSize.cy), m_pageSize.cy);
  }
  dc->SelectObject(oldPen);
}

void PageGrid::DrawBackground(CDC* dc, int borderWidth) const {
  if (!dc || m_pageSize.cx <= 0 || m_pageSize.cy <= 0) return;
  Rect visible;
  if (!VisibleGridArea(*this, dc, &visible)) return;
  const ModelProperties defaults;
  const ModelProperties& properties = m_owner ? m_owner->GetProperties() : defaults;
  const Brush pageBrush = Brush::Solid(GetPaletteColor(properties.backgroundColour));
  FillPainter painter;
  // A negative outline width: the pages get no frame.
  if (properties.fillOn) painter.Setup(properties.backgroundFill, properties.backgroundColour, -1);
  if (properties.fillOn && properties.fillWholeDiagram) {
    const Rect all(0, 0, ClampCoordinate(qint64(m_pageSize.cx) * m_columns),
                   ClampCoordinate(qint64(m_pageSize.cy) * m_rows));
    dc->FillRect(all, pageBrush);
    painter.FillRect(dc, all);
    return;
  }
  // Only the tiles that meet the visible area.
  const Point first = PageAtPoint(visible.left, visible.top);
  const Point last = PageAtPoint(visible.right - 1, visible.bottom - 1);
  for (qint64 row = first.y; row <= last.y && row < m_rows; ++row) {
    for (qint64 column = first.x; column <= last.x && column < m_columns; ++column) {
      const qint64 left = column * m_pageSize.cx;
      const qint64 top = row * m_pageSize.cy;
      Rect tile(ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(left + m_pageSize.cx),
                ClampCoordinate(top + m_pageSize.cy));
      if (properties.fillOn) {
        dc->FillRect(tile, pageBrush);
        painter.FillRect(dc, tile);
      } else {
        tile.DeflateRect(borderWidth, borderWidth);
        if (!tile.IsRectEmpty()) dc->FillRect(tile, pageBrush);
      }
    }
  }
}

}  // namespace vorrel
