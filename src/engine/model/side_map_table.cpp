/*
 * Converts side codes between their stored and shown form through one table, read forwards by
 * index and backwards by search.
 */
#include "engine/model/side_map_table.h"

namespace vorrel {

namespace {
bool IsSideCode(int code) { return code >= 0 && code < kSideMapCodes; }
bool IsMappedDirection(int direction) { return direction >= 0 && direction < kSideMapDirections; }
}  // namespace

int ShownSide(int direction, int stored) {
  if (!IsSideCode(stored)) return kAutomaticSideCode;
  if (!IsMappedDirection(direction)) return stored;
  return SideMapTable[static_cast<std::size_t>(direction)][static_cast<std::size_t>(stored)];
}

int StoredSide(int direction, int shown) {
  if (!IsSideCode(shown)) return kAutomaticSideCode;
  if (!IsMappedDirection(direction)) return shown;
  const auto& row = SideMapTable[static_cast<std::size_t>(direction)];
  // Each row holds every code once, so the first match is the only one: in direction 2, shown 0 is
  // found at stored code 8.
  for (int code = 0; code < kSideMapCodes; ++code)
    if (row[static_cast<std::size_t>(code)] == shown) return code;
  return kAutomaticSideCode;
}

}  // namespace vorrel
