/*
 * Decides between the two forms in which a colour is kept, a palette index and an RGB copy, and
 * returns the COLORREF to show. SlotOf maps a colour kind to its storage; the public functions
 * then read index and copy from an ObjectFormat or a StyleAttributes and apply a rule to them.
 * Fills may fall back on the palette through FillColorOf, CustomColorOf never does, and gradients
 * have a narrower rule of their own. A black copy counts as no copy throughout.
 */
#include "engine/model/color_resolution.h"

#include "engine/model/fill_info.h"
#include "engine/model/object_format.h"
#include "engine/model/style_attributes.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr COLORREF kBlack = 0;

// Where a colour kind keeps its palette index and its RGB copy.
struct ColorSlot {
  int indexValue;  // style value (= style byte) of the index; -1: always 40
  StyleAttributes::RgbSlot rgb;
};

bool SlotOf(int kind, ColorSlot& slot) {
  switch (kind) {
    case kGradientColor1: slot = {-1, StyleAttributes::kFillColor1Rgb}; return true;
    case kGradientColor2: slot = {-1, StyleAttributes::kFillColor2Rgb}; return true;
    case kStyleLineColor: slot = {2, StyleAttributes::kLineRgb}; return true;
    case kShadowColorKind: slot = {3, StyleAttributes::kShadowRgb}; return true;
    case kStyleFillColor: slot = {0, StyleAttributes::kFillRgb}; return true;
    case kSecondFillColorKind: slot = {-1, StyleAttributes::kSecondFillRgb}; return true;
    default: return false;
  }
}

// Each RGB slot takes three neighbouring style values in the order red, green, blue; slot 2 starts
// at kFirstRgbValue + 6.
COLORREF FormatRgb(const ObjectFormat& format, StyleAttributes::RgbSlot slot) {
  const int v = ObjectFormat::kFirstRgbValue + slot * 3;
  return RGB(format.style[v], format.style[v + 1], format.style[v + 2]);
}

int StyleIndex(const StyleAttributes& style, int byte) {
  switch (byte) {
    case 0: return style.fillColor;
    case 2: return style.lineColor;
    case 3: return style.shadowColor;
    default: return kPaletteBlack;
  }
}

COLORREF FillColorOf(int index, COLORREF copy) {
  // Index 0 gives way to a copy too, but beside a black copy it is still looked up in the palette,
  // while index 40 then gives plain black.
  if (copy != kBlack && (index == kPaletteBlack || index == 0)) return copy;
  return index == kPaletteBlack ? kBlack : GetPaletteColor(index);
}

COLORREF CustomColorOf(int index, COLORREF copy) {
  return copy != kBlack && index == kPaletteBlack ? copy : kBlack;
}

}  // namespace

COLORREF ResolveFillColor(const ObjectFormat& format) {
  return FillColorOf(format.style[0], FormatRgb(format, StyleAttributes::kFillRgb));
}

COLORREF ResolveStyleFillColor(const StyleAttributes& style) {
  return FillColorOf(style.fillColor, style.GetRgb(StyleAttributes::kFillRgb));
}

COLORREF ResolveGradientColor(const ObjectFormat& format, int kind, const FillInfo& fill) {
  if (kind != kGradientColor1 && kind != kGradientColor2) return kBlack;
  const int index = kind == kGradientColor1 ? fill.colour1 : fill.colour2;
  ColorSlot slot{};
  SlotOf(kind, slot);
  const COLORREF copy = FormatRgb(format, slot.rgb);
  // Unlike in the fill rule, index 0 is an ordinary palette colour here, even beside a copy that
  // is not black.
  if (copy != kBlack && index == kPaletteBlack) return copy;
  return index == kPaletteBlack ? kBlack : GetPaletteColor(index);
}

COLORREF GetStyleCustomColor(const StyleAttributes& style, int kind) {
  ColorSlot slot{};
  // SlotOf also knows the gradient kinds 1 and 2, so the lower bound is what keeps them out here.
  if (kind < kStyleLineColor || !SlotOf(kind, slot)) return kBlack;
  const int index = slot.indexValue < 0 ? kPaletteBlack : StyleIndex(style, slot.indexValue);
  return CustomColorOf(index, style.GetRgb(slot.rgb));
}

COLORREF GetCustomColor(const ObjectFormat& format, int kind) {
  ColorSlot slot{};
  if (kind < kStyleLineColor || !SlotOf(kind, slot)) return kBlack;
  const int index = slot.indexValue < 0 ? kPaletteBlack : format.style[slot.indexValue];
  return CustomColorOf(index, FormatRgb(format, slot.rgb));
}

}  // namespace vorrel
