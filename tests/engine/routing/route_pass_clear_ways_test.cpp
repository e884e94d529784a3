// The last look at the routes: a route that runs through boxes it does not
// join takes a clear way past them. The lines of a head whose children
// stand in a column come one after the other and follow on from the way
// the line before took; each must come out as the way it takes when it is
// cleared on its own.

#include "engine/routing/route_pass.h"

#include "engine/routing/clear_way_finder.h"
#include "engine/routing/route_obstacle_memo.h"

#include "engine/model/geometry_print.h"
#include "engine/routing/route_pass_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vorrel;
using test::RoutePassFixture;

namespace {

constexpr int kChildren = 8;
constexpr int kRowPitch = 60;

// A head over a column of its children, each line drawn straight down from
// the head's centre to its child's, through the siblings above.
struct HeadOverColumn : RoutePassFixture {
  Box* head = AddBox(300, 40);
  std::vector<Box*> children;
  std::vector<ConnectorLine*> toChildren;

  HeadOverColumn() {
    for (int i = 1; i <= kChildren; ++i) {
      Box* child = AddBox(300, 40 + kRowPitch * i, head);
      children.push_back(child);
      toChildren.push_back(Connect(lines, head, child, Straight(child)));
    }
  }
  PointArray Straight(const Box* child) const { return {head->GetCenter(), child->GetCenter()}; }
  void Clear() {
    boxes.SaveBoxRects();
    pass.ClearBlockedRoutes();
  }
};

struct ColumnCase {
  const char* name;
  void (*arrange)(HeadOverColumn&);
};

const ColumnCase kColumns[] = {
    {"even column", [](HeadOverColumn&) {}},
    {"a wider child halfway", [](HeadOverColumn& f) { f.children[3]->SetHalfSize({70, 20}); }},
    {"a narrower child", [](HeadOverColumn& f) { f.children[2]->SetHalfSize({20, 20}); }},
    // The way the lines above took is shut from there on.
    {"a box beside the lower children", [](HeadOverColumn& f) { f.AddBox(230, 40 + kRowPitch * 6, nullptr, 20, 60); }},
};

TEST(RoutePassClearWays, EachLineOfAColumnTakesTheWayItTakesAlone) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.name);
    HeadOverColumn together;
    c.arrange(together);
    together.Clear();
    HeadOverColumn alone;
    c.arrange(alone);
    // Every other line already clear: the pass looks at this one only.
    for (std::size_t j = 0; j < alone.toChildren.size(); ++j) alone.toChildren[j]->SetRoute(together.toChildren[j]->GetPoints());
    for (std::size_t j = 1; j < alone.toChildren.size(); ++j) {
      SCOPED_TRACE(j);
      ConnectorLine* line = alone.toChildren[j];
      line->SetRoute(alone.Straight(alone.children[j]));
      alone.Clear();
      EXPECT_EQ(line->GetPoints(), together.toChildren[j]->GetPoints());
      EXPECT_NE(line->GetPoints(), alone.Straight(alone.children[j])) << "the straight line runs through a sibling";
    }
  }
}

// Pairs of boxes side by side, each joined by a straight line down, and a
// box that a relayout after a drag puts elsewhere each time. Every pass
// starts from the straight lines, as the routing before it makes them.
constexpr int kPairs = 6;
constexpr int kPairPitch = 150;

struct PairsAndAMovedBox : RoutePassFixture {
  std::vector<Box*> tops;
  std::vector<ConnectorLine*> downs;
  Box* moved = AddBox(100, 400, nullptr, 30, 15);

  PairsAndAMovedBox() {
    for (int i = 0; i < kPairs; ++i) {
      Box* top = AddBox(100 + kPairPitch * i, 40);
      Box* bottom = AddBox(100 + kPairPitch * i, 240, top);
      tops.push_back(top);
      downs.push_back(Connect(lines, top, bottom));
    }
  }
  // Pairs first to last (exclusive) moved by d.
  void Carry(int first, int last, Point d) {
    for (int i = first; i < last; ++i) {
      for (Box* box : {tops[static_cast<std::size_t>(i)], downs[static_cast<std::size_t>(i)]->GetEndBox()})
        MoveBox(box, box->GetCenter() + d);
    }
  }
  std::vector<PointArray> Cleared() {
    for (ConnectorLine* line : downs)
      line->SetRoute({line->GetStartBox()->GetCenter(), line->GetEndBox()->GetCenter()});
    boxes.SaveBoxRects();
    pass.ClearBlockedRoutes();
    std::vector<PointArray> routes;
    for (const ConnectorLine* line : downs) routes.push_back(line->GetPoints());
    return routes;
  }
};

TEST(RoutePassClearWays, AKeptCheckOfTheBoxesClearsTheRoutesAFreshOneClears) {
  // Onto a line and back off (as an undo puts it back), onto the next but
  // one, touching a line's side only, grown over two lines, and a second
  // box moved at once.
  const std::function<void(PairsAndAMovedBox&)> steps[] = {
      [](PairsAndAMovedBox& f) { f.MoveBox(f.moved, {100, 140}); },
      [](PairsAndAMovedBox& f) { f.MoveBox(f.moved, {100, 400}); },
      [](PairsAndAMovedBox& f) { f.MoveBox(f.moved, {400, 150}); },
      [](PairsAndAMovedBox& f) { f.MoveBox(f.moved, {580, 150}); },
      [](PairsAndAMovedBox& f) { f.moved->SetHalfSize({120, 15}); },
      [](PairsAndAMovedBox& f) {
        f.MoveBox(f.moved, {100, 400});
        f.MoveBox(f.tops[5], {860, 60});
      },
      // Pairs carried together by one offset (a dragged subtree), their
      // lines with them, then back; then carried onto the box that moved.
      [](PairsAndAMovedBox& f) { f.Carry(1, 4, {30, 20}); },
      [](PairsAndAMovedBox& f) { f.Carry(1, 4, {-30, -20}); },
      [](PairsAndAMovedBox& f) { f.Carry(0, 2, {0, 250}); },
  };
  PairsAndAMovedBox kept;
  PairsAndAMovedBox fresh;
  RouteObstacleMemo memo;
  kept.pass.SetObstacleMemo(&memo);
  ASSERT_EQ(kept.Cleared(), fresh.Cleared());
  bool anyBlocked = false;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i](kept);
    steps[i](fresh);
    const std::vector<PointArray> routes = fresh.Cleared();
    EXPECT_EQ(kept.Cleared(), routes);
    for (const ConnectorLine* line : fresh.downs) anyBlocked |= line->GetPoints().size() > 2;
    // The lines far from what moved were not looked at again.
    EXPECT_GT(memo.GetKnownClearCount(), 0u);
  }
  EXPECT_TRUE(anyBlocked) << "a step should block a line";
}

// A route that starts where two boxes meet leaves the box that comes first
// in the box list, however the search for boxes files them. The line runs
// from the small box on the left, across the tall one beside it and down
// through a bar to its end box. Left on the small box's side, the way would
// start inside the tall box and finds none, so the route stays as it is;
// left at the tall box's bottom, it goes round the bar.
TEST(RoutePassClearWays, ARouteStartingWhereTwoBoxesMeetLeavesTheFirstOfThem) {
  const PointArray drawn{{140, 100}, {180, 100}, {180, 400}};
  struct Case {
    bool tallFirst;
    PointArray cleared;
  };
  const Case cases[] = {
      {false, drawn},
      {true, {{140, 100}, {180, 100}, {180, 269}, {109, 269}, {109, 389}, {180, 389}, {180, 400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tallFirst ? "tall box first" : "small box first");
    RoutePassFixture f;
    Box* tall = c.tallFirst ? f.AddBox(180, 140, nullptr, 40, 60) : nullptr;
    Box* small = f.AddBox(100, 100);
    if (!tall) f.AddBox(180, 140, nullptr, 40, 60);
    Box* end = f.AddBox(180, 420);
    f.AddBox(180, 300, nullptr, 60, 20);
    ConnectorLine* line = f.Connect(f.lines, small, end, drawn);
    f.boxes.SaveBoxRects();
    f.pass.ClearBlockedRoutes();
    EXPECT_EQ(line->GetPoints(), c.cleared);
  }
}

// A slanted line (a fishbone rib) through a box between its end boxes gives
// way to runs along the axes, clear of that box, which keep the line's two
// ends: the way is found from where the route leaves its start box and,
// read from its other end, from where it leaves its end box. Slanted every
// way, as ribs leave a bone on both sides.
TEST(RoutePassClearWays, ASlantedRouteThroughABoxTakesAClearWayAlongTheAxes) {
  struct Case {
    const char* name;
    Point from;
    Point to;
  };
  const Case cases[] = {
      {"down and right", {100, 100}, {400, 300}},
      {"up and left", {400, 300}, {100, 100}},
      {"down and left", {400, 100}, {100, 300}},
      {"up and right", {100, 300}, {400, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutePassFixture f;
    Box* start = f.AddBox(c.from.x, c.from.y);
    Box* end = f.AddBox(c.to.x, c.to.y);
    const Box* between = f.AddBox((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2, nullptr, 40, 30);
    ConnectorLine* line = f.Connect(f.lines, start, end, {c.from, c.to});
    f.boxes.SaveBoxRects();
    f.pass.ClearBlockedRoutes();
    const PointArray& route = line->GetPoints();
    ASSERT_GE(route.size(), 3u) << testing::PrintToString(route);
    EXPECT_EQ(route.front(), c.from) << testing::PrintToString(route);
    EXPECT_EQ(route.back(), c.to) << testing::PrintToString(route);
    for (std::size_t i = 1; i < route.size(); ++i) {
      EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y) << testing::PrintToString(route);
      EXPECT_FALSE(PassesThroughInside(between->GetRect(), route[i - 1], route[i])) << testing::PrintToString(route);
    }
  }
}

}  // namespace
