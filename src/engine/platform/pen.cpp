/*
 * Maps a pen style to a fixed lower-case name; a value outside the enumeration falls past the
 * switch and yields "?".
 */
#include "engine/platform/pen.h"

namespace vorrel {

const char* PenStyleName(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return "solid";
    case PenStyle::Dash: return "dash";
    case PenStyle::Dot: return "dot";
    case PenStyle::DashDot: return "dashdot";
    case PenStyle::DashDotDot: return "dashdotdot";
    case PenStyle::Null: return "null";
    case PenStyle::InsideFrame: return "insideframe";
  }
  return "?";
}

}  // namespace vorrel
