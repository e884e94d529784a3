/*
 * Checks when a colour comes from the palette and when from the RGB copy stored beside its index.
 * Index 40 selects the copy, and the plain fill also takes a non-black copy at index 0. The same
 * rules are tried on the integer array of an object format and on the style attributes.
 */
#include "engine/model/color_resolution.h"
#include "engine/model/fill_info.h"
#include "engine/model/object_format.h"
#include "engine/model/style_attributes.h"
#include "engine/util/palette.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Each slot takes three consecutive integers, red first, so slot 2 starts six values after the
// first one.
void SetFormatRgb(ObjectFormat& format, StyleAttributes::RgbSlot slot, int r, int g, int b) {
  const int v = ObjectFormat::kFirstRgbValue + slot * 3;
  format.style[v] = r;
  format.style[v + 1] = g;
  format.style[v + 2] = b;
}

}  // namespace

// Index 0 with a black copy falls back to palette entry 0, while index 40 returns black as it
// stands. Each case runs through both representations, which must agree.
TEST(ColorResolution, FillColourTakesTheCopyOnlyForIndexFortyOrZero) {
  struct Case { int index; COLORREF copy; COLORREF expected; };
  const Case cases[] = {
      {40, RGB(0, 0, 0), 0},
      {0, RGB(10, 20, 30), RGB(10, 20, 30)},
      {40, RGB(10, 20, 30), RGB(10, 20, 30)},
      {5, RGB(10, 20, 30), GetPaletteColor(5)},
      {0, RGB(0, 0, 0), GetPaletteColor(0)},
  };
  for (const Case& c : cases) {
    ObjectFormat format;
    format.style[0] = c.index;
    SetFormatRgb(format, StyleAttributes::kFillRgb, GetRValue(c.copy), GetGValue(c.copy), GetBValue(c.copy));
    EXPECT_EQ(ResolveFillColor(format), c.expected) << "index " << c.index;
    StyleAttributes style;
    style.fillColor = static_cast<quint8>(c.index);
    style.SetRgb(StyleAttributes::kFillRgb, c.copy);
    EXPECT_EQ(ResolveStyleFillColor(style), c.expected) << "index " << c.index;
  }
}

TEST(ColorResolution, GradientColoursTakeTheCopyOnlyForIndexForty) {
  ObjectFormat format;
  SetFormatRgb(format, StyleAttributes::kFillColor1Rgb, 1, 2, 3);
  SetFormatRgb(format, StyleAttributes::kFillColor2Rgb, 4, 5, 6);
  FillInfo fill;
  // The first gradient colour has a copy of 1, 2, 3, but index 0 still gives the palette entry
  // here, unlike the plain fill.
  fill.colour1 = 0;
  fill.colour2 = 40;
  EXPECT_EQ(ResolveGradientColor(format, kGradientColor1, fill), GetPaletteColor(0));
  EXPECT_EQ(ResolveGradientColor(format, kGradientColor2, fill), RGB(4, 5, 6));
  SetFormatRgb(format, StyleAttributes::kFillColor2Rgb, 0, 0, 0);
  EXPECT_EQ(ResolveGradientColor(format, kGradientColor2, fill), 0u);
  // A kind that is no gradient colour gives 0.
  EXPECT_EQ(ResolveGradientColor(format, kStyleLineColor, fill), 0u);
}

TEST(ColorResolution, CustomColoursOfLineShadowAndFill) {
  ObjectFormat format;
  SetFormatRgb(format, StyleAttributes::kSecondFillRgb, 1, 2, 3);
  SetFormatRgb(format, StyleAttributes::kLineRgb, 7, 8, 9);
  // Entry 2 of the style array is the line colour's index: at 3 the stored copy is ignored, at 40
  // it is returned.
  format.style[2] = 3;
  EXPECT_EQ(GetCustomColor(format, kSecondFillColorKind), RGB(1, 2, 3)) << "kind 6 always counts as index 40";
  EXPECT_EQ(GetCustomColor(format, kStyleLineColor), 0u) << "a palette index is no custom colour";
  format.style[2] = 40;
  EXPECT_EQ(GetCustomColor(format, kStyleLineColor), RGB(7, 8, 9));
  EXPECT_EQ(GetCustomColor(format, 7), 0u);
  EXPECT_EQ(GetCustomColor(format, kGradientColor1), 0u);

  StyleAttributes style;
  style.shadowColor = 40;
  style.SetRgb(StyleAttributes::kShadowRgb, RGB(11, 12, 13));
  EXPECT_EQ(GetStyleCustomColor(style, kShadowColorKind), RGB(11, 12, 13));
  // A black copy also yields 0, so the result alone cannot tell custom black from no custom
  // colour.
  style.SetRgb(StyleAttributes::kShadowRgb, 0);
  EXPECT_EQ(GetStyleCustomColor(style, kShadowColorKind), 0u);
  EXPECT_EQ(GetStyleCustomColor(style, kStyleFillColor), 0u) << "fill index 1 is a palette colour";
  EXPECT_EQ(GetStyleCustomColor(style, 0), 0u);
}
