// The shape library's groups and its user shapes: what the shapes palette
// shows, the palettes saved from a layer's boxes, and the pictures the user
// adds as shapes.

#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"

#include <algorithm>

namespace vorrel {

// Codes follow from list positions alone, so removing a shape shifts the later ones: of 1000, 1001
// and 1002, dropping 1001 leaves 1000 and 1001, the second now naming the former 1002.
std::vector<int> ShapeLibrary::UserShapeCodes() const {
  std::vector<int> codes(static_cast<std::size_t>(GetUserShapes().GetCount()));
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = kFirstUserShapeCode + static_cast<int>(i);
  return codes;
}

int ShapeLibrary::GetGroupShapeCount(int group) const {
  if (group > GetGroupCount()) group = 0;
  if (group <= 0) return GetShapeCount() + GetUserShapes().GetCount();
  return static_cast<int>(m_groups[static_cast<std::size_t>(group - 1)].codes.size());
}

int ShapeLibrary::GetGroupShapeCode(int group, int position) const {
  if (group > GetGroupCount()) group = 0;
  if (group <= 0) return position;
  const std::vector<int>& codes = m_groups[static_cast<std::size_t>(group - 1)].codes;
  const int count = static_cast<int>(codes.size());
  // With 5 codes, position 5 returns 0 as the end mark, while position 6 turns into 0 and returns
  // the first code. An empty group returns 0 for every position through the next check.
  if (position > count) position = 0;
  if (position < 0 || position >= count) return 0;
  return codes[static_cast<std::size_t>(position)];
}

void ShapeLibrary::AddGroup(const std::vector<int>& codes, const QString& name, int position) {
  if (codes.empty()) return;
  ShapeGroup group{name, codes};
  // A position equal to the group count appends too.
  if (position < 0 || position >= GetGroupCount())
    m_groups.push_back(std::move(group));
  else
    m_groups.insert(m_groups.begin() + position, std::move(group));
  m_modified = true;
}

void ShapeLibrary::SetGroupCodes(int i, std::vector<int> codes) {
  if (i < 0 || i >= GetGroupCount()) return;
  m_groups[static_cast<std::size_t>(i)].codes = std::move(codes);
  m_modified = true;
}

void ShapeLibrary::AddUserShape(const Picture& picture) {
  PictureList& users = GetUserShapes();
  // A picture already held ends here, with neither the modified flag nor the groups touched.
  if (users.FindSame(&picture) != -1) return;
  auto copy = std::make_unique<Picture>();
  copy->CopyFrom(&picture);
  users.AddUnique(std::move(copy));
  m_modified = true;
  users.RenumberObjects();
  RebuildUserGroup();
}

void ShapeLibrary::RemoveUserShape(int code, int group) {
  if (code < kFirstUserShapeCode) return;
  PictureList& users = GetUserShapes();
  users.RenumberObjects();
  Picture* picture = users.SetPosition(code - kFirstUserShapeCode);
  if (!picture) return;
  // The picture leaves the list before it is deleted, so that the list does not keep a pointer to
  // freed memory.
  users.Remove(picture);
  delete picture;
  users.RenumberObjects();
  // The whole code list is refilled, since later shapes have moved down by one. The caller must
  // pass the user group's number, as the name is not checked here.
  if (group >= 1 && group <= GetGroupCount()) m_groups[static_cast<std::size_t>(group - 1)].codes = UserShapeCodes();
  m_modified = true;
}

void ShapeLibrary::RebuildUserGroup() {
  // A lone group is left as it is, even under the user name; the count test also keeps back() off
  // an empty vector.
  if (GetGroupCount() < 2 || m_groups.back().name != QLatin1String(kUserGroupName)) return;
  m_groups.back().codes = UserShapeCodes();
}

}  // namespace vorrel
