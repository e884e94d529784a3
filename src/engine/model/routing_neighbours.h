#pragma once

// The layer's distances that routing and the separation of lines use.

#include "engine/platform/geometry.h"

namespace vorrel {

class DiagramModel;

// In logical units.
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

// Side values of the box list's clear-run searches: 0 decides by the two
// boxes, 1 searches left or up, 2 right or down.
enum ClearRunSide : int { kSearchByBoxes = 0, kSearchLeftOrUp = 1, kSearchRightOrDown = 2 };

}  // namespace vorrel
