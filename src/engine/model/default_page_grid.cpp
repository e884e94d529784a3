/*
 * Keeps one page grid, built on first call, shared by reference.
 */
#include "engine/model/default_page_grid.h"

#include "engine/model/page_grid.h"

namespace vorrel {

PageGrid& DefaultPageGrid() {
  static PageGrid defaults;
  return defaults;
}

}  // namespace vorrel
