#pragma once

// A deployment table: a swim-lane grid over the page whose member boxes
// (head boxes of the layer's tree) move with it and keep it large enough.
// So far the table knows its members; lanes, headers and drawing follow.

#include "model/rect_object.h"

#include <vector>

namespace vorrel {

class Box;

class DeploymentTable : public RectObject {
 public:
  DeploymentTable() { SetKind(kDeploymentTableKind); }

  const std::vector<Box*>& GetMembers() const { return m_members; }
  bool ContainsMember(const Box* box) const;
  // Appends the box without a check for duplicates; a null box adds nothing.
  // Moving the box into the lanes comes with the lane geometry.
  void AddMember(Box* box);
  // Removes the first occurrence only.
  void RemoveMember(const Box* box);

 private:
  std::vector<Box*> m_members;  // not owned
};

}  // namespace vorrel
