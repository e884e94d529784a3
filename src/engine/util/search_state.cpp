/*
 * Returns a search request to its starting values and holds the one grid search state, built on
 * first use.
 */
#include "engine/util/search_state.h"

namespace vorrel {

void FindReplaceRequest::Reset() {
  findText.clear();
  replaceText.clear();
  matchCase = 0;
  direction = kDown;
  matchCounter = 0;
  replacementCount = 0;
  pathIndex = -1;
  inDescription = 0;
}

GridSearchState& GetGridSearchState() {
  static GridSearchState state;
  return state;
}

}  // namespace vorrel
