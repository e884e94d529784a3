/*
 * Derives drawing values from a style record: frame depth, offset frame rectangles and the fill
 * brush. It also draws an object's text inside its margins. The style is only read here, and the
 * one device setting changed is put back.
 */
#include "engine/model/style_drawing.h"

#include "engine/model/diagram_object.h"
#include "engine/model/object_colors.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/cdc.h"
#include "engine/util/palette.h"

#include <array>

namespace vorrel {

namespace {
// Fill patterns 1 to 6 in hatch styles; pattern 0 is a solid fill.
constexpr std::array<HatchStyle, 7> kPatternHatches = {
    HatchStyle::Horizontal, HatchStyle::Horizontal, HatchStyle::Vertical, HatchStyle::FDiagonal,
    HatchStyle::BDiagonal,  HatchStyle::Cross,      HatchStyle::DiagCross};
}  // namespace

int GetFrameDepth(const StyleAttributes& style) { return style.frameDepth & kFrameDepthMask; }

Rect GetFrameRect(const StyleAttributes& style, Rect r, int n) {
  const quint8 sides = style.flags;
  // With only the right and bottom bits set and n = 3, left 10 and right 50 become 13 and 53, so
  // the rectangle keeps its size and shifts.
  r.left += (sides & StyleAttributes::kFrameLeft) ? -n : n;
  r.top += (sides & StyleAttributes::kFrameTop) ? -n : n;
  r.right += (sides & StyleAttributes::kFrameRight) ? n : -n;
  r.bottom += (sides & StyleAttributes::kFrameBottom) ? n : -n;
  return r;
}

Brush GetFillBrush(const StyleAttributes& style, int fillIndex) {
  // Patterns index the table directly, so its entry 0 is only a filler; numbers past the table
  // fall through to a solid brush.
  if (style.fillPattern != 0 && style.fillPattern < kPatternHatches.size())
    return Brush::Hatch(kPatternHatches[style.fillPattern], GetDrawColor(fillIndex));
  return Brush::Solid(fillIndex == kPaletteBlack ? style.GetRgb(StyleAttributes::kFillRgb) : GetDrawColor(fillIndex));
}

Brush GetFillBrush(const StyleAttributes& style) { return GetFillBrush(style, style.fillColor); }

void DrawTextInFrame(CDC* dc, const DiagramObject& object, Rect r) {
  const int inset = object.GetStyle().lineWidth + object.GetTextStyle().margin;
  r.left += inset;
  r.right -= inset;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  object.GetSubObjects().Draw(dc, r, object);
  dc->SetBkMode(oldMode);
}

}  // namespace vorrel
