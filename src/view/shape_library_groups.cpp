/*
 * Adds named groups of shape codes to the library and replaces the codes of existing ones; the
 * codes are stored unchecked.
 */
#include "view/shape_library.h"

namespace vorrel {

void ShapeLibrary::AddGroup(const QString& name, std::vector<int> codes) {
  m_groups.push_back({name, std::move(codes)});
}

void ShapeLibrary::SetGroupCodes(int i, std::vector<int> codes) {
  if (i < 0 || i >= GetGroupCount()) return;
  m_groups[static_cast<std::size_t>(i)].codes = std::move(codes);
}

}  // namespace vorrel
