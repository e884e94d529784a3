#pragma once

// Readable failure messages for the geometry of the line tests.

#include "platform/geometry.h"

#include <ostream>

namespace vorrel {

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

}  // namespace vorrel
