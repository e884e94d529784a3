// Where the style rules would run a line through a box it does not join,
// the line goes round: a decision's continuation below its only branch,
// the line that closes a loop across a box beside the loop head.

#include "lines/route_pass.h"

#include "lines/geometry_print.h"
#include "lines/route_geometry.h"
#include "lines/route_pass_fixture.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::RoutePassFixture;

namespace {

constexpr int kDecisionStyle = 9;
constexpr int kLoopRightStyle = 34;

// A decision with one branch below it and its continuation below that, all
// in one column; the branch is wider than the decision.
struct SingleBranchDecision : RoutePassFixture {
  Box* head = AddAt(100, 0);
  Box* branch = AddAt(100, 1, head);
  Box* next = AddAt(100, 2, head);
  ConnectorLine* toNext = Connect(lines, head, next);

  SingleBranchDecision() {
    SetType(head, kBoxTypeIfHead);
    SetShape(head, kDecisionStyle);
    branch->GetFormat().SetBranch(true);
    branch->SetHalfSize({60, 20});
  }
};

TEST(RoutePass, LeadsADecisionsContinuationAroundItsOnlyBranch) {
  SingleBranchDecision f;
  f.RouteLines();
  // Out of the right side, down beside the branch (its right edge 160 and
  // a clearance of 12), in over the continuation.
  EXPECT_EQ(f.toNext->GetPoints(), (PointArray{{100, 87}, {152, 87}, {172, 87}, {172, 182}, {100, 182}, {100, 213}}));
  EXPECT_EQ(f.toNext->GetOutgoingSide(), kSideAuto) << "the side taken is the rule's, not stored";
}

TEST(RoutePass, LeadsADecisionsContinuationOutOfTheOtherSideWhenOneIsTaken) {
  SingleBranchDecision f;
  // A box right beside the decision's row closes the right side.
  f.AddAt(200, 0);
  f.RouteLines();
  EXPECT_EQ(f.toNext->GetPoints(), (PointArray{{100, 87}, {48, 87}, {28, 87}, {28, 182}, {100, 182}, {100, 213}}));
}

TEST(RoutePass, LeadsTheLoopBackLineOverABoxBesideTheLoopHead) {
  RoutePassFixture f;
  Box* loop = f.AddAt(100, 0);
  RoutePassFixture::SetType(loop, kBoxTypeLoopHead);
  RoutePassFixture::SetShape(loop, kLoopRightStyle);
  // A wide body: the loop's bounds reach past the box beside the head.
  Box* body = f.AddAt(100, 1, loop);
  body->SetHalfSize({150, 20});
  Box* until = f.AddAt(100, 2, loop);
  RoutePassFixture::SetType(until, kBoxTypeLoopUntil);
  f.AddAt(200, 0);
  ConnectorLine* back = f.Connect(f.lines, until, loop);
  ASSERT_TRUE(back->ClosesLoop());
  f.RouteLines();
  // Up beside the body, over the head's row in the channel above it, and
  // down into the head's right side where nothing stands in the way.
  EXPECT_EQ(back->GetPoints(),
            (PointArray{{100, 213}, {152, 213}, {261, 213}, {261, 58}, {151, 58}, {151, 87}, {100, 87}}));
}

}  // namespace
