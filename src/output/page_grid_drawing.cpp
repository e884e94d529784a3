/*
 * Paints the background of all pages and, on request, the dotted grid lines over it. The fill has
 * to come first, as it would cover the lines.
 */
#include "output/page_grid.h"

#include "document/diagram_model.h"
#include "document/model_properties.h"
#include "platform/brush.h"
#include "platform/cdc.h"
#include "platform/pen.h"
#include "util/palette.h"
#include "view/fill_painter.h"

namespace vorrel {

namespace {
// Palette index of the grid lines: a light grey.
constexpr int kGridLineColourIndex = 45;
}  // namespace

void PageGrid::Draw(CDC* dc, bool gridLines) const {
  // Without a real page size there is no area to paint.
  if (!dc || m_pageSize.cx <= 0 || m_pageSize.cy <= 0) return;
  const ModelProperties defaults;
  const ModelProperties& properties = m_owner ? m_owner->GetProperties() : defaults;
  // 2 columns and 3 rows of 800 x 1000 pages give an area of 1600 x 3000.
  const Rect area(0, 0, m_pageSize.cx * m_columns, m_pageSize.cy * m_rows);

  if (properties.fillOn) {
    FillPainter painter;
    // A negative outline width: the pages get no frame.
    painter.Setup(properties.backgroundFill, properties.backgroundColour, -1);
    if (properties.fillWholeDiagram) {
      painter.FillRect(dc, area);
    } else {
      // Filling tile by tile gives each page a fill of its own instead of one spread over the
      // diagram.
      for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
          const int left = column * m_pageSize.cx;
          const int top = row * m_pageSize.cy;
          painter.FillRect(dc, Rect(left, top, left + m_pageSize.cx, top + m_pageSize.cy));
        }
      }
    }
  } else {
    dc->FillRect(area, Brush::Solid(GetPaletteColor(properties.backgroundColour)));
  }

  if (!gridLines || m_showGrid == 0 || m_gridSpacing.cx <= 0 || m_gridSpacing.cy <= 0) return;
  Pen pen;
  pen.style = PenStyle::Dot;
  pen.color = GetPaletteColor(kGridLineColourIndex);
  const Pen oldPen = dc->SelectObject(pen);
  // Lines start one spacing inside and stop before the far edge, so with 24 on a width of 800 they
  // run from 24 to 792. A spacing of 0 would never end, hence the check above.
  for (int x = area.left + m_gridSpacing.cx; x < area.right; x += m_gridSpacing.cx) {
    dc->MoveTo(x, area.top);
    dc->LineTo(x, area.bottom);
  }
  for (int y = area.top + m_gridSpacing.cy; y < area.bottom; y += m_gridSpacing.cy) {
    dc->MoveTo(area.left, y);
    dc->LineTo(area.right, y);
  }
  dc->SelectObject(oldPen);
}

}  // namespace vorrel
