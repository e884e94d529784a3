#include "windows/model/arrow_style_combo.h"

#include "engine/model/arrow_table.h"
#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

// Samples are drawn in the largest size class.
constexpr int kSampleSizeClass = 2;
// The background of a disabled combo box.
constexpr COLORREF kDisabledBackground = RGB(192, 192, 192);

}  // namespace

ArrowStyleCombo::ArrowStyleCombo(QWidget* parent) : OwnerDrawnCombo(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_value && index >= 0) *m_value = index;
  });
}

ArrowStyleCombo::~ArrowStyleCombo() = default;

void ArrowStyleCombo::Init(int* value, int* fillColourIndex, int* lineColourIndex, bool itemsPresent) {
  m_fillColourIndex = fillColourIndex;
  m_lineColourIndex = lineColourIndex;
  // The first item added becomes current; the bound value is taken only
  // once the list is complete.
  m_value = nullptr;
  if (!itemsPresent) {
    addItem(LoadResourceString(kNoneTextId));
    for (int i = 0; i < ArrowTable::kFigureCount; ++i) addItem(QStringLiteral(" "));
  }
  m_value = value;
  if (m_value) setCurrentIndex(*m_value);
}

void ArrowStyleCombo::DrawItem(CDC& dc, const Rect& rect, int item, bool selected) const {
  dc.SaveDC();
  dc.SetBkMode(BkMode::Transparent);
  COLORREF fill = GetPaletteColor(m_fillColourIndex ? *m_fillColourIndex : kPaletteBlack);
  COLORREF text = GetPaletteColor(kPaletteBlack);
  COLORREF line = GetPaletteColor(m_lineColourIndex ? *m_lineColourIndex : kPaletteBlack);
  if (isEnabled()) {
    dc.FillRect(rect, Brush::Solid(GetPaletteColor(kPaletteWhite)));
  } else {
    dc.FillRect(rect, Brush::Solid(kDisabledBackground));
    fill = text = line = GetPaletteColor(kPaletteGrey);
  }
  if (selected) {
    dc.SelectObject(Brush::Solid(RGB(255, 255, 255)));
    dc.Rectangle(rect);
  }
  if (item <= 0) {
    dc.SetTextColor(text);
    Rect inner = rect;
    inner.DeflateRect(1, 1);
    dc.DrawText(LoadResourceString(kNoneTextId), &inner, kDtCenter | kDtVCenter | kDtSingleLine);
  } else {
    dc.SelectObject(Brush::Solid(fill));
    dc.SelectObject(Pen{PenStyle::Solid, 1, line});
    const int middle = rect.top + rect.Height() / 2;
    DrawArrowHead(dc, {rect.left, middle}, {rect.right, middle}, item - 1, kSampleSizeClass, rect);
  }
  dc.RestoreDC(-1);
}

}  // namespace vorrel
