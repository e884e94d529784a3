#pragma once

// One drawing call as a RecordingDC saw it: the call, its logical arguments
// and the drawing state it was made with.

#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/draw_text_layout.h"
#include "engine/platform/font.h"
#include "engine/platform/geometry.h"
#include "engine/platform/gradient_fill.h"
#include "engine/platform/pen.h"

#include <QString>

#include <vector>

namespace vorrel {

enum class DrawOp {
  LineTo,
  Polyline,
  PolyPolyline,
  PolyBezier,
  SmoothPolyline,
  SmoothBezier,
  Arc,
  Rectangle,
  RoundRect,
  Ellipse,
  Pie,
  Polygon,
  PolyPolygon,
  GradientPolygon,
  FillRect,
  InvertRect,
  FocusRect,
  Image,
  TextOut,
  DrawText,
};

struct DrawRecord {
  DrawOp op = DrawOp::LineTo;
  // Line ends, polyline and polygon points, arc start and end, the corner
  // ellipse of a rounded rectangle, the origin of TextOut.
  std::vector<Point> points;
  std::vector<int> counts;  // parts of PolyPolyline and PolyPolygon
  Rect rect;                // figures, areas, images, formatted text
  QString text;
  unsigned format = 0;      // DrawText flags
  std::vector<TextPiece> pieces;  // where DrawText put its lines
  Size imageSize;
  GradientFill gradient;  // GradientPolygon
  // The state in force; for FillRect the brush is the one passed, for the
  // smooth strokes the pen is their own.
  Pen pen;
  Brush brush;
  Font font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  BkMode bkMode = BkMode::Opaque;
  Rop2 rop2 = Rop2::CopyPen;

  // One readable line, e.g. "Rectangle 0,0,10,10 pen(solid 0 #000000) brush(solid #ffffff)".
  // Only the parts of the state that the call uses are shown.
  QString ToString() const;
};

const char* DrawOpName(DrawOp op);

}  // namespace vorrel
