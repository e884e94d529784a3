/*
 * Keeps a list of blank items whose look comes from painting alone, tied to two integers the owner
 * holds: a colour, which is only read, and a pattern index, which is read on binding and written
 * on a user's choice. Both are reached through stored pointers and the colour is looked up at each
 * painting, so the bound values must stay alive while the control uses them.
 */
#include "windows/widgets/hatch_style_combo.h"

#include "engine/model/color_resolution.h"
#include "engine/model/object_format.h"
#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/pen.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"

namespace vorrel {

namespace {
constexpr COLORREF kDisabledGround = RGB(192, 192, 192);
// The pattern table: the solid fill, then Windows' six hatch styles.
constexpr HatchStyle kHatches[] = {HatchStyle::Horizontal, HatchStyle::Vertical, HatchStyle::FDiagonal,
                                   HatchStyle::BDiagonal,  HatchStyle::Cross,    HatchStyle::DiagCross};
}  // namespace

HatchStyleCombo::HatchStyleCombo(QWidget* parent) : OwnerDrawnCombo(parent) {
  // Only a choice of the user is stored; drawing an item never is, so an
  // open list that paints every item keeps the choice.
  connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

void HatchStyleCombo::AddItems(bool itemsPresent) {
  if (itemsPresent) return;
  clear();
  for (int i = 0; i < kPatternCount; ++i) addItem(QStringLiteral(" "));
}

void HatchStyleCombo::Bind(qint32* colorIndex, qint32* selection, bool itemsPresent) {
  m_colorIndex = colorIndex;
  m_format = nullptr;
  m_selection = selection;
  AddItems(itemsPresent);
  Refresh();
}

void HatchStyleCombo::BindFill(ObjectFormat* format, qint32* selection, bool itemsPresent) {
  m_colorIndex = format ? &format->style[0] : nullptr;
  m_format = format;
  m_selection = selection;
  AddItems(itemsPresent);
  Refresh();
}

void HatchStyleCombo::Refresh() {
  // Selecting from code does not emit activated, so this never writes back to the bound index or
  // notifies the parent.
  if (m_selection) SetSelection(*m_selection);
}

// An index outside the list clears the selection: with seven items, 7 and -1 both leave nothing
// selected.
void HatchStyleCombo::SetSelection(int n) { setCurrentIndex(n >= 0 && n < count() ? n : -1); }

void HatchStyleCombo::OnSelChange(int index) {
  // Stored before the message goes out, so that its handler finds the new index.
  if (m_selection) *m_selection = index;
  PostToWindow(parentWidget(), kMsgPatternChosen, 0, 0);
}

COLORREF HatchStyleCombo::GetSwatchColor() const {
  if (!isEnabled()) return GetPaletteColor(kPaletteGrey);
  if (!m_colorIndex) return GetPaletteColor(kUnboundColor);
  if (*m_colorIndex == kCustomColorIndex && m_format) return ResolveFillColor(*m_format);
  return GetPaletteColor(*m_colorIndex);
}

void HatchStyleCombo::PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const {
  if (item < 0 || item >= kPatternCount) return;
  dc.FillRect(rect, Brush::Solid(isEnabled() ? GetPaletteColor(kPaletteWhite) : kDisabledGround));
  if (state & QStyle::State_Selected) {
    const Pen oldPen = dc.SelectObject(Pen{PenStyle::Solid, 0, RGB(0, 0, 0)});
    const Brush oldBrush = dc.SelectObject(Brush::Null());
    dc.Rectangle(rect);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  }
  const COLORREF colour = GetSwatchColor();
  // Item 0 is solid, so the hatches sit one place lower in the table: item 3 takes kHatches[2],
  // FDiagonal. The range check at the top keeps this index within 0 to 5.
  const Brush swatch = item == 0 ? Brush::Solid(colour) : Brush::Hatch(kHatches[item - 1], colour);
  Rect inner = rect;
  // The inset leaves the selection frame visible round the swatch.
  inner.DeflateRect(1, 1);
  dc.FillRect(inner, swatch);
}

}  // namespace vorrel
