/*
 * Holds two services of the line list against plain reference answers: the jump points where lines
 * cross against a test of line pairs, and the look-up of a line by its two boxes against a walk of
 * the list. The look-ups are mixed with added, redirected and deleted lines, because an answer
 * must follow the list's present state and not that of an earlier look-up.
 */
#include "model/line_list.h"

#include "model/connector_geometry.h"
#include "lines/geometry_print.h"
#include "lines/route_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vorrel;
using test::RouteFixture;

namespace {

// Random orthogonal routes on a coarse grid, so that segments share
// coordinates, touch at their ends and lie on top of each other often.
PointArray RandomRoute(std::mt19937& random) {
  std::uniform_int_distribution<int> coordinate(0, 12);
  std::uniform_int_distribution<int> length(1, 7);
  PointArray route{{coordinate(random) * 10, coordinate(random) * 10}};
  const int n = length(random);
  for (int i = 0; i < n; ++i) {
    // Even steps change x and odd ones y, so a route starts horizontally. From (30, 40), drawing 9
    // and then 1 gives (90, 40) and (90, 10). Drawing the old coordinate again makes a segment of
    // no length.
    Point p = route.back();
    if (i % 2 == 0) {
      p.x = coordinate(random) * 10;
    } else {
      p.y = coordinate(random) * 10;
    }
    route.push_back(p);
  }
  return route;
}

// The crossings as every pair of lines finds them, one pair at a time.
std::vector<PointArray> PairwiseJumps(const std::vector<ConnectorLine*>& own, const std::vector<ConnectorLine*>& others) {
  // Starting from empty lists makes the result the work of this call alone.
  for (ConnectorLine* l : own) l->GetJumpPoints().clear();
  for (ConnectorLine* l : others) l->GetJumpPoints().clear();
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Starting at i + 1 takes each pair once and no line with itself. Lines in others are tested
    // against own but not against each other, so crossings between two GOTO lines are not
    // expected.
    for (std::size_t j = i + 1; j < own.size(); ++j) own[i]->AddCrossingsWith(own[j]);
    for (ConnectorLine* o : others) own[i]->AddCrossingsWith(o);
  }
  std::vector<PointArray> jumps;
  for (ConnectorLine* l : own) jumps.push_back(l->GetJumpPoints());
  for (ConnectorLine* l : others) jumps.push_back(l->GetJumpPoints());
  return jumps;
}

TEST(LineList, FindsTheSameCrossingsAsTestingEveryPairOfLines) {
  std::mt19937 random(12);
  std::size_t total = 0;
  for (int round = 0; round < 40; ++round) {
    RouteFixture f;
    Box* a = f.AddBox(0, 0);
    Box* b = f.AddBox(500, 500);
    std::vector<ConnectorLine*> own;
    std::vector<ConnectorLine*> others;
    // Every third line goes to the GOTO list, which makes eight connector lines and four GOTO
    // lines. The hidden one, number 5, is a GOTO line.
    for (int i = 0; i < 12; ++i) {
      ConnectorLine* line = f.Connect(i % 3 == 2 ? f.gotoLines : f.lines, a, b, RandomRoute(random));
      if (i == 5) line->SetVisible(false);
      (i % 3 == 2 ? others : own).push_back(line);
    }
    // The result holds copies of the points, which is needed because RecomputeJumpPoints works on
    // the same lines.
    std::vector<PointArray> want = PairwiseJumps(own, others);
    f.lines->RecomputeJumpPoints();
    std::vector<PointArray> got;
    for (ConnectorLine* l : own) got.push_back(l->GetJumpPoints());
    for (ConnectorLine* l : others) got.push_back(l->GetJumpPoints());
    for (std::size_t i = 0; i < want.size(); ++i) {
      // Both orders hold the same points; jumps at one x are drawn by their y.
      std::sort(want[i].begin(), want[i].end(), [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
      std::sort(got[i].begin(), got[i].end(), [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
      EXPECT_EQ(got[i], want[i]) << "round " << round << ", line " << i;
      total += want[i].size();
    }
  }
  EXPECT_GT(total, 100u) << "the routes cross often enough to tell";
}

}  // namespace

namespace {

TEST(LineList, FindsLinesByTheirBoxesThroughAdditionsChangesAndDeletions) {
  RouteFixture f;
  Box* a = f.AddBox(0, 0);
  Box* b = f.AddBox(100, 100);
  Box* c = f.AddBox(200, 200);
  ConnectorLine* ab = f.Connect(f.lines, a, b);
  EXPECT_EQ(f.lines->FindBetween(a, b), ab);
  EXPECT_EQ(f.lines->FindBetween(a, c), nullptr);
  ConnectorLine* ac = f.Connect(f.lines, a, c);
  ConnectorLine* second = f.Connect(f.lines, a, b);
  EXPECT_EQ(f.lines->FindBetween(a, c), ac) << "a line appended after a look-up";
  EXPECT_EQ(f.lines->FindBetween(a, b), ab) << "the first of two lines between the same boxes";
  // The line is changed directly, without a call to the list. It stands before ac in the list, so
  // it now becomes the answer for a and c as well.
  ab->SetEndBox(c);
  EXPECT_EQ(f.lines->FindBetween(a, b), second) << "a line that joins other boxes now";
  EXPECT_EQ(f.lines->FindBetween(a, c), ab);
  f.lines->RemoveAll();
  EXPECT_EQ(f.lines->FindBetween(a, c), nullptr) << "nothing of an emptied list";
  ConnectorLine* again = f.Connect(f.lines, b, c);
  EXPECT_EQ(f.lines->FindBetween(b, c), again);
  // Deleting the line itself, not through the list, must also take it out of the look-up.
  delete again;
  EXPECT_EQ(f.lines->FindBetween(b, c), nullptr);
}

TEST(LineList, FindsTheFirstLineOfEveryPairWhileTheLookUpTableGrows) {
  // Lines come in batches with look-ups between them, so the table grows
  // with pairs already in it; each answer is checked against a walk of the
  // list for the first line joining the two boxes.
  RouteFixture f;
  std::vector<Box*> boxes;
  for (int i = 0; i < 120; ++i) boxes.push_back(f.AddBox(100 * (i % 12), 100 * (i / 12)));
  // This walk moves the list's own cursor through FirstLine and NextLine, so it must not run
  // inside another walk of the same list.
  const auto firstBetween = [&](const Box* start, const Box* end) -> ConnectorLine* {
    for (ConnectorLine* line = f.lines->FirstLine(); line; line = f.lines->NextLine())
      if (line->GetStartBox() == start && line->GetEndBox() == end) return line;
    return nullptr;
  };
  for (int batch = 0; batch < 6; ++batch) {
    // Each batch takes every sixth box, 20 of them, so the six batches cover all 120 boxes once
    // and join 240 different pairs.
    for (int i = batch; i < 120; i += 6) {
      f.Connect(f.lines, boxes[i], boxes[(i + 1) % 120]);
      f.Connect(f.lines, boxes[i], boxes[(i + 7) % 120]);
      // A second line for a pair that already has one: the look-up must keep answering with the
      // earlier line.
      if (i % 5 == 0) f.Connect(f.lines, boxes[i], boxes[(i + 1) % 120]);
    }
    for (int i = 0; i < 120; ++i) {
      // No line joins boxes two apart, so step 2 expects null in every batch; steps 1 and 7 do so
      // until the batch of their start box has come.
      for (int step : {1, 2, 7}) {
        const Box* start = boxes[i];
        const Box* end = boxes[(i + step) % 120];
        ConnectorLine* want = firstBetween(start, end);
        EXPECT_EQ(f.lines->FindBetween(start, end), want) << "batch " << batch << ", box " << i << " + " << step;
      }
    }
  }
}

}  // namespace
