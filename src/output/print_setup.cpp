/*
 * Copies a diagram's units, paper, margins and orientation into the printer state, keeping the old
 * units or paper when the layout's are not positive.
 */
#include "output/print_setup.h"

#include "output/page_layout.h"

namespace vorrel {

void PrintSetup::RunSilentPageSetup(const PageLayout& layout) {
  if (layout.units > 0) units = layout.units;
  if (layout.paperSize.cx > 0 && layout.paperSize.cy > 0) paperSize = layout.paperSize;
  margins = layout.margins;
  orientation = layout.orientation;
}

}  // namespace vorrel
