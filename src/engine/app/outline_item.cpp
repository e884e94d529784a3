/*
 * Places and paints a single outline row. The button square is derived from the row rectangle and
 * serves both hit testing and drawing. Selection and button state are read from the box while
 * drawing, so a row without a box gets plain text and no button.
 */
#include "engine/app/outline_item.h"

#include "engine/model/box.h"
#include "engine/platform/cdc.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr int kSelectedBackgroundColor = 28;  // blue
constexpr int kSelectedTextColor = 47;        // white
constexpr int kTextIndent = 2;

}  // namespace

Rect OutlineItem::GetButtonRect() const {
  const int centre = (m_rect.top + m_rect.bottom) / 2;
  // For a row from y 0 to 16 with its left edge at 20, the centre is 8 and the square runs from
  // (11, 4) to (20, 13).
  const int top = centre - kButtonSize / 2;
  return Rect(m_rect.left - kButtonSize, top, m_rect.left, top + kButtonSize);
}

bool OutlineItem::ContainsPoint(int x, int y) const {
  Rect area = m_rect;
  area.UnionRect(m_rect, GetButtonRect());
  return area.PtInRect(Point(x, y));
}

void OutlineItem::Draw(CDC* dc) {
  const bool selected = m_box && m_box->IsSelected();
  const COLORREF oldBack = dc->GetBkColor();
  const COLORREF oldText = dc->GetTextColor();
  const BkMode oldMode = dc->GetBkMode();
  if (selected) {
    dc->SetBkMode(BkMode::Opaque);
    dc->SetBkColor(GetPaletteColor(kSelectedBackgroundColor));
    dc->SetTextColor(GetPaletteColor(kSelectedTextColor));
  } else {
    dc->SetBkMode(BkMode::Transparent);
  }
  dc->TextOut(m_rect.left + kTextIndent, m_rect.top, m_text);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);

  if (!m_box || !m_box->IsExpandable()) return;
  const Rect button = GetButtonRect();
  const Brush oldBrush = dc->SelectObject(Brush::Null());
  dc->Rectangle(button);
  dc->SelectObject(oldBrush);
  const int cx = (button.left + button.right) / 2;
  const int cy = (button.top + button.bottom) / 2;
  // LineTo leaves out its end point, so the stroke covers the five pixels from cx - 2 to cx + 2.
  dc->MoveTo(cx - 2, cy);
  dc->LineTo(cx + 3, cy);
  // A collapsed box shows a plus.
  if (!m_box->IsExpanded()) {
    dc->MoveTo(cx, cy - 2);
    dc->LineTo(cx, cy + 3);
  }
}

}  // namespace vorrel
