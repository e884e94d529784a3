#include "model/page_grid.h"

#include "model/diagram_model.h"
#include "model/fill_painter.h"
#include "model/model_properties.h"
#include "platform/brush.h"
#include "platform/cdc.h"
#include "platform/pen.h"
#include "util/palette.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// Palette index of the grid lines: a light grey.
constexpr int kGridLineColourIndex = 45;

int ClampCoordinate(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The first positive multiple of the spacing at or after the coordinate:
// the grid's own edge at 0 gets no line.
qint64 FirstMultipleAfter(int coordinate, int spacing) {
  if (coordinate <= spacing) return spacing;
  return (static_cast<qint64>(coordinate) + spacing - 1) / spacing * spacing;
}
}  // namespace

void PageGrid::Draw(CDC* dc, bool gridLines) const {
  if (!dc || m_pageSize.cx <= 0 || m_pageSize.cy <= 0) return;
  const ModelProperties defaults;
  const ModelProperties& properties = m_owner ? m_owner->GetProperties() : defaults;
  int width = 0;
  int height = 0;
  GetTotalWidthHeight(&width, &height);
  const Rect area(0, 0, std::max(width, 0), std::max(height, 0));
  Rect visible;
  if (!visible.IntersectRect(area, dc->GetClipBox())) return;

  if (properties.fillOn) {
    FillPainter painter;
    // A negative outline width: the pages get no frame.
    painter.Setup(properties.backgroundFill, properties.backgroundColour, -1);
    if (properties.fillWholeDiagram) {
      painter.FillRect(dc, area);
    } else {
      // Only the tiles that meet the visible area.
      const Point first = PageAtPoint(visible.left, visible.top);
      const Point last = PageAtPoint(visible.right - 1, visible.bottom - 1);
      for (qint64 row = first.y; row <= last.y && row < m_rows; ++row) {
        for (qint64 column = first.x; column <= last.x && column < m_columns; ++column) {
          const qint64 left = column * m_pageSize.cx;
          const qint64 top = row * m_pageSize.cy;
          painter.FillRect(dc, Rect(ClampCoordinate(left), ClampCoordinate(top),
                                    ClampCoordinate(left + m_pageSize.cx), ClampCoordinate(top + m_pageSize.cy)));
        }
      }
    }
  } else {
    dc->FillRect(visible, Brush::Solid(GetPaletteColor(properties.backgroundColour)));
  }

  if (!gridLines || m_showGrid == 0 || m_gridSpacing.cx <= 0 || m_gridSpacing.cy <= 0) return;
  Pen pen;
  pen.style = PenStyle::Dot;
  pen.color = GetPaletteColor(kGridLineColourIndex);
  const Pen oldPen = dc->SelectObject(pen);
  // Lines at the multiples of the spacing inside the grid; stepped in 64 bits
  // so that the last step cannot wrap around.
  for (qint64 x = FirstMultipleAfter(visible.left, m_gridSpacing.cx); x < visible.right; x += m_gridSpacing.cx) {
    dc->MoveTo(static_cast<int>(x), visible.top);
    dc->LineTo(static_cast<int>(x), visible.bottom);
  }
  for (qint64 y = FirstMultipleAfter(visible.top, m_gridSpacing.cy); y < visible.bottom; y += m_gridSpacing.cy) {
    dc->MoveTo(visible.left, static_cast<int>(y));
    dc->LineTo(visible.right, static_cast<int>(y));
  }
  dc->SelectObject(oldPen);
}

}  // namespace vorrel
