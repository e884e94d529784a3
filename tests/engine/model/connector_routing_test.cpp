/*
 * Exercises how a connector finds its route and mends it when boxes move. The first tests cover
 * the building blocks: overlap checks, thinning and snapping of points, connection points and the
 * choice of sides. Next come the connectors that lead round boxes, then repairs, which change an
 * existing route as little as the moved box demands. The repair tests follow one pattern: connect
 * while the boxes stand in their old places, move a box, call the repair, compare the points. The
 * last tests join lines through hidden boxes across a whole list.
 */
#include "engine/model/connector_line.h"

#include "engine/model/geometry_print.h"
#include "engine/model/object_ref_list.h"
#include "engine/model/route_fixture.h"
#include "engine/model/route_geometry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorrel;
using test::RouteFixture;

namespace {

// The box covers 0 to 10 with both edges included, so x 10 still meets it and x 11 does not.
// Segments are passed as rectangles without width or height.
TEST(RectsOverlap, CountsTouchingEdgesAsCrossing) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    bool overlaps;
  } cases[] = {
      {"segment touching the right edge", 10, 5, 20, 5, true},
      {"segment one unit right of it", 11, 5, 20, 5, false},
      {"segment through the box", -5, 5, 15, 5, true},
      {"vertical segment touching the top", 5, -10, 5, 0, true},
      {"vertical segment above", 5, -10, 5, -1, false},
      {"segment below", -5, 11, 15, 11, false},
      {"segment left", -5, 0, -1, 10, false},
      {"rectangle touching at a corner", 10, 10, 20, 20, true},
      {"rectangle inside", 2, 2, 8, 8, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RectsOverlap(0, 0, 10, 10, c.x1, c.y1, c.x2, c.y2), c.overlaps) << c.what;
}

// Besides both ends, their neighbours are kept too, so the first and last segments survive even in
// a straight run: of five points in line the middle one goes, of four none. In the longer case
// 0,20 and 10,30 go, while 0,10 stays as the second point.
TEST(SimplifyRoute, DropsRepeatsAndStraightRunsButKeepsBothEnds) {
  struct Case {
    const char* what;
    PointArray in;
    PointArray out;
  } cases[] = {
      {"five collinear points lose the middle one", {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}},
       {{0, 0}, {0, 10}, {0, 30}, {0, 40}}},
      {"four collinear points stay", {{0, 0}, {0, 10}, {0, 20}, {0, 30}}, {{0, 0}, {0, 10}, {0, 20}, {0, 30}}},
      {"repeats go", {{0, 0}, {0, 0}, {0, 10}, {0, 10}, {10, 10}}, {{0, 0}, {0, 10}, {10, 10}}},
      {"straight runs in the middle go",
       {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {10, 30}, {20, 30}, {20, 40}},
       {{0, 0}, {0, 10}, {0, 30}, {20, 30}, {20, 40}}},
      {"corners stay", {{0, 0}, {0, 10}, {10, 10}, {10, 20}, {20, 20}}, {{0, 0}, {0, 10}, {10, 10}, {10, 20}, {20, 20}}},
  };
  for (Case& c : cases) {
    // Works in place, which is why the cases are not const.
    SimplifyRoute(c.in);
    EXPECT_EQ(c.in, c.out) << c.what;
  }
}

TEST(SnapRoutePoints, SnapsCoordinatesCloseToThePreviousPoint) {
  PointArray points{{3, 100}, {104, 98}, {110, 140}};
  // 98 lies 2 from the previous y and becomes 100, while x 110 lies 6 from 104 and stays. The
  // first point has none before it and is measured against 0, so its 3 becomes 0.
  SnapRoutePoints(points);
  EXPECT_EQ(points, (PointArray{{0, 100}, {104, 100}, {110, 140}}));
}

// Boxes 80 wide and 40 high; spacing 23, so half a spacing is 11.
struct ConnectionFixture : RouteFixture {
  // The last two numbers act as half width and half height: the outer point at the right is 100 +
  // 48 + 11 = 159, and the one above the end box 300 - 24 - 11 = 265.
  Box* start = AddBox(100, 100, nullptr, 48, 24);
  Box* end = AddBox(100, 300, nullptr, 48, 24);
  ConnectorLine* line = Connect(lines, start, end);
};

TEST(ConnectorLine, ConnectionPointsLieOnTheCentreLinesWithOuterPointsBesideTheBox) {
  ConnectionFixture f;
  ConnectorLine* line = f.line;
  struct Case {
    const char* what;
    int side;
    int end;
    int position;
    Point attach;
    Point outer;
  } cases[] = {
      {"top of the end box", 1, ConnectorLine::kEndEnd, 50, {100, 300}, {100, 265}},
      {"top of the start box, one further out", 1, ConnectorLine::kStartEnd, 50, {100, 100}, {100, 64}},
      {"right", 4, ConnectorLine::kEndEnd, 50, {100, 300}, {159, 300}},
      {"bottom of the start box", 7, ConnectorLine::kStartEnd, 50, {100, 100}, {100, 136}},
      {"left", 10, ConnectorLine::kEndEnd, 50, {100, 300}, {41, 300}},
      {"top at 75 percent", 0, ConnectorLine::kEndEnd, 75, {124, 300}, {124, 265}},
      {"bottom at 25 percent", 8, ConnectorLine::kEndEnd, 25, {76, 300}, {76, 335}},
      {"right at 75 percent", 5, ConnectorLine::kEndEnd, 75, {100, 312}, {159, 312}},
  };
  for (const Case& c : cases) {
    // A line leaves its start box at the outgoing position and enters its end box at the incoming
    // one.
    const auto field =
        c.end == ConnectorLine::kStartEnd ? LineAttributes::Field::OutgoingPosition : LineAttributes::Field::IncomingPosition;
    line->GetAttributes().Set(field, c.position);
    Point outer;
    // The attachment point lies on a centre line inside the box, not on its edge. A position moves
    // it along the side: 75 percent is a quarter of the full width of 96 past the middle, so x
    // 124. Beside the start box the outer point is one unit further out, 136 instead of 135.
    EXPECT_EQ(line->GetConnectionPoint(c.side, c.end, &outer), c.attach) << c.what;
    EXPECT_EQ(outer, c.outer) << c.what;
    // The cases share one line, so the position goes back to the middle.
    line->GetAttributes().Set(field, 50);
  }
}

// A side left on auto is filled from where the end box lies, and a side already chosen stays,
// except that a hidden box overrides even that: it is entered at its top and left at its bottom.
// DefaultStartSide goes by the position alone, so it answers right even where the line is fixed to
// side 3. Straight above no rule applies and both sides remain auto.
TEST(ConnectorLine, DefaultSidesFollowWhereTheEndBoxLies) {
  ConnectionFixture f;
  ConnectorLine* line = f.line;
  struct Case {
    const char* what;
    Point endAt;
    int in = kSideAuto;
    int out = kSideAuto;
    bool endHidden = false;
    bool startHidden = false;
    int startSide;
    int wantIn;
    int wantOut;
  } cases[] = {
      {"below and left", {20, 300}, kSideAuto, kSideAuto, false, false, kSideLeft, kSideTop, kSideLeft},
      {"below and right", {200, 300}, kSideAuto, kSideAuto, false, false, kSideRight, kSideTop, kSideRight},
      {"straight below", {100, 300}, kSideAuto, kSideAuto, false, false, kSideBottom, kSideTop, kSideBottom},
      {"same row, left", {0, 100}, kSideAuto, kSideAuto, false, false, kSideLeft, kSideRight, kSideLeft},
      {"same row, right", {300, 100}, kSideAuto, kSideAuto, false, false, kSideRight, kSideLeft, kSideRight},
      {"straight above: no rule", {100, 0}, kSideAuto, kSideAuto, false, false, kSideAuto, kSideAuto, kSideAuto},
      {"fixed sides stay", {200, 300}, 9, 3, false, false, kSideRight, 9, 3},
      {"a hidden end box is met at its top", {300, 100}, 9, 3, true, false, kSideRight, kSideTop, 3},
      {"a hidden start box is left at its bottom", {300, 100}, 9, 3, false, true, kSideRight, 9, kSideBottom},
  };
  for (const Case& c : cases) {
    f.end->SetCenter(c.endAt);
    // Written for each case, also when false, because the boxes are shared and would stay hidden
    // otherwise.
    f.end->GetFormat().Set(BoxFormat::Field::Hidden, c.endHidden);
    f.start->GetFormat().Set(BoxFormat::Field::Hidden, c.startHidden);
    line->SetIncomingSide(c.in);
    line->SetOutgoingSide(c.out);
    EXPECT_EQ(line->DefaultStartSide(), c.startSide) << c.what;
    line->SetDefaultSides();
    EXPECT_EQ(line->GetIncomingSide(), c.wantIn) << c.what;
    EXPECT_EQ(line->GetOutgoingSide(), c.wantOut) << c.what;
  }
}

// The boxes here are 80 by 40, so a path passing beside one keeps 52 from its centre, 40 + 12:
// round a box at x 200 it runs at 252, and before an end box at x 300 it turns at 248. An obstacle
// at 900,900 is out of reach and stands for none.
TEST(ConnectorLine, ConnectorsStepAroundTheBoxesBetweenTheirPoints) {
  struct Case {
    const char* what;
    Point startAt;
    Point endAt;
    Point obstacleAt;
    // Picks the connector and its two points for the case; the route it appends to starts empty.
    std::function<void(const ConnectorLine&, PointArray&)> connect;
    PointArray want;
  } cases[] = {
      {"around the start box towards a channel above", {100, 100}, {300, 300}, {900, 900},
       [](const ConnectorLine& l, PointArray& r) { l.DetourAroundStartBox(r, {100, 132}, {180, 60}); },
       {{152, 132}, {152, 60}, {180, 60}}},
      {"under the start box from its side towards a channel below", {100, 100}, {300, 300}, {900, 900},
       [](const ConnectorLine& l, PointArray& r) { l.DetourAroundStartBox(r, {152, 100}, {100, 160}); },
       {{152, 160}, {100, 160}, {100, 160}}},
      {"horizontally around the end box's near side", {100, 100}, {300, 100}, {900, 900},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectHorizontally(r, {152, 100}, {300, 69}); },
       {{152, 100}, {248, 100}, {248, 69}, {300, 69}, {300, 69}}},
      {"sideways from a decision to a box below", {100, 100}, {250, 220}, {900, 900},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectSideways(r, {152, 100}, {250, 189}); },
       {{152, 100}, {250, 100}, {250, 189}}},
      {"vertically past a box in the way", {100, 100}, {220, 350}, {200, 200},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectVertically(r, {300, 132}, {200, 300}); },
       {{300, 132}, {252, 132}, {252, 300}, {200, 300}}},
      {"vertically, falling back to the target x beyond the limit", {100, 100}, {200, 350}, {200, 200},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectVertically(r, {100, 132}, {200, 300}); },
       {{100, 132}, {200, 132}, {200, 300}}},
      {"around a row of boxes on the far side", {100, 60}, {300, 240}, {200, 150},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectAroundRow(r, {200, 100}, {300, 200}); },
       {{200, 100}, {252, 100}, {252, 200}, {300, 200}}},
      {"sideways first when no row is in the way", {100, 60}, {300, 240}, {900, 900},
       [](const ConnectorLine& l, PointArray& r) { l.ConnectAroundRow(r, {200, 100}, {300, 200}); },
       {{200, 100}, {300, 100}, {300, 200}}},
  };
  for (const Case& c : cases) {
    RouteFixture f;
    Box* s = f.AddBox(c.startAt.x, c.startAt.y);
    Box* e = f.AddBox(c.endAt.x, c.endAt.y);
    f.AddBox(c.obstacleAt.x, c.obstacleAt.y);
    ConnectorLine* line = f.Connect(f.lines, s, e);
    // Called once all three boxes stand, so that the obstacle is among the saved rectangles.
    f.boxes.SaveBoxRects();
    PointArray route;
    c.connect(*line, route);
    // The raw output is compared. A connector may add the same point twice, such as 100,160 in the
    // second case, or leave out the point it starts from, as both detours do.
    EXPECT_EQ(route, c.want) << c.what;
  }
}

}  // namespace

namespace {

// The start box stands at (100, 100), the end box where the case puts it;
// the line has the case's route and end points where the boxes stood.
struct RepairCase {
  const char* what;
  Point endAt;
  PointArray route;
  std::function<void(RouteFixture&, Box* start, Box* end, ConnectorLine*)> act;
  PointArray want;
};

// The line is connected while the boxes stand in their first places, so its end points record
// those. After that the case moves a box and calls the repair; the other way round there would be
// no movement to find.
void RunRepairs(const std::vector<RepairCase>& cases) {
  for (const RepairCase& c : cases) {
    RouteFixture f;
    Box* start = f.AddBox(100, 100);
    Box* end = f.AddBox(c.endAt.x, c.endAt.y);
    ConnectorLine* line = f.Connect(f.lines, start, end, c.route);
    c.act(f, start, end, line);
    EXPECT_EQ(line->GetPoints(), c.want) << c.what;
    // A repair also has to bring the end point along, or the line would still look moved at the
    // next update.
    EXPECT_EQ(line->GetEndPoint(1), end->GetCenter()) << c.what;
  }
}

// The start leaves 32 below its centre, 20 + 12, and the end is entered 31 above its centre, 20 +
// 11. The expected routes below use the same distances.
const PointArray kDrop{{100, 100}, {100, 132}, {100, 169}, {100, 200}};

TEST(ConnectorLine, EndRepairsLeadTheKeptStartOfARouteToWhereTheEndBoxMoved) {
  RunRepairs({
      {"a drop whose end box moved aside gets a jog", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {200, 200});
         // Keeps the first two points and turns at once, at y 132, over to the new column x 200.
         l->RerouteEnd();
       },
       {{100, 100}, {100, 132}, {200, 132}, {200, 169}, {200, 200}}},
      {"a drop whose end box moved down grows", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {100, 260});
         // Only the entry changes: 260 - 31 gives 229.
         l->RerouteDrop();
       },
       {{100, 100}, {100, 132}, {100, 229}, {100, 260}}},
      {"a drop to an end box down and aside turns above it", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {120, 300});
         // Unlike the end repair above, the drop goes on down and turns just above the end box, at
         // 300 - 31 = 269.
         l->RerouteDrop();
       },
       {{100, 100}, {100, 132}, {100, 269}, {120, 269}, {120, 300}}},
      {"a decision's vertical exit repairs as a drop", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {100, 260});
         // This route leaves downwards, so the result is the same as for a plain drop.
         l->RerouteFromDecision();
       },
       {{100, 100}, {100, 132}, {100, 229}, {100, 260}}},
      {"a decision's side exit keeps its side", {250, 160},
       {{100, 100}, {152, 100}, {250, 100}, {250, 129}, {250, 160}},
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {250, 220});
         // The exit to the right and the column at x 250 stay; the last turn moves from 129 to 220
         // - 31 = 189.
         l->RerouteFromDecision();
       },
       {{100, 100}, {152, 100}, {250, 100}, {250, 189}, {250, 220}}},
      {"a flow into a box further down keeps its drop and moves its jog", {200, 300},
       {{100, 100}, {100, 132}, {100, 250}, {200, 250}, {200, 269}, {200, 300}},
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {260, 300});
         // The jog at y 250 is not kept: it moves to 269, right above the box, and leads to the
         // new column x 260.
         l->RerouteFlowEnd();
       },
       {{100, 100}, {100, 132}, {100, 269}, {260, 269}, {260, 300}}},
      {"an update runs the end repair only for the box that moved", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         RouteFixture::MoveBox(e, {200, 200});
         // With the start box in place this ends in the same route as calling the end repair
         // directly.
         l->UpdateRoute();
       },
       {{100, 100}, {100, 132}, {200, 132}, {200, 169}, {200, 200}}},
  });
}

// A layout route that leaves its start box into the channel at (100, 132)
// and runs along it to the end box two levels down.
const PointArray kChannelRoute{{100, 100}, {100, 132}, {100, 132}, {300, 132}, {300, 269}, {300, 269}, {300, 300}};

// Puts the line in the state a layout leaves. Start and end of the channel both lie at 100,132, a
// point the route contains, so a repair can find the part to keep. It has to run before the repair
// is called.
void MakeChannelRoute(ConnectorLine* line) {
  line->SetFlag(ConnectorLine::kRoutedByLayout, true);
  line->SetChannelStart(100, 132);
  line->SetChannelEnd(100, 132);
}

TEST(ConnectorLine, LayoutRoutesKeepTheirChannelPartThroughRepairs) {
  RunRepairs({
      {"the start moves: a step joins it to the channel", {300, 300}, kChannelRoute,
       [](RouteFixture&, Box* s, Box*, ConnectorLine* l) {
         MakeChannelRoute(l);
         RouteFixture::MoveBox(s, {80, 100});
         // From 100,132 on the old points stay as they are. New ones lead from 80,100 down to y
         // 132, level with the channel, and join it there.
         l->Route();
         EXPECT_EQ(l->GetEndPoint(0), Point(80, 100));
       },
       {{80, 100}, {80, 132}, {80, 132}, {100, 132}, {300, 132}, {300, 269}, {300, 269}, {300, 300}}},
      {"the end moves: the channel is followed to its new column", {300, 300}, kChannelRoute,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         MakeChannelRoute(l);
         RouteFixture::MoveBox(e, {340, 300});
         // The run along y 132 is kept but goes on to x 340 before it turns down to the box, whose
         // entry stays at 269.
         l->RerouteEnd();
       },
       {{100, 100}, {100, 132}, {100, 132}, {340, 132}, {340, 269}, {340, 300}}},
  });
}

// The mark tells which boxes have moved, the first argument where the break lies. With both ends
// marked the line shifts as a whole; with one marked, the points on its side beyond the break
// follow. Without a mark nothing changes, even for points beyond the break, as the last case
// shows.
TEST(ConnectorLine, StretchesFollowTheBoxesThatTheMakeRoomStepMoved) {
  RunRepairs({
      {"both boxes moved: the whole line moves", {100, 200}, kDrop,
       [](RouteFixture&, Box* s, Box* e, ConnectorLine* l) {
         for (Box* b : {s, e}) {
           b->SetMark(1);
           // The box is moved directly and not through the line, which learns of it from the mark
           // and the distances passed below.
           b->SetCenter(b->GetCenter() + Point(0, 50));
         }
         l->StretchVertically(90, 0, 50);
         EXPECT_EQ(l->GetEndPoint(0), Point(100, 150));
       },
       {{100, 150}, {100, 182}, {100, 219}, {100, 250}}},
      {"the end box moved down: the points beyond the break follow", {100, 200}, kDrop,
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         e->SetMark(1);
         e->SetCenter({100, 250});
         // The break at 150 lies between 132 and 169, so the last two points go down by 50 and the
         // segment between grows.
         l->StretchVertically(150, 0, 50);
       },
       {{100, 100}, {100, 132}, {100, 219}, {100, 250}}},
      {"the end box moved right: its column follows", {300, 200},
       {{100, 100}, {100, 132}, {300, 132}, {300, 169}, {300, 200}},
       [](RouteFixture&, Box*, Box* e, ConnectorLine* l) {
         e->SetMark(1);
         e->SetCenter({350, 200});
         // Three points lie beyond x 250 and go right by 50; the segment at y 132 gets longer to
         // reach them.
         l->StretchHorizontally(250, 50, 0);
       },
       {{100, 100}, {100, 132}, {350, 132}, {350, 169}, {350, 200}}},
      {"a box that did not move keeps its end", {300, 200},
       {{100, 100}, {100, 132}, {300, 132}, {300, 169}, {300, 200}},
       [](RouteFixture&, Box*, Box*, ConnectorLine* l) { l->StretchHorizontally(250, 50, 0); },
       {{100, 100}, {100, 132}, {300, 132}, {300, 169}, {300, 200}}},
  });
}

// Stands apart from the table above because that places the start box at 100,100, and here it has
// to lie beyond the break.
TEST(ConnectorLine, StretchingFromAMovedStartBoxMovesItsColumnOnly) {
  RouteFixture f;
  Box* start = f.AddBox(300, 100);
  Box* end = f.AddBox(100, 200);
  ConnectorLine* line = f.Connect(f.lines, start, end, {{300, 100}, {300, 132}, {100, 132}, {100, 169}, {100, 200}});
  start->SetMark(1);
  start->SetCenter({350, 100});
  line->StretchHorizontally(250, 50, 0);
  // Both points at x 300 move by 50 while the column at x 100 stays, so the segment along y 132
  // stretches between them.
  EXPECT_EQ(line->GetPoints(), (PointArray{{350, 100}, {350, 132}, {100, 132}, {100, 169}, {100, 200}}));
  EXPECT_EQ(line->GetEndPoint(0), Point(350, 100));
}

TEST(ConnectorLine, RoutesAndEndPointsGoInAndOutAsPointLists) {
  RouteFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.AddBox(100, 100), f.AddBox(100, 200), kDrop);
  ObjectRefList list;
  // The second argument chooses what goes into the list: 0 the route, 1 the two end points.
  // Reading it back needs the same number.
  line->GetRouteAsList(list, 0);
  ConnectorLine copy;
  copy.SetRoute(list, 0);
  EXPECT_EQ(copy.GetPoints(), kDrop);
  line->GetRouteAsList(list, 1);
  copy.SetRoute(list, 1);
  EXPECT_EQ(copy.GetEndPoint(0), Point(100, 100));
  EXPECT_EQ(copy.GetEndPoint(1), Point(100, 200));
  EXPECT_EQ(copy.GetPoints(), kDrop) << "the end points leave the route alone";
}

// A chain of three boxes with the middle one hidden, a line into it and one out of it. The lines
// are connected before the box is hidden, so both start with a full route.
struct HiddenBoxFixture : RouteFixture {
  Box* top = AddBox(100, 100);
  Box* hidden = AddBox(100, 200, top);
  Box* below = AddBox(100, 300, hidden);
  ConnectorLine* in = Connect(lines, top, hidden, kDrop);
  ConnectorLine* out = Connect(lines, hidden, below, {{100, 200}, {100, 232}, {100, 269}, {100, 300}});
  HiddenBoxFixture() { hidden->GetFormat().Set(BoxFormat::Field::Hidden, 1); }
};

TEST(LineList, JoinsALineThroughAHiddenBoxIntoTheLineLeavingIt) {
  HiddenBoxFixture f;
  f.lines->JoinThroughHiddenBoxes();
  // The incoming line gives its first two points and the leaving line its last two; the stretch
  // from 169 to 232 round the hidden box is gone. The incoming line now ends at the lower box, and
  // the other is emptied and hidden so that the path is not drawn twice.
  EXPECT_EQ(f.in->GetPoints(), (PointArray{{100, 100}, {100, 132}, {100, 269}, {100, 300}}));
  EXPECT_EQ(f.in->GetEndPoint(1), Point(100, 300));
  EXPECT_TRUE(f.in->IsVisible());
  EXPECT_TRUE(f.out->GetPoints().empty());
  EXPECT_FALSE(f.out->IsVisible());
}

TEST(LineList, HidesTheJoinedLineWhenANewGotoLineLeavesTheHiddenBox) {
  HiddenBoxFixture f;
  // Both the separate goto list and the new mark belong to the case under test, and the mark has
  // to be set before the lines are joined.
  f.Connect(f.gotoLines, f.hidden, f.top)->MarkNew();
  f.lines->JoinThroughHiddenBoxes();
  EXPECT_FALSE(f.in->IsShown());
}

TEST(LineList, HidesALineIntoAHiddenBoxThatNoLineLeaves) {
  HiddenBoxFixture f;
  // Takes away the line that leaves the hidden box, so the incoming one has nothing to be joined
  // to and would end at a box nobody sees.
  f.lines->DeleteLinesOfBox(f.below);
  f.lines->JoinThroughHiddenBoxes();
  EXPECT_FALSE(f.in->IsVisible());
}

}  // namespace
