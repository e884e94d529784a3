/*
 * Drags a selected box with its subtree and checks which boxes move and what the lines remember. A
 * GOTO line with EndFollowsStart set pulls its end box along when its start box moves; the end box
 * of a line without it stays put.
 */
#include "engine/model/line_list.h"

#include "engine/model/box_layer_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(LineListBoxMoves, ADragStoresTheEndPointsAndTakesTheFollowingEndsAlong) {
  test::BoxTreeFixture f;
  Box* follower = f.AddBox(QStringLiteral("Follower"), 400, 0);
  Box* other = f.AddBox(QStringLiteral("Other"), 600, 0);
  ConnectorLine* toLeft = f.Connect(f.lines, f.head, f.left);
  ConnectorLine* follows = f.Connect(f.gotoLines, f.left, follower);
  f.Connect(f.gotoLines, f.right, other);
  follows->GetAttributes().Set(LineAttributes::Field::EndFollowsStart, 1);
  ASSERT_EQ(f.gotoLines->GetEndFollowingLines(), (std::vector<std::pair<Box*, Box*>>{{f.left, follower}}));

  f.head->SetSelected(1);
  // Left is not selected itself; the marks set here, before the move, are what bring it along as
  // part of the head's subtree.
  f.boxes.MarkSelectedSubtrees();
  f.boxes.MoveSelectedBy(10, 20, 1);
  // The end points are those from before the drag, for the route repairs.
  EXPECT_EQ(toLeft->GetEndPoint(0), Point(100, 0));
  EXPECT_EQ(toLeft->GetEndPoint(1), Point(50, 100));
  EXPECT_EQ(follows->GetEndPoint(1), Point(400, 0));
  EXPECT_EQ(f.left->GetCenter(), Point(60, 120));
  EXPECT_EQ(follower->GetCenter(), Point(410, 20));
  EXPECT_EQ(follower->GetClusterMove(), Point(10, 20));
  EXPECT_EQ(other->GetCenter(), Point(600, 0));
}

}  // namespace
}  // namespace vorrel
