#include "engine/model/line_list.h"

#include "engine/model/geometry_print.h"
#include "engine/model/route_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorrel;
using test::RouteFixture;
using F = LineAttributes::Field;

namespace {

// Lines from one start box down a channel at x 200 (y 150 to 250) to end
// boxes right of it; the parallel spacing is 3.
struct ChannelFixture : RouteFixture {
  Box* start = AddBox(100, 100);

  ConnectorLine* AddLine(int endX, int top = 150, int bottom = 250, bool separate = true) {
    Box* end = AddBox(endX, 300, start);
    ConnectorLine* line = Connect(lines, start, end,
                                  {{100, 100}, {100, top}, {200, top}, {200, bottom}, {endX, bottom}, {endX, 300}});
    line->GetAttributes().Set(F::SeparateOverlaps, separate);
    return line;
  }
  static int ChannelX(const ConnectorLine* line) { return line->GetPoints()[2].x; }
};

TEST(LineList, SpreadsLinesSharingAChannelAwayFromTheirEndBoxes) {
  ChannelFixture f;
  ConnectorLine* a = f.AddLine(300);
  ConnectorLine* b = f.AddLine(400);
  ConnectorLine* c = f.AddLine(500);
  f.lines->SeparateOverlappingLines();
  EXPECT_EQ(ChannelFixture::ChannelX(a), 194);
  EXPECT_EQ(ChannelFixture::ChannelX(b), 197);
  EXPECT_EQ(ChannelFixture::ChannelX(c), 200);
  EXPECT_EQ(a->GetPoints()[3], Point(194, 250)) << "both points of the segment move";
  EXPECT_EQ(a->GetPoints()[4], Point(300, 250)) << "the rest of the route stays";
}

TEST(LineList, SpreadsOnlyTheLinesThatAskForIt) {
  ChannelFixture f;
  ConnectorLine* a = f.AddLine(300);
  ConnectorLine* fixed = f.AddLine(400, 150, 250, false);
  ConnectorLine* c = f.AddLine(500);
  f.lines->SeparateOverlappingLines();
  EXPECT_EQ(ChannelFixture::ChannelX(fixed), 200);
  EXPECT_EQ(ChannelFixture::ChannelX(a), 197);
  EXPECT_EQ(ChannelFixture::ChannelX(c), 200);
}

TEST(LineList, LeavesLinesWhoseSegmentsOnlyTouchOrStandAlone) {
  ChannelFixture f;
  ConnectorLine* upper = f.AddLine(300, 150, 250);
  ConnectorLine* lower = f.AddLine(400, 250, 350);
  f.lines->SeparateOverlappingLines();
  EXPECT_EQ(ChannelFixture::ChannelX(upper), 200);
  EXPECT_EQ(ChannelFixture::ChannelX(lower), 200);
}

TEST(LineList, RanksOverlappingSegmentsByWhereTheyStart) {
  ChannelFixture f;
  ConnectorLine* high = f.AddLine(300, 120, 220);
  ConnectorLine* low = f.AddLine(400, 180, 280);
  f.lines->SeparateOverlappingLines();
  EXPECT_EQ(high->GetOverlapRank(), 1);
  EXPECT_EQ(low->GetOverlapRank(), 0);
  EXPECT_EQ(ChannelFixture::ChannelX(high), 197);
  EXPECT_EQ(ChannelFixture::ChannelX(low), 200);
}

// A line leaving its start box's bottom along y 150, and another line whose
// last horizontal leg lies on it; the leg shift is 2.
struct EndLegFixture : RouteFixture {
  Box* start = AddBox(100, 100);
  Box* end = AddBox(200, 320);
  ConnectorLine* leaving = Connect(lines, start, end, {{100, 100}, {100, 150}, {200, 150}, {200, 300}});
  ConnectorLine* arriving =
      Connect(lines, AddBox(300, 0), AddBox(150, 220), {{300, 0}, {300, 40}, {300, 150}, {150, 150}, {150, 200}});
  EndLegFixture() { leaving->GetAttributes().Set(F::ShiftEndLegs, 1); }
};

TEST(LineList, MovesCoincidingEndLegsApart) {
  EndLegFixture f;
  f.lines->SeparateOverlappingLines();
  EXPECT_EQ(f.leaving->GetPoints(), (PointArray{{100, 100}, {100, 148}, {200, 148}, {200, 300}}));
  EXPECT_EQ(f.arriving->GetPoints(), (PointArray{{300, 0}, {300, 40}, {300, 152}, {150, 152}, {150, 200}}));
}

// Lines of a cluster in scope and of one out of scope, alternating in the
// list. Two lines of the cluster leave their boxes along legs at y 150 and
// 152, the second first in the list; a line of the other cluster ends
// along y 150 under both, and another leaves along it. Which leg moves
// where depends on the order in which the leaving lines are taken. With
// separating, two lines share a channel, the first of them out of scope.
struct TwoClustersOfEndLegs : RouteFixture {
  std::vector<ConnectorLine*> inScope;
  std::vector<ConnectorLine*> outOfScope;

  explicit TwoClustersOfEndLegs(bool separating) {
    ConnectorLine* second = Leaving(AddBox(400, 100), {{400, 100}, {400, 152}, {250, 152}, {250, 300}});
    Outside(Connect(lines, AddBox(1300, 0), AddBox(150, 220),
                    {{300, 0}, {300, 40}, {300, 150}, {150, 150}, {150, 200}}));
    Outside(Leaving(AddBox(160, 100), {{160, 100}, {160, 150}, {280, 150}, {280, 300}}));
    inScope.push_back(Leaving(AddBox(100, 100), {{100, 100}, {100, 150}, {200, 150}, {200, 300}}));
    inScope.push_back(second);
    if (!separating) return;
    for (const int endX : {700, 800}) {
      ConnectorLine* line = Connect(lines, AddBox(500, 100), AddBox(endX, 320),
                                    {{500, 100}, {500, 150}, {600, 150}, {600, 250}, {endX, 250}, {endX, 300}});
      line->GetAttributes().Set(F::SeparateOverlaps, 1);
      if (endX == 700) {
        Outside(line);
      } else {
        inScope.push_back(line);
      }
    }
  }

  ConnectorLine* Leaving(Box* start, const PointArray& route) {
    ConnectorLine* line = Connect(lines, start, AddBox(route.back().x, 320), route);
    line->GetAttributes().Set(F::ShiftEndLegs, 1);
    return line;
  }
  void Outside(ConnectorLine* line) {
    line->GetStartBox()->SetState(Box::kInScope, false);
    outOfScope.push_back(line);
  }

  std::vector<PointArray> Routes() const {
    std::vector<PointArray> routes;
    for (ListElement* e : lines->GetIndexArray()) routes.push_back(static_cast<ConnectorLine*>(e)->GetPoints());
    return routes;
  }
};

TEST(LineList, SeparatesTheLinesOfOneClusterAsAWalkOverTheListDoes) {
  for (const bool separating : {false, true}) {
    SCOPED_TRACE(separating);
    TwoClustersOfEndLegs whole(separating);
    const std::vector<PointArray> before = whole.Routes();
    EXPECT_EQ(whole.lines->AnySeparatesOverlaps(), separating);
    whole.lines->SeparateOverlappingLines();
    ASSERT_NE(whole.Routes(), before);

    // The cluster's lines in any order, one twice, and lines out of scope
    // among them.
    TwoClustersOfEndLegs scoped(separating);
    std::vector<ConnectorLine*> given(scoped.inScope.begin(), scoped.inScope.end());
    given.push_back(scoped.inScope.front());
    given.insert(given.begin(), scoped.outOfScope.begin(), scoped.outOfScope.end());
    scoped.lines->SeparateOverlappingLines(given, scoped.lines->AnySeparatesOverlaps());
    EXPECT_EQ(scoped.Routes(), whole.Routes());
  }
}

TEST(LineList, LeavesTheEndLegsOfShortRoutesAlone) {
  EndLegFixture f;
  f.leaving->SetRoute({{100, 150}, {200, 150}, {200, 300}});
  f.lines->SeparateEndLegs();
  EXPECT_EQ(f.leaving->GetPoints(), (PointArray{{100, 150}, {200, 150}, {200, 300}}));
  EXPECT_EQ(f.arriving->GetPoints()[2], Point(300, 150));
}

}  // namespace
