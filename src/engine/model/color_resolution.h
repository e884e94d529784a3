#pragma once

// The colour an object really shows for one of its colour slots. A slot is a
// palette index plus an RGB copy; index 40 (black) doubles as the marker of
// a custom colour whose components are the copy.

#include "engine/platform/colorref.h"

namespace vorrel {

class ObjectFormat;
struct FillInfo;
struct StyleAttributes;

// Colour kinds as the callers number them.
enum StyleColorKind {
  kGradientColor1 = 1,
  kGradientColor2 = 2,
  kStyleLineColor = 3,
  kShadowColorKind = 4,
  kStyleFillColor = 5,
  kSecondFillColorKind = 6,
};

// The fill colour: the RGB copy when it is not black and the index is 40 or
// 0; else black for 40 and the palette colour for any other index.
COLORREF ResolveFillColor(const ObjectFormat& format);
COLORREF ResolveStyleFillColor(const StyleAttributes& style);
// A gradient colour (kind 1 or 2) of the fill record: the RGB copy only when
// the record's index is exactly 40; any other kind gives black.
COLORREF ResolveGradientColor(const ObjectFormat& format, int kind, const FillInfo& fill);
// The RGB copy of kinds 3 to 6 when it is not black and the kind's index is
// 40, else black.
COLORREF GetStyleCustomColor(const StyleAttributes& style, int kind);
COLORREF GetCustomColor(const ObjectFormat& format, int kind);

}  // namespace vorrel
