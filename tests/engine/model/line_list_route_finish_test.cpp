#include "engine/model/line_list.h"

#include "engine/model/geometry_print.h"
#include "engine/model/model_properties.h"
#include "engine/model/route_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorrel;
using test::RouteFixture;

namespace {

// Three boxes above a fourth, each line running along the channel above
// the fourth and dropping into its top at its centre.
struct ThreeIntoOneSide : RouteFixture {
  Box* target = AddBox(200, 200);
  ConnectorLine* left = Connect(lines, AddBox(100, 100), target, {{100, 120}, {100, 150}, {200, 150}, {200, 200}});
  ConnectorLine* right = Connect(gotoLines, AddBox(300, 100), target, {{300, 120}, {300, 150}, {200, 150}, {200, 200}});
  ConnectorLine* middle = Connect(lines, AddBox(190, 60), target, {{190, 80}, {190, 150}, {200, 150}, {200, 200}});
};

TEST(LineList, SpreadsLinesIntoOneBoxSideByTheLayersOffsetsInTheOrderOfTheirStarts) {
  struct Case {
    int offset1;
    int offset2;
    int step;
  };
  for (const Case c :
       {Case{ModelProperties::kDefaultLineOffset1, ModelProperties::kDefaultLineOffset2, 5}, Case{4, 6, 10}}) {
    SCOPED_TRACE(c.step);
    ThreeIntoOneSide f;
    f.model.GetProperties().lineOffset1 = c.offset1;
    f.model.GetProperties().lineOffset2 = c.offset2;
    // Called on either list, the lines of both lists are spread.
    f.gotoLines->SpreadGotoLines();
    const int x = 200 - c.step;
    EXPECT_EQ(f.left->GetPoints(), (PointArray{{100, 120}, {100, 150}, {x, 150}, {x, 200}}));
    EXPECT_EQ(f.middle->GetPoints(), (PointArray{{190, 80}, {190, 150}, {200, 150}, {200, 200}}));
    const int y = 200 + c.step;
    EXPECT_EQ(f.right->GetPoints(), (PointArray{{300, 120}, {300, 150}, {y, 150}, {y, 200}}));
  }
}

TEST(LineList, LeavesALineAloneOnItsSideAndLinesOutOfScope) {
  RouteFixture f;
  Box* target = f.AddBox(200, 200);
  const PointArray fromAbove{{200, 120}, {200, 150}, {200, 200}};
  ConnectorLine* alone = f.Connect(f.lines, f.AddBox(200, 100), target, fromAbove);
  // Into the same box, but from the left side.
  const PointArray fromLeft{{60, 200}, {150, 200}, {200, 200}};
  ConnectorLine* beside = f.Connect(f.lines, f.AddBox(40, 200), target, fromLeft);
  f.lines->SpreadGotoLines();
  EXPECT_EQ(alone->GetPoints(), fromAbove);
  EXPECT_EQ(beside->GetPoints(), fromLeft);

  Box* outside = f.AddBox(300, 100);
  outside->SetState(Box::kInScope, false);
  const PointArray alsoFromAbove{{300, 120}, {300, 150}, {200, 150}, {200, 200}};
  ConnectorLine* other = f.Connect(f.lines, outside, target, alsoFromAbove);
  f.lines->SpreadGotoLines();
  EXPECT_EQ(alone->GetPoints(), fromAbove);
  EXPECT_EQ(other->GetPoints(), alsoFromAbove);
}

TEST(LineList, SpreadsTheLinesThatTakePartAsIfTheLinesLeftOutAheadOfThemWereNotThere) {
  // Lines that do not take part come first in both lists, all in at the
  // place the others share: a hidden line, one whose start and one whose
  // end box is out of scope. They keep their routes, and the three that
  // take part spread as they do alone.
  RouteFixture f;
  Box* target = f.AddBox(200, 200);
  const PointArray fromAboveLeft{{150, 120}, {150, 150}, {200, 150}, {200, 200}};
  ConnectorLine* hidden = f.Connect(f.lines, f.AddBox(150, 100), target, fromAboveLeft);
  hidden->SetVisible(false);
  Box* outside = f.AddBox(250, 100);
  outside->SetState(Box::kInScope, false);
  const PointArray fromAboveRight{{250, 120}, {250, 150}, {200, 150}, {200, 200}};
  ConnectorLine* startOutside = f.Connect(f.gotoLines, outside, target, fromAboveRight);
  Box* farTarget = f.AddBox(200, 400);
  farTarget->SetState(Box::kInScope, false);
  const PointArray fromFarAbove{{120, 80}, {120, 150}, {200, 150}, {200, 200}};
  ConnectorLine* endOutside = f.Connect(f.gotoLines, f.AddBox(120, 60), farTarget, fromFarAbove);

  ThreeIntoOneSide alone;
  const PointArray routes[3] = {alone.left->GetPoints(), alone.right->GetPoints(), alone.middle->GetPoints()};
  alone.gotoLines->SpreadGotoLines();
  ConnectorLine* left = f.Connect(f.lines, f.AddBox(100, 100), target, routes[0]);
  ConnectorLine* right = f.Connect(f.gotoLines, f.AddBox(300, 100), target, routes[1]);
  ConnectorLine* middle = f.Connect(f.lines, f.AddBox(190, 60), target, routes[2]);
  f.gotoLines->SpreadGotoLines();
  EXPECT_EQ(left->GetPoints(), alone.left->GetPoints());
  EXPECT_EQ(right->GetPoints(), alone.right->GetPoints());
  EXPECT_EQ(middle->GetPoints(), alone.middle->GetPoints());
  EXPECT_EQ(hidden->GetPoints(), fromAboveLeft);
  EXPECT_EQ(startOutside->GetPoints(), fromAboveRight);
  EXPECT_EQ(endOutside->GetPoints(), fromFarAbove);
}

TEST(LineList, SpreadsTheLinesOfEachDirectionApartWhereLinesComeInFromTwoSides) {
  RouteFixture f;
  Box* target = f.AddBox(200, 200);
  // Two lines come down into the box's centre and two in from the left:
  // each pair is spread across its own direction, in the order of its
  // starts, whatever order the lists hold them in.
  ConnectorLine* aboveRight =
      f.Connect(f.lines, f.AddBox(300, 100), target, {{300, 120}, {300, 150}, {200, 150}, {200, 200}});
  ConnectorLine* leftLow =
      f.Connect(f.lines, f.AddBox(40, 300), target, {{60, 300}, {150, 300}, {150, 200}, {200, 200}});
  ConnectorLine* aboveLeft =
      f.Connect(f.lines, f.AddBox(100, 100), target, {{100, 120}, {100, 150}, {200, 150}, {200, 200}});
  ConnectorLine* leftHigh =
      f.Connect(f.lines, f.AddBox(40, 100), target, {{60, 100}, {150, 100}, {150, 200}, {200, 200}});
  f.lines->SpreadGotoLines();
  EXPECT_EQ(aboveLeft->GetPoints(), (PointArray{{100, 120}, {100, 150}, {198, 150}, {198, 200}}));
  EXPECT_EQ(aboveRight->GetPoints(), (PointArray{{300, 120}, {300, 150}, {203, 150}, {203, 200}}));
  EXPECT_EQ(leftHigh->GetPoints(), (PointArray{{60, 100}, {150, 100}, {150, 198}, {200, 198}}));
  EXPECT_EQ(leftLow->GetPoints(), (PointArray{{60, 300}, {150, 300}, {150, 203}, {200, 203}}));
}

TEST(LineList, SpreadsEachPairOfLinesAmongHundredsOfPlacesOnBothSidesOfTheOrigin) {
  RouteFixture f;
  // Many places, listed from the right and from below, on both sides of the
  // origin: at each, a pair of lines comes down (the one starting right
  // listed first) and one more line comes in from the left at a place of
  // its own.
  struct Place {
    Point at;
    ConnectorLine* fromLeft;
    ConnectorLine* fromRight;
    ConnectorLine* alone;
    PointArray aloneRoute;
  };
  std::vector<Place> places;
  for (int k = 149; k >= 0; --k) {
    const int x = 700 * (k - 75) + 200;
    const int y = 200 + 400 * (k % 7);
    Box* target = f.AddBox(x, y);
    Place p{{x, y}, nullptr, nullptr, nullptr, {}};
    p.fromRight = f.Connect(f.lines, f.AddBox(x + 100, y - 100), target,
                            {{x + 100, y - 80}, {x + 100, y - 50}, {x, y - 50}, {x, y}});
    p.fromLeft = f.Connect(f.gotoLines, f.AddBox(x - 100, y - 100), target,
                           {{x - 100, y - 80}, {x - 100, y - 50}, {x, y - 50}, {x, y}});
    p.aloneRoute = {{x - 160, y + 10}, {x - 60, y + 10}, {x - 60, y + 5}, {x - 1, y + 5}};
    p.alone = f.Connect(f.lines, f.AddBox(x - 160, y + 10), target, p.aloneRoute);
    places.push_back(p);
  }
  f.lines->SpreadGotoLines();
  for (const Place& p : places) {
    const auto [x, y] = p.at;
    SCOPED_TRACE(x);
    EXPECT_EQ(p.fromLeft->GetPoints(), (PointArray{{x - 100, y - 80}, {x - 100, y - 50}, {x - 2, y - 50}, {x - 2, y}}));
    EXPECT_EQ(p.fromRight->GetPoints(), (PointArray{{x + 100, y - 80}, {x + 100, y - 50}, {x + 3, y - 50}, {x + 3, y}}));
    EXPECT_EQ(p.alone->GetPoints(), p.aloneRoute);
  }
}

// Two clusters, the second out of scope, whose lines alternate in both
// lists: into each cluster's target come two connector lines that start at
// one x, so that only their order in the list says which goes left, and a
// GOTO line from the right.
struct TwoClustersIntoOneSide : RouteFixture {
  std::vector<ConnectorLine*> scopeConnectors;
  std::vector<ConnectorLine*> scopeGotos;
  std::vector<ConnectorLine*> others;

  TwoClustersIntoOneSide() {
    Box* targets[2] = {AddBox(200, 200), AddBox(1200, 200)};
    for (int k = 0; k < 3; ++k) {
      for (int cluster = 0; cluster < 2; ++cluster) {
        const int dx = 1000 * cluster;
        Box* target = targets[cluster];
        ConnectorLine* line = nullptr;
        if (k < 2) {
          const int y = k == 0 ? 60 : 100;
          line = Connect(lines, AddBox(100 + dx, y), target,
                         {{100 + dx, y + 20}, {100 + dx, 150}, {200 + dx, 150}, {200 + dx, 200}});
        } else {
          line = Connect(gotoLines, AddBox(300 + dx, 100), target,
                         {{300 + dx, 120}, {300 + dx, 150}, {200 + dx, 150}, {200 + dx, 200}});
        }
        if (cluster == 1) {
          line->GetStartBox()->SetState(Box::kInScope, false);
          others.push_back(line);
        } else {
          (k < 2 ? scopeConnectors : scopeGotos).push_back(line);
        }
      }
    }
    targets[1]->SetState(Box::kInScope, false);
  }

  std::vector<PointArray> Routes() const {
    std::vector<PointArray> routes;
    for (LineList* list : {lines, gotoLines})
      for (ListElement* e : list->GetIndexArray()) routes.push_back(static_cast<ConnectorLine*>(e)->GetPoints());
    return routes;
  }
};

TEST(LineList, SpreadsTheLinesOfOneClusterAsAWalkOverBothListsDoes) {
  TwoClustersIntoOneSide whole;
  const std::vector<PointArray> before = whole.Routes();
  whole.gotoLines->SpreadGotoLines();
  ASSERT_NE(whole.Routes(), before);

  // The cluster's lines in any order, some twice, lines of the other
  // cluster among them: the same routes.
  TwoClustersIntoOneSide scoped;
  std::vector<ConnectorLine*> connectors(scoped.scopeConnectors.rbegin(), scoped.scopeConnectors.rend());
  connectors.push_back(scoped.scopeConnectors.front());
  connectors.insert(connectors.end(), scoped.others.begin(), scoped.others.end());
  std::vector<ConnectorLine*> gotos = scoped.scopeGotos;
  gotos.push_back(scoped.others.back());
  scoped.gotoLines->SpreadGotoLines(gotos, connectors);
  EXPECT_EQ(scoped.Routes(), whole.Routes());
}

TEST(LineList, SpreadsStraightLinesWithAJogAndKeepsTheSpreadOnTheSide) {
  RouteFixture f;
  // A narrow box: the side is shorter than the offsets would spread.
  Box* target = f.AddBox(200, 200, nullptr, 3, 20);
  ConnectorLine* straight = f.Connect(f.lines, f.AddBox(200, 100), target, {{200, 120}, {200, 200}});
  ConnectorLine* bent =
      f.Connect(f.lines, f.AddBox(260, 100), target, {{260, 120}, {260, 150}, {200, 150}, {200, 200}});
  f.lines->SpreadGotoLines();
  EXPECT_EQ(straight->GetPoints(), (PointArray{{200, 120}, {200, 160}, {198, 160}, {198, 200}}));
  EXPECT_EQ(bent->GetPoints(), (PointArray{{260, 120}, {260, 150}, {202, 150}, {202, 200}}));
}

TEST(LineList, KeepsOnlyTheCornersOfEveryRouteOfTheList) {
  RouteFixture f;
  Box* a = f.AddBox(0, 0);
  Box* b = f.AddBox(60, 40);
  ConnectorLine* line =
      f.Connect(f.lines, a, b, {{0, 0}, {0, 10}, {0, 10}, {0, 20}, {50, 20}, {80, 20}, {60, 20}, {60, 40}});
  // A fishbone rib keeps its slant.
  const PointArray rib{{0, 0}, {100, -36}, {100, 50}};
  ConnectorLine* slanted = f.Connect(f.lines, a, f.AddBox(100, 50), rib);
  // A spur back onto the start folds to the two ends.
  ConnectorLine* folded = f.Connect(f.lines, b, a, {{60, 40}, {60, 80}, {60, 40}});
  f.lines->ClearExtraPoints();
  EXPECT_EQ(line->GetPoints(), (PointArray{{0, 0}, {0, 20}, {60, 20}, {60, 40}}));
  EXPECT_EQ(slanted->GetPoints(), rib);
  EXPECT_EQ(folded->GetPoints(), (PointArray{{60, 40}, {60, 40}}));
}

}  // namespace
