#pragma once

// A pen as the drawing code selects it. The style numbers are the ones stored
// in the style records of the diagram objects.

#include "engine/platform/colorref.h"

namespace vorrel {

enum class PenStyle : int {
  Solid = 0,
  Dash = 1,
  Dot = 2,
  DashDot = 3,
  DashDotDot = 4,
  Null = 5,
  InsideFrame = 6,
};

struct Pen {
  PenStyle style = PenStyle::Solid;
  // In logical units; 0 draws one device pixel wide whatever the mapping.
  int width = 0;
  COLORREF color = RGB(0, 0, 0);

  friend constexpr bool operator==(const Pen&, const Pen&) = default;

  static constexpr Pen Null() { return {PenStyle::Null, 0, RGB(0, 0, 0)}; }
};

const char* PenStyleName(PenStyle style);

}  // namespace vorrel
