#pragma once

// A brush as the drawing code selects it: solid, hatched or none. Hatch
// numbers are the ones the fill patterns of the diagram objects map to.

#include "engine/platform/colorref.h"

namespace vorrel {

enum class BrushStyle : int {
  Solid = 0,
  Null = 1,
  Hatched = 2,
};

enum class HatchStyle : int {
  Horizontal = 0,
  Vertical = 1,
  FDiagonal = 2,  // down from left to right
  BDiagonal = 3,  // up from left to right
  Cross = 4,
  DiagCross = 5,
};

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  COLORREF color = RGB(255, 255, 255);
  HatchStyle hatch = HatchStyle::Horizontal;  // only for Hatched

  friend constexpr bool operator==(const Brush&, const Brush&) = default;

  static constexpr Brush Solid(COLORREF c) { return {BrushStyle::Solid, c, HatchStyle::Horizontal}; }
  static constexpr Brush Hatch(HatchStyle h, COLORREF c) { return {BrushStyle::Hatched, c, h}; }
  static constexpr Brush Null() { return {BrushStyle::Null, RGB(0, 0, 0), HatchStyle::Horizontal}; }
};

const char* HatchStyleName(HatchStyle hatch);

}  // namespace vorrel
