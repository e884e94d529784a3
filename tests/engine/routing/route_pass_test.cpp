/*
 * Pins down exact point lists for single routes over small hand-placed diagrams. A test puts boxes
 * on level bands, connects them, and lets the pass route the lines from the measured bands and
 * saved box rectangles. Measuring therefore comes before routing: RouteLines does both, while the
 * GOTO tests call Measure themselves before RouteGotoLines. Expected routes run from box centre to
 * box centre, so their first and last points lie inside the boxes. Later tests cover what happens
 * around a layout: repairing lines after a move, rebuilding the line list and carrying hand-edited
 * routes across.
 */
#include "engine/routing/route_pass.h"

#include "engine/model/geometry_print.h"
#include "engine/model/route_geometry.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_pass_fixture.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::RoutePassFixture;

namespace {

TEST(RoutePass, DropsStraightToAChildBelow) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  ConnectorLine* line = f.Connect(f.lines, parent, f.AddAt(100, 1, parent));
  f.RouteLines();
  // Both boxes are centred on x 100, so the sideways run in the channel at y 119 has no length.
  // Its two equal points stay in the route instead of being merged.
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {100, 119}, {100, 119}, {100, 150}}));
  EXPECT_FALSE(line->IsRoutedByLayout());
}

TEST(RoutePass, JogsInTheChannelToAChildDownAndToTheRight) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  ConnectorLine* line = f.Connect(f.lines, parent, f.AddAt(200, 1, parent));
  f.RouteLines();
  // Level 0 ends at y 107 and its channel lies 12 lower, so the sideways run from x 100 to 200 is
  // made at 119, clear of both bands.
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {100, 119}, {200, 119}, {200, 150}}));
  EXPECT_EQ(line->GetEndPoint(0), Point(100, 87));
  EXPECT_EQ(line->GetEndPoint(1), Point(200, 150));
  EXPECT_EQ(line->GetIncomingSide(), kSideAuto) << "the rule's default sides do not stay";
}

TEST(RoutePass, RunsALevelSkippingLineThroughTheChannelAndKeepsItWhenTheStartMoves) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  f.AddAt(100, 1, parent);
  ConnectorLine* line = f.Connect(f.lines, parent, f.AddAt(300, 2, parent));
  f.RouteLines();
  // The crossing to x 300 is made in the channel below level 0, so the line drops past the level 1
  // box, whose right edge is 140, and not through it. It meets the channel above level 2 at y 182.
  EXPECT_EQ(line->GetPoints(),
            (PointArray{{100, 87}, {100, 119}, {100, 119}, {300, 119}, {300, 182}, {300, 182}, {300, 213}}));
  EXPECT_TRUE(line->IsRoutedByLayout());
  EXPECT_EQ(line->GetChannelStart(), Point(100, 119));
  EXPECT_EQ(line->GetChannelEnd(), Point(100, 119));

  // From here the line routes itself, without the pass. The stored channel start stays at (100,
  // 119), so the new route drops from x 60, runs along the channel to x 100 and follows the old
  // points from there.
  RoutePassFixture::MoveBox(parent, {60, 87});
  line->Route();
  EXPECT_EQ(line->GetPoints(),
            (PointArray{{60, 87}, {60, 119}, {60, 119}, {100, 119}, {300, 119}, {300, 182}, {300, 182}, {300, 213}}));
  EXPECT_EQ(line->GetEndPoint(0), Point(60, 87));
}

TEST(RoutePass, DrawsAFishboneRibSlantedByTwentyDegrees) {
  for (int alternation : {0, 1}) {
    RoutePassFixture f;
    Box* spine = f.AddBox(0, 0);
    Box* rib = f.AddBox(100, 50, spine);
    RoutePassFixture::SetShape(spine, 40);
    spine->SetAlternationValue(alternation);
    ConnectorLine* line = f.Connect(f.lines, spine, rib);
    f.RouteLines();
    // A run of 100 sideways at twenty degrees climbs about 36. With alternation 0 the slanted part
    // comes first, from (0, 0) up to y -36, then a vertical one; with 1 the vertical part comes
    // first, down to 50 - 36 = 14, and the slanted one ends at the rib.
    const Point bend = alternation == 0 ? Point(100, -36) : Point(0, 14);
    EXPECT_EQ(line->GetPoints(), (PointArray{{0, 0}, bend, {100, 50}})) << alternation;
  }
}

TEST(RoutePass, HangsAChildFromTheTrunkTheLayoutKeptInIt) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  RoutePassFixture::SetShape(parent, 4);
  Box* child = f.AddAt(200, 1, parent);
  // For this parent shape the child's alternation value is read as the x of the trunk: the route
  // turns down at 149 and enters the child sideways at its centre height.
  child->SetAlternationValue(149);
  ConnectorLine* line = f.Connect(f.lines, parent, child);
  f.RouteLines();
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {100, 119}, {149, 119}, {149, 150}, {200, 150}}));
  EXPECT_TRUE(line->IsRoutedByLayout());
  EXPECT_EQ(line->GetChannelStart(), Point(149, 119));
  EXPECT_EQ(line->GetChannelEnd(), Point(149, 150));
}

TEST(RoutePass, RoutesShapesBeyondTheTableLikeShapeZero) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  RoutePassFixture::SetShape(parent, 50);
  ConnectorLine* line = f.Connect(f.lines, parent, f.AddAt(200, 1, parent));
  f.RouteLines();
  // The same four points as for a parent whose shape was never set, so a number past the table
  // neither fails nor changes the route.
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {100, 119}, {200, 119}, {200, 150}}));
}

TEST(RoutePass, LeadsADecisionBranchOutOfTheHeadsSide) {
  RoutePassFixture f;
  Box* head = f.AddAt(100, 0);
  RoutePassFixture::SetType(head, kBoxTypeIfHead);
  RoutePassFixture::SetShape(head, 9);
  ConnectorLine* line = f.Connect(f.lines, head, f.AddAt(40, 1, head));
  f.RouteLines();
  // The line leaves at the head's centre height, not through its bottom. It first reaches x 48,
  // the head's left edge 60 less a clearance of 12, and then goes on to the branch's column at 40.
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {48, 87}, {40, 87}, {40, 119}, {40, 150}}));
}

TEST(RoutePass, LeadsALoopBackAroundTheBodyIntoTheLoopHead) {
  RoutePassFixture f;
  Box* head = f.AddAt(100, 0);
  RoutePassFixture::SetType(head, kBoxTypeLoopHead);
  RoutePassFixture::SetShape(head, 33);
  f.AddAt(100, 1, head);
  Box* until = f.AddAt(100, 2, head);
  RoutePassFixture::SetType(until, kBoxTypeLoopUntil);
  ConnectorLine* back = f.Connect(f.lines, until, head);
  f.RouteLines();
  // The way up runs at x 48, which is 12 left of the body's edge at 60, so the line passes the
  // body on its way from level 2 to level 0.
  EXPECT_EQ(back->GetPoints(), (PointArray{{100, 213}, {48, 213}, {48, 87}, {49, 87}, {100, 87}}));
}

// A decision head whose hidden "Yes" branch jumps to a box two levels down.
struct HiddenBranchFixture : RoutePassFixture {
  Box* head = AddAt(100, 0);
  Box* branch = AddAt(100, 1, head);
  Box* target = AddAt(300, 2);
  ConnectorLine* branchLine = Connect(lines, head, branch);
  ConnectorLine* jump = Connect(gotoLines, branch, target);

  HiddenBranchFixture() {
    SetType(head, kBoxTypeIfHead);
    branch->GetFormat().Set(BoxFormat::Field::Branch, 1);
    branch->GetFormat().Set(BoxFormat::Field::Hidden, 1);
    branchLine->SetText(QStringLiteral("Yes"));
  }
};

TEST(RoutePass, LeadsAGotoLineFromAHiddenBranchOutOfItsDecisionHead) {
  HiddenBranchFixture f;
  f.Measure();
  f.pass.RouteGotoLines();
  // The route starts at the head's centre, not the hidden branch's, and passes x 152, the head's
  // right edge plus 12. The jump still names the branch as its start box, so only the drawn start
  // differs.
  EXPECT_EQ(f.jump->GetPoints(), (PointArray{{100, 87}, {152, 87}, {300, 87}, {300, 182}, {300, 213}}));
  EXPECT_EQ(f.jump->GetStartBox(), f.branch);
  EXPECT_EQ(f.jump->GetText(), QStringLiteral("Yes"));
  // The line into the hidden branch is no longer shown, so its "Yes" label has to appear on the
  // jump instead.
  EXPECT_FALSE(f.branchLine->IsShown());
  EXPECT_FALSE(f.jump->HasFlag(ConnectorLine::kTreeLine));
}

TEST(RoutePass, LeadsAGotoLineOverABoxBetweenItsEndsOnOneLevel) {
  RoutePassFixture f;
  Box* head = f.AddAt(200, 0);
  Box* from = f.AddAt(100, 1, head);
  f.AddAt(200, 1, head);
  ConnectorLine* jump = f.Connect(f.gotoLines, from, f.AddAt(300, 1, head));
  f.Measure();
  f.pass.RouteGotoLines();
  // The middle box covers x 160 to 240 at this height. The line rises at 152, just before it,
  // crosses in the channel above at 119, and comes down at 249, between that box and the target's
  // left edge at 260.
  EXPECT_EQ(jump->GetPoints(), (PointArray{{100, 150}, {152, 150}, {152, 119}, {249, 119}, {249, 150}, {300, 150}}));
}

TEST(RoutePass, LeadsAGotoLineWithARouteSchemeAroundTheRangeOfBoxes) {
  RoutePassFixture f;
  Box* head = f.AddAt(200, 0);
  Box* from = f.AddAt(100, 1, head);
  Box* middle = f.AddAt(300, 1, head);
  ConnectorLine* jump = f.Connect(f.gotoLines, from, f.AddAt(300, 2, middle));
  jump->GetAttributes().Set(LineAttributes::Field::RouteScheme, 1);
  f.Measure();
  f.pass.RouteGotoLines();
  // Under the start box and across to the end box: the way out to the
  // range's right edge and back at the same height folds away.
  EXPECT_EQ(jump->GetPoints(), (PointArray{{100, 150}, {100, 182}, {300, 182}, {300, 213}}));
}

TEST(RoutePass, RepairsTheLinesOfMovedBoxesAndRoutesLoopsAgainAnyway) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  Box* child = f.AddAt(200, 1, parent);
  ConnectorLine* line = f.Connect(f.lines, parent, child);
  Box* loop = f.AddAt(400, 0);
  RoutePassFixture::SetType(loop, kBoxTypeLoopHead);
  RoutePassFixture::SetShape(loop, 33);
  f.AddAt(400, 1, loop);
  Box* until = f.AddAt(400, 2, loop);
  RoutePassFixture::SetType(until, kBoxTypeLoopUntil);
  ConnectorLine* back = f.Connect(f.lines, until, loop);
  f.RouteLines();
  const PointArray backRoute = back->GetPoints();
  // A route no rule would produce, so finding the earlier one again proves the loop line was
  // routed anew and not just left alone.
  back->SetRoute({{0, 0}, {1, 1}});
  child->SetCenter({240, 150});
  f.pass.RepairMovedLines();
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 87}, {100, 119}, {240, 119}, {240, 150}}));
  EXPECT_EQ(line->GetEndPoint(1), Point(240, 150));
  EXPECT_EQ(back->GetPoints(), backRoute) << "nothing of the loop moved, yet its line is routed again";
}

TEST(RoutePass, RebuildsTheLinesTheBoxTreeImplies) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  Box* left = f.AddAt(50, 1, parent);
  Box* right = f.AddAt(150, 1, parent);
  f.Connect(f.lines, left, right);
  f.pass.RebuildLines();
  EXPECT_EQ(f.lines->GetCount(), 2);
  EXPECT_NE(f.lines->FindBetween(parent, left), nullptr);
  EXPECT_NE(f.lines->FindBetween(parent, right), nullptr);
  EXPECT_EQ(f.lines->FindBetween(left, right), nullptr) << "no box claims a line between siblings";
}

TEST(RoutePass, KeepsAHandEditedRouteThroughARelayoutShiftedWithItsBoxes) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  Box* child = f.AddAt(200, 1, parent);
  ConnectorLine* line = f.Connect(f.lines, parent, child, {{100, 87}, {60, 87}, {60, 150}, {200, 150}});
  line->GetAttributes().Set(LineAttributes::Field::Edited, 1);
  // Saving has to come before the boxes move, since the restore needs the old positions to work
  // out the shift, and RouteLines in between routes the connector lines again.
  f.pass.SaveEditedLines();
  parent->SetCenter({120, 87});
  child->SetCenter({260, 150});
  f.RouteLines();
  f.pass.RestoreEditedLines();
  // The start box moved by 20 and the end box by 60. The inner points follow the start box, 60
  // becoming 80, while the last point goes to the end box's new centre at 260.
  EXPECT_EQ(line->GetPoints(), (PointArray{{120, 87}, {80, 87}, {80, 150}, {260, 150}}));
}

TEST(RoutePass, ForgetsAnEditedLineThatWasDeletedBeforeTheRestore) {
  RoutePassFixture f;
  Box* parent = f.AddAt(100, 0);
  Box* child = f.AddAt(200, 1, parent);
  ConnectorLine* line = f.Connect(f.lines, parent, child, {{100, 87}, {60, 87}, {60, 150}, {200, 150}});
  line->GetAttributes().Set(LineAttributes::Field::Edited, 1);
  f.pass.SaveEditedLines();
  // The line goes away between save and restore, so the restore must cope with a saved entry whose
  // line has left the list, and must not add it back.
  f.lines->DeleteLinesOfBox(child);
  f.pass.RestoreEditedLines();
  EXPECT_EQ(f.lines->GetCount(), 0);
}

}  // namespace
