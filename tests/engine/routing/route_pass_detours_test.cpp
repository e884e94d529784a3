// Where the style rules would run a line through a box it does not join,
// the line goes round: a decision's continuation below its only branch,
// the line that closes a loop across a box beside the loop head; the line
// into an UNTIL box, routed again after the clusters, keeps its route when
// the new one would meet a box.

#include "engine/routing/route_pass.h"

#include "engine/model/geometry_print.h"
#include "engine/model/route_geometry.h"
#include "engine/routing/route_pass_fixture.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::RoutePassFixture;

namespace {

constexpr int kDecisionStyle = 9;
constexpr int kLoopRightStyle = 34;
constexpr int kLoopChildRightStyle = 35;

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

// A loop whose line to its UNTIL box runs down beside the body; the line
// still has the route it had before the clusters were placed, straight
// through the body.
struct LoopWithUntil : RoutePassFixture {
  Box* loop = AddAt(100, 0);
  Box* body = AddAt(100, 1, loop);
  Box* until = AddAt(100, 2, loop);
  ConnectorLine* toUntil = Connect(lines, loop, until, {{100, 107}, {100, 213}});

  LoopWithUntil() {
    SetType(loop, kBoxTypeLoopHead);
    SetShape(loop, kLoopChildRightStyle);
    SetType(until, kBoxTypeLoopUntil);
  }
};

TEST(RoutePass, RoutesTheLineIntoAnUntilBoxAgainBesideTheBody) {
  LoopWithUntil f;
  f.Measure();
  f.pass.RouteLineUnlessWorse(f.toUntil);
  // Out of the head's right side, down beside the body (its right edge 140
  // and a clearance of 12), in over the UNTIL box.
  EXPECT_EQ(f.toUntil->GetPoints(), (PointArray{{100, 87}, {152, 87}, {152, 182}, {100, 182}, {100, 213}}));
}

TEST(RoutePass, KeepsTheRouteIntoAnUntilBoxWhenTheNewOneWouldMeetABox) {
  LoopWithUntil f;
  // A box beside the body where the rule runs its line down, and an old
  // route that goes round the body on the other side.
  f.AddAt(190, 1);
  const PointArray old{{100, 87}, {40, 87}, {40, 213}, {100, 213}};
  f.toUntil->SetRoute(old);
  f.Measure();
  f.pass.RouteLineUnlessWorse(f.toUntil);
  EXPECT_EQ(f.toUntil->GetPoints(), old);
}

}  // namespace
