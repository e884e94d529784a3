/*
 * Gives each hatch style a fixed lower-case name, and "?" for a number outside the enum, which a
 * cast can produce.
 */
#include "engine/platform/brush.h"

namespace vorrel {

const char* HatchStyleName(HatchStyle hatch) {
  switch (hatch) {
    case HatchStyle::Horizontal: return "horizontal";
    case HatchStyle::Vertical: return "vertical";
    case HatchStyle::FDiagonal: return "fdiagonal";
    case HatchStyle::BDiagonal: return "bdiagonal";
    case HatchStyle::Cross: return "cross";
    case HatchStyle::DiagCross: return "diagcross";
  }
  return "?";
}

}  // namespace vorrel
