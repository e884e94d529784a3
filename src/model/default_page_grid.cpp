/*
 * Hands out one shared page grid, created on first use.
 */
#include "model/default_page_grid.h"

#include "model/page_grid.h"

namespace vorrel {

PageGrid& DefaultPageGrid() {
  static PageGrid defaults;
  return defaults;
}

}  // namespace vorrel
