/*
 * Covers membership without any layout: two tables in one list take boxes, and the list then finds
 * or removes a box across its tables.
 */
#include "engine/model/box.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(DeploymentTableList, MembershipOfBoxes) {
  DeploymentTableList tables;
  auto* first = new DeploymentTable;
  auto* second = new DeploymentTable;
  tables.Add(first);
  tables.Add(second);
  Box a;
  Box b;
  second->AddMember(&a);
  second->AddMember(&b);
  // A repeated add must leave no second entry behind, since a single RemoveBox later has to leave
  // just b.
  second->AddMember(&a);
  first->AddMember(nullptr);
  EXPECT_EQ(first->GetMembers().size(), 0u);

  EXPECT_TRUE(tables.ContainsBox(&a));
  EXPECT_EQ(tables.GetCurrent(), second) << "the cursor stays on the table that holds the box";
  tables.RemoveBox(&a);
  EXPECT_EQ(second->GetMembers(), (std::vector<RectObject*>{&b})) << "no pointer to a deleted box stays behind";
  EXPECT_FALSE(tables.ContainsBox(&a));
  EXPECT_EQ(second->GetKind(), kDeploymentTableKind);
}

}  // namespace
}  // namespace vorrel
