#include "engine/layout/subtree_walk.h"

#include "engine/layout/layout_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

using SubtreeRunsTest = test::LayoutFixture;

// The layout moves a subtree as a run of the cluster's pre-order: every
// subtree must be exactly the boxes from its index up to its end, in the
// order the links give, whatever order the list holds them in.
TEST_F(SubtreeRunsTest, EverySubtreeIsOneRunOfThePreOrder) {
  // head -> a -> (a1 -> a11, a2), b -> b1; another cluster beside it.
  Box* head = Add(nullptr);
  Box* a = Add(head);
  Box* b = Add(head);
  Box* a1 = Add(a);
  Box* a2 = Add(a);
  Box* b1 = Add(b);
  Box* a11 = Add(a1);
  Box* other = Add(nullptr);
  list.RebuildIndex(0);

  SubtreeRuns runs;
  runs.Build(head, &list);
  ASSERT_EQ(runs.GetCount(), 7);
  std::vector<Box*> order;
  for (int i = 0; i < runs.GetCount(); ++i) order.push_back(runs.At(i));
  EXPECT_EQ(order, (std::vector<Box*>{head, a, a1, a11, a2, b, b1}));

  const struct {
    Box* box;
    int index;
    int end;
  } cases[] = {{head, 0, 7}, {a, 1, 5}, {a1, 2, 4}, {a11, 3, 4}, {a2, 4, 5}, {b, 5, 7}, {b1, 6, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(runs.IndexOf(c.box), c.index);
    EXPECT_EQ(runs.EndOf(c.index), c.end);
  }
  // A box of another tree, and every box once the runs are cleared, is not
  // found: the layout then walks the links.
  EXPECT_EQ(runs.IndexOf(other), -1);
  runs.Clear();
  EXPECT_EQ(runs.IndexOf(head), -1);
  runs.Build(other, &list);
  EXPECT_EQ(runs.IndexOf(other), 0);
  EXPECT_EQ(runs.IndexOf(a), -1);
}

}  // namespace
}  // namespace vorrel
