#pragma once

// Geometry of connector routes that needs no line object: the drawing copy
// of a route, the crossings that become jumps, and where a line's text
// stands beside its first or last segment.

#include "engine/model/point_array.h"

namespace vorrel {

// Gap between a line and the text beside a vertical segment.
inline constexpr int kLineTextGap = 5;

// Text alignment of the display word: before (above or left of) the
// segment, centred on it, after (below or right of) it.
enum LineTextAlignment : int { kTextBefore = 0, kTextCentred = 1, kTextAfter = 2 };

// The route without repeated points and without the middle points of
// straight runs, so that every point left is a corner.
PointArray SimplifyPoints(const PointArray& route);

// Adds to jumps the points where a horizontal segment of route crosses a
// vertical segment of other, leaving out the first and last segments of
// both and crossings at an end of the vertical segment; a point already
// among the jumps is not added twice. True when any crossing was found,
// counted or not.
bool AddCrossingPoints(const PointArray& route, const PointArray& other, PointArray& jumps);
// Orders jump points by x, as the drawing walks them.
void SortJumpPoints(PointArray& jumps);

// Where the segment from inner to outer leaves the rectangle: the outline
// of a rectangular box. inner itself when it is not inside or outer is.
Point ClipSegmentToRect(Point inner, Point outer, const Rect& rect);

// The text rectangle placed beside a straight line that leaves its box at
// exit towards toward.
Rect PlaceTextBesideLine(Point exit, Point toward, Rect text, int alignment);
// The text rectangle placed beside the first segment of a route, or its
// last when atEnd. A route of fewer than two points anchors at its one
// point.
Rect PlaceRouteText(const PointArray& route, Rect text, int alignment, bool atEnd);

}  // namespace vorrel
