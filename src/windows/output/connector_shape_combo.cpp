/*
 * Draws the items of the connector figure list as samples and keeps the palette index they are
 * filled with. Fill sets that index and the item texts, SetFillColor changes it later, and
 * DrawItem looks the colour up at each paint, so a change needs only a repaint.
 */
#include "windows/output/connector_shape_combo.h"

#include "engine/model/line_connector.h"
#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"

#include <QAbstractItemView>

#include <array>

namespace vorrel {

ConnectorShapeCombo::ConnectorShapeCombo(QWidget* parent) : OwnerDrawnCombo(parent) {}

ConnectorShapeCombo::~ConnectorShapeCombo() = default;

void ConnectorShapeCombo::Fill(int selection, int fillColourIndex) {
  m_fillColourIndex = fillColourIndex;
  // The text order has to agree with the LineConnector values that DrawItem compares the item
  // index with. Items are appended, so this is for a list that is still empty.
  for (int id : {kShapeTextId, kCircleTextId, kSquareTextId}) addItem(LoadResourceString(id));
  setCurrentIndex(selection);
}

void ConnectorShapeCombo::SetFillColor(int fillColourIndex) {
  m_fillColourIndex = fillColourIndex;
  update();
  // The open list paints in its own viewport, which an update of the combo does not reach.
  if (view()) view()->viewport()->update();
}

void ConnectorShapeCombo::DrawItem(CDC& dc, const Rect& rect, int item, bool hasFocus) const {
  dc.SaveDC();
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QColor background = palette().color(group, isEnabled() ? QPalette::Base : QPalette::Window);
  dc.FillRect(rect, Brush::Solid(FromQColor(background)));
  if (hasFocus) dc.DrawFocusRect(rect);
  Rect r = rect;
  // An item of 60 by 20 shrinks to 58 by 18, then loses (58 - 18) / 2 = 20 on either side, which
  // leaves a square of 18.
  r.DeflateRect(1, 1);
  // The sample stands in a square from the middle of the item.
  r.DeflateRect((r.Width() - r.Height()) / 2, 0);
  dc.SelectObject(Brush::Solid(GetPaletteColor(m_fillColourIndex)));
  dc.SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
  const int w = r.Width();
  const int h = r.Height();
  switch (item) {
    case LineConnector::kTag: {
      const std::array<Point, 5> corners{Point(r.left, r.top), Point(r.left + w / 2, r.top),
                                         Point(r.right, r.top + h / 2), Point(r.left + w / 2, r.bottom),
                                         Point(r.left, r.bottom)};
      dc.Polygon(corners);
      break;
    }
    case LineConnector::kCircle:
      dc.Ellipse(r);
      break;
    case LineConnector::kSquare:
      dc.Rectangle(r);
      break;
    default:
      break;
  }
  // Puts back the brush and pen that SaveDC recorded, so the results of SelectObject need not be
  // kept.
  dc.RestoreDC(-1);
}

}  // namespace vorrel
