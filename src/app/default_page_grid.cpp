/*
 * Hands out one shared PageGrid, built on the first call.
 */
#include "app/default_page_grid.h"

#include "output/page_grid.h"

namespace vorrel {

PageGrid& DefaultPageGrid() {
  static PageGrid defaults;
  return defaults;
}

}  // namespace vorrel
