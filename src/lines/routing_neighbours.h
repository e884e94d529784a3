#pragma once

// What routing asks of its neighbours: the layer's distances and the box
// list's obstacle queries. Routing reaches them only through these
// functions, so that each question is asked in one place.

#include "platform/geometry.h"

namespace vorrel {

class Box;
class BoxList;
class DiagramModel;
class LevelChannels;

// The layer's distances that routing and separation use, in logical units.
struct RoutingDistances {
  // Between boxes: sx, sy.
  Size spacing{23, 23};
  // Between GOTO lines; the loop rules use its vertical value.
  Size secondSpacing{13, 13};
  // Between lines spread apart in one channel.
  int parallelSpacing = 3;
  // How far coinciding end legs move apart.
  int legShift = 2;
};

// The defaults above for a line outside a layer.
RoutingDistances GetRoutingDistances(const DiagramModel* model);

namespace route_boxes {

// Side values of the searches: 0 by the two boxes, 1 left or up, 2 right or
// down.
enum SearchSide : int { kSideByBoxes = 0, kSideLeftOrUp = 1, kSideRightOrDown = 2 };

// The x at which a vertical segment from y1 to y2 runs clear of the
// visible boxes in scope, searching from x away from box a towards box b
// (or to the side given); with keep 0 a cleared x beyond both x and xLimit
// on the same side falls back to x. Returns (x', y2).
Point FindClearX(BoxList* boxes, const Box* a, const Box* b, int xLimit, int y1, int x, int y2, int side, int keep);
// The y at which a horizontal segment from x1 to x2 runs clear of the
// visible boxes. Returns (x2, y').
Point FindClearY(BoxList* boxes, const Box* a, const Box* b, int x1, int y, int x2, int side);
// The bounds of the cluster of visible boxes that a vertical line at x from
// y1 to y2 runs into; empty when it meets none.
Rect FindObstacleAt(BoxList* boxes, int y1, int x, int y2);
// Any box (with scopeOnly, any box in scope) overlapping r.
bool AnyBoxOverlaps(BoxList* boxes, const Rect& r, bool scopeOnly);
// The visible boxes in scope across the band of boxes first and last, up to
// position limit (-1: the later of the two).
Rect GetRowBounds(BoxList* boxes, int first, int last, int limit);
// The visible boxes in scope between positions first and last; with band,
// only those level with box first or box last.
Rect GetSpanBounds(BoxList* boxes, int first, int last, int band);
// Every box in scope (1) or out of it (0).
void SetScopeAll(BoxList* boxes, int value);
// Refreshes the rectangles that the searches read, after boxes moved.
void SaveBoxRects(BoxList* boxes);
// Every box makes the lines its structure implies (to its children, and
// from the ends of its branches to what follows them), marking every line
// it keeps or creates.
void CreateTreeLines(BoxList* boxes);

}  // namespace route_boxes

namespace route_levels {

// The top and bottom of a level's band in the layout's level table; false
// when there is no table or no such level.
bool GetBandTop(const LevelChannels* channels, int level, int& top);
bool GetBandBottom(const LevelChannels* channels, int level, int& bottom);

}  // namespace route_levels

}  // namespace vorrel
