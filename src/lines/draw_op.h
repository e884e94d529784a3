#pragma once

// One drawing call of a line's outline, kept as data so that the geometry of
// corners, jumps and arrow heads is worked out apart from the device
// context that finally draws it.

#include "lines/point_array.h"

#include <vector>

namespace vorrel {

struct DrawOp {
  enum class Kind {
    MoveTo,    // points[0] becomes the current position
    LineTo,    // a line from the current position to points[0], which becomes current
    Arc,       // counter-clockwise on the ellipse of bounds, from the radial through start to the one through end; the current position stays
    Polyline,  // pen only
    Polygon,   // filled with the brush, outlined with the pen
    Ellipse,   // filled ellipse in bounds
  };
  Kind kind = Kind::MoveTo;
  PointArray points;
  Rect bounds;
  Point start;
  Point end;

  static DrawOp MoveTo(Point p) { return {Kind::MoveTo, {p}, {}, {}, {}}; }
  static DrawOp LineTo(Point p) { return {Kind::LineTo, {p}, {}, {}, {}}; }
  static DrawOp Arc(const Rect& r, Point from, Point to) { return {Kind::Arc, {}, r, from, to}; }
  static DrawOp Polyline(PointArray p) { return {Kind::Polyline, std::move(p), {}, {}, {}}; }
  static DrawOp Polygon(PointArray p) { return {Kind::Polygon, std::move(p), {}, {}, {}}; }
  static DrawOp Ellipse(const Rect& r) { return {Kind::Ellipse, {}, r, {}, {}}; }

  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

using DrawOps = std::vector<DrawOp>;

}  // namespace vorrel
