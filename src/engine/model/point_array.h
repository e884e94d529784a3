#pragma once

// The growable point list of every line: route points, jump points, arrow
// figures, in logical diagram units.

#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

using PointArray = std::vector<Point>;

}  // namespace vorrel
