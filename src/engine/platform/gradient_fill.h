#pragma once

// A gradient as the fill painter prepares it for one figure: linear across a
// rectangle at an angle, or from the figure's outline towards a centre
// point, with the blend that shapes the way between the two colours, and
// the outline drawn over the fill.

#include "engine/platform/geometry.h"

#include <QRgb>
#include <QString>

namespace vorrel {

struct GradientFill {
  enum class Type : int {
    Linear = 0,
    Path = 1,  // colour 1 at the outline, colour 2 at the centre
  };
  enum class Blend : int {
    ThreePoint = 0,  // halfway colour at the focus
    Triangular = 1,  // colour 2 at the focus, colour 1 at both ends
    Bell = 2,        // as triangular, with smooth shoulders
  };

  Type type = Type::Linear;
  Blend blend = Blend::ThreePoint;
  QRgb colour1 = 0xFF000000;  // with alpha
  QRgb colour2 = 0xFFFFFFFF;
  float angle = 0;   // degrees clockwise from the x axis, linear only
  float focus = 0.5f;  // 0 to 1 along the gradient
  float scaleX = 0;  // part of the figure around the centre in colour 2
  float scaleY = 0;
  bool gamma = false;
  Rect bounds;   // what a linear gradient spans
  Point centre;  // of a path gradient
  QRgb outline = 0xFF000000;
  float outlineWidth = -1;  // logical; negative: no outline

  friend bool operator==(const GradientFill&, const GradientFill&) = default;

  // One readable line, for recordings.
  QString ToString() const;
};

}  // namespace vorrel
