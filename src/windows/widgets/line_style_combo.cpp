/*
 * Binds a drop-down list to three integers held by its owner and draws each row as a sample of the
 * pen it stands for. Init stores the pointers and selects the row; a user's choice is written
 * through the style pointer before the message goes to the parent. Painting reads colour and width
 * through the pointers on each call, so the integers must outlive the list.
 */
#include "windows/widgets/line_style_combo.h"

#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/pen.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"

namespace vorrel {

namespace {

constexpr COLORREF kDisabledFill = RGB(192, 192, 192);
constexpr int kLineInset = 4;

}  // namespace

LineStyleCombo::LineStyleCombo(QWidget* parent) : OwnerDrawnCombo(parent) {
  // QComboBox sends activated only for the user's choice, so selecting a row in Init writes
  // nothing back.
  connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

void LineStyleCombo::Init(int* colourIndex, int* width, int* style, bool filled) {
  m_colourIndex = colourIndex;
  m_width = width;
  m_style = style;
  if (!filled) {
    clear();
    for (int i = 0; i < kStyleCount; ++i) addItem(QStringLiteral(" "));
  }
  // A null pointer or a style outside the list, such as 6 with six items, selects nothing.
  setCurrentIndex(m_style && *m_style >= 0 && *m_style < count() ? *m_style : -1);
}

void LineStyleCombo::OnSelChange(int index) {
  if (m_style) *m_style = index;
  PostToWindow(parentWidget(), kMsgLineStyleChosen, 0, 0);
}

void LineStyleCombo::PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const {
  // The closed box passes -1 when nothing is selected.
  if (item < 0) return;
  const bool enabled = isEnabled();
  COLORREF colour = GetPaletteColor(m_colourIndex ? *m_colourIndex : kPaletteBlack);
  if (enabled) {
    dc.FillRect(rect, Brush::Solid(GetPaletteColor(kPaletteWhite)));
  } else {
    dc.FillRect(rect, Brush::Solid(kDisabledFill));
    colour = GetPaletteColor(kPaletteGrey);
  }
  if (state & QStyle::State_Selected) {
    const Pen oldPen = dc.SelectObject(Pen{PenStyle::Solid, 0, RGB(0, 0, 0)});
    // The null brush leaves the rectangle an outline, so the fill beneath stays visible.
    const Brush oldBrush = dc.SelectObject(Brush::Null());
    dc.Rectangle(rect);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  }
  if (item == kNoneStyle) {
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    Rect box = rect;
    dc.DrawText(LoadResourceString(kNoneTextId), &box, kDtCenter | kDtVCenter | kDtSingleLine);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    return;
  }
  const int middle = (rect.top + rect.bottom) / 2;
  // The row number is itself the pen style, so rows 0 to 4 must keep the order of PenStyle.
  const Pen old = dc.SelectObject(Pen{static_cast<PenStyle>(item), m_width ? *m_width : 0, colour});
  dc.MoveTo(rect.left + kLineInset, middle);
  dc.LineTo(rect.right - kLineInset, middle);
  dc.SelectObject(old);
}

}  // namespace vorrel
