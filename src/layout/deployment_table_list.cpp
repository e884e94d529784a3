/*
 * Looks for a box among the members of the layer's tables or takes it out of them, passing over
 * objects of another kind.
 */
#include "layout/deployment_table_list.h"

#include "layout/deployment_table.h"

namespace vorrel {

DeploymentTable* DeploymentTableList::AsTable(DiagramObject* object) {
  return object && object->GetKind() == kDeploymentTableKind ? static_cast<DeploymentTable*>(object) : nullptr;
}

bool DeploymentTableList::ContainsBox(const Box* box) {
  // First and Next share the list's cursor, so nothing called inside may walk this list.
  for (DiagramObject* o = First(); o; o = Next()) {
    if (DeploymentTable* table = AsTable(o); table && table->ContainsMember(box)) return true;
  }
  return false;
}

void DeploymentTableList::RemoveBox(const Box* box) {
  ForEachObject([box](DiagramObject* o) {
    if (DeploymentTable* table = AsTable(o)) table->RemoveMember(box);
  });
}

}  // namespace vorrel
