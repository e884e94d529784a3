#include "model/script_layer.h"
#include "view/view_controller.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Without a runner of its own the controller lays the layer out with the
// layout engine: a head's children end up apart, below the head.
TEST(ViewController, RelayoutPlacesTheBoxesWithTheLayoutEngine) {
  ScriptLayer layer;
  layer.Apply(JoinScript({"Title", "", "[TREE]", "Boss.", "\tFirst.", "\tSecond."}));
  ASSERT_EQ(layer.list.GetCount(), 3);
  ViewController controller;
  controller.SetModel(&layer.model);
  controller.RelayoutAndRedraw(nullptr);

  const std::vector<Box*> boxes = layer.list.GetBoxes();
  const Point head = boxes[0]->GetCenter();
  const Point first = boxes[1]->GetCenter();
  const Point second = boxes[2]->GetCenter();
  EXPECT_NE(first, second);
  EXPECT_GT(first.y, head.y);
  EXPECT_GT(second.y, head.y);
  controller.SetModel(nullptr);
}

}  // namespace
}  // namespace vorrel::test
