#include "windows/model/crossing_style_combo.h"

#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/pen.h"
#include "engine/util/palette.h"

#include <array>

namespace vorrel {

namespace {

constexpr COLORREF kCrossingDisabledFill = RGB(192, 192, 192);
constexpr int kCrossingMinimumWidth = 72;

enum HopShape { kNoHop, kRoundHop, kTriangleHop, kSquareHop };

}  // namespace

CrossingStyleCombo::CrossingStyleCombo(QWidget* parent) : OwnerDrawnCombo(parent) {
  // Room for a hop beside the crossing line on either side.
  setMinimumWidth(kCrossingMinimumWidth);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_value && index >= 0) *m_value = index;
  });
}

void CrossingStyleCombo::Init(int* value, int* colourIndex, bool refill) {
  m_colourIndex = colourIndex;
  // Filling moves the selection: the bound value is taken once the list is there.
  m_value = nullptr;
  if (refill) {
    clear();
    for (int i = 0; i < kStyleCount; ++i) addItem(QStringLiteral(" "));
  }
  setCurrentIndex(value && *value >= 0 && *value < count() ? *value : -1);
  m_value = value;
}

void CrossingStyleCombo::PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const {
  if (item < 0 || item >= kStyleCount) return;
  COLORREF colour = GetPaletteColor(m_colourIndex ? *m_colourIndex : kPaletteBlack);
  if (isEnabled()) {
    dc.FillRect(rect, Brush::Solid(GetPaletteColor(kPaletteWhite)));
  } else {
    dc.FillRect(rect, Brush::Solid(kCrossingDisabledFill));
    colour = GetPaletteColor(kPaletteGrey);
  }
  const Pen oldPen = dc.SelectObject(Pen{PenStyle::Solid, 1, colour});
  const Brush oldBrush = dc.SelectObject(Brush::Null());
  if (state & QStyle::State_Selected) dc.Rectangle(rect);
  const Point centre = rect.CenterPoint();
  dc.MoveTo(centre.x, rect.top);
  dc.LineTo(centre.x, rect.bottom);
  // The hop fills a square as high as the item, centred on the crossing.
  const int half = rect.Height() / 2;
  const int left = centre.x - half;
  const int right = centre.x + half;
  const HopShape shape = item == 0 ? kNoHop : static_cast<HopShape>((item - 1) % 3 + 1);
  const int toward = item >= 4 ? 1 : -1;  // up the screen for 1 to 3, down for 4 to 6
  const int peak = centre.y + toward * (half - 1);
  dc.MoveTo(rect.left, centre.y);
  switch (shape) {
    case kNoHop:
      break;
    case kRoundHop: {
      dc.LineTo(left, centre.y);
      const Rect circle(left, centre.y - half, right, centre.y + half);
      // Counter-clockwise from the first point to the second: over the top
      // from right to left, under the bottom from left to right.
      if (toward < 0)
        dc.Arc(circle, {right, centre.y}, {left, centre.y});
      else
        dc.Arc(circle, {left, centre.y}, {right, centre.y});
      dc.MoveTo(right, centre.y);
      break;
    }
    case kTriangleHop: {
      const std::array<Point, 3> hop = {Point(left, centre.y), Point(centre.x, peak), Point(right, centre.y)};
      dc.LineTo(left, centre.y);
      dc.Polyline(hop);
      dc.MoveTo(right, centre.y);
      break;
    }
    case kSquareHop: {
      const std::array<Point, 4> hop = {Point(left, centre.y), Point(left, peak), Point(right, peak),
                                        Point(right, centre.y)};
      dc.LineTo(left, centre.y);
      dc.Polyline(hop);
      dc.MoveTo(right, centre.y);
      break;
    }
  }
  dc.LineTo(rect.right, centre.y);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

}  // namespace vorrel
