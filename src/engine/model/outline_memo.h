#pragma once

// The crossings of line ends with shape outlines, kept for the next line
// that asks the same. A layout clips both ends of every line to its boxes'
// outlines, and the lines of a diagram meet boxes of few sizes from few
// places: the same question, moved across the page, comes again for nearly
// every line. One table serves every shape, outside the heap, so that a
// large layout's heap holds nothing of it between its boxes and lines.

#include "engine/platform/geometry.h"

#include <QtGlobal>

namespace vorrel {

// A question to one state of one shape, relative to the fitted rectangle's
// top-left corner.
struct OutlineQuestion {
  quint64 shapeState = 0;
  Size size;
  Point from;
  Point to;
  friend bool operator==(const OutlineQuestion&, const OutlineQuestion&) = default;
};

// A number for a shape's state that no other state has had: a shape takes a
// new one whenever its elements or bounds change, and a copy shares its
// original's until either changes.
quint64 NewOutlineShapeState();

// The crossing kept for the question, relative as the question is; null
// when none. Like the shapes themselves, used only from the drawing thread.
const Point* FindKeptOutlinePoint(const OutlineQuestion& question);
// Keeps the crossing, in place of whatever shared its slot.
void KeepOutlinePoint(const OutlineQuestion& question, Point crossing);

}  // namespace vorrel
