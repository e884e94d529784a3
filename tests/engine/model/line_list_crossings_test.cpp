#include "engine/model/line_list.h"

#include "engine/model/connector_geometry.h"
#include "engine/model/geometry_print.h"
#include "engine/model/route_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using namespace vorrel;
using test::RouteFixture;

namespace {

// Random orthogonal routes on a coarse grid, so that segments share
// coordinates, touch at their ends and lie on top of each other often. The
// grid's lines lie step apart from the first one at first; a route has
// up to most points after its first.
PointArray RandomRoute(std::mt19937& random, int step = 10, int first = 0, int most = 7) {
  std::uniform_int_distribution<int> grid(0, 12);
  const auto coordinate = [&] { return first + grid(random) * step; };
  std::uniform_int_distribution<int> length(1, most);
  PointArray route{{coordinate(), coordinate()}};
  const int n = length(random);
  for (int i = 0; i < n; ++i) {
    Point p = route.back();
    if (i % 2 == 0) {
      p.x = coordinate();
    } else {
      p.y = coordinate();
    }
    route.push_back(p);
  }
  return route;
}

// The crossings as every pair of lines finds them, one pair at a time.
std::vector<PointArray> PairwiseJumps(const std::vector<ConnectorLine*>& own, const std::vector<ConnectorLine*>& others) {
  for (ConnectorLine* l : own) l->GetJumpPoints().clear();
  for (ConnectorLine* l : others) l->GetJumpPoints().clear();
  for (std::size_t i = 0; i < own.size(); ++i) {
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
    for (int i = 0; i < 12; ++i) {
      ConnectorLine* line = f.Connect(i % 3 == 2 ? f.gotoLines : f.lines, a, b, RandomRoute(random));
      if (i == 5) line->SetVisible(false);
      (i % 3 == 2 ? others : own).push_back(line);
    }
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

// The inner segments of a line that takes part in crossings, from route
// point 1 to route point n - 2; none for a hidden or curved line.
std::vector<std::pair<Point, Point>> InnerSegments(const ConnectorLine* line) {
  std::vector<std::pair<Point, Point>> segments;
  const PointArray& p = line->GetPoints();
  if (!line->IsVisible() || line->GetAttributes().GetKind() != LineAttributes::kKindPolyline) return segments;
  for (std::size_t i = 2; i + 2 <= p.size(); ++i) segments.emplace_back(p[i - 1], p[i]);
  return segments;
}

// The jumps that crossings add to the jumps each line already has, in the
// order a saved document holds them: by x, and at one x by the place of
// the first vertical segment through the point (lines in list order, own
// lines first, then segments in route order), then by y. Own lines pair
// with each other and with the others; the others not among themselves.
std::vector<PointArray> JumpsInSavedOrder(const std::vector<ConnectorLine*>& own,
                                          const std::vector<ConnectorLine*>& others) {
  std::vector<ConnectorLine*> all = own;
  all.insert(all.end(), others.begin(), others.end());
  std::vector<PointArray> jumps;
  for (std::size_t h = 0; h < all.size(); ++h) {
    // x, line of the vertical, its segment, y.
    std::vector<std::tuple<int, std::size_t, std::size_t, int>> found;
    for (std::size_t v = 0; v < all.size(); ++v) {
      if (v == h || (h >= own.size() && v >= own.size())) continue;
      const auto verticals = InnerSegments(all[v]);
      for (std::size_t k = 0; k < verticals.size(); ++k) {
        const auto [a, b] = verticals[k];
        if (a.x != b.x || a.y == b.y) continue;
        for (const auto& [c, d] : InnerSegments(all[h])) {
          if (c.y != d.y || c.x == d.x) continue;
          if (std::min(c.x, d.x) < a.x && a.x < std::max(c.x, d.x) && std::min(a.y, b.y) < c.y &&
              c.y < std::max(a.y, b.y))
            found.emplace_back(a.x, v, k, c.y);
        }
      }
    }
    std::sort(found.begin(), found.end());
    PointArray line = all[h]->GetJumpPoints();
    for (const auto& [x, v, k, y] : found)
      if (std::find(line.begin(), line.end(), Point(x, y)) == line.end()) line.emplace_back(x, y);
    std::stable_sort(line.begin(), line.end(), [](Point p, Point q) { return p.x < q.x; });
    jumps.push_back(line);
  }
  return jumps;
}

TEST(LineList, KeepsJumpsAtOneXInTheOrderOfTheLinesThatCrossThere) {
  // Routes on a coarse grid cross many times at one x. The jumps are
  // worked out for the connector lines with the GOTO lines, and then for
  // the GOTO lines among themselves on top of those, as a layout does. A
  // large layer's thousands of segments are ordered another way than a few
  // lines'; its grid reaches left of the origin and far to the right.
  struct Case {
    const char* name;
    unsigned seed;
    int rounds;
    int lines;
    int step;
    int first;
    int most;  // points of a route after its first
  };
  for (const Case& c : {Case{"a few lines", 31, 40, 14, 10, 0, 7},
                        Case{"thousands of segments on a wide grid", 7, 1, 600, 40961, -6 * 40961, 30}}) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(c.seed);
    std::size_t sharedX = 0;
    std::size_t notByY = 0;
    for (int round = 0; round < c.rounds; ++round) {
      RouteFixture f;
      Box* a = f.AddBox(0, 0);
      Box* b = f.AddBox(500, 500);
      std::vector<ConnectorLine*> own;
      std::vector<ConnectorLine*> others;
      for (int i = 0; i < c.lines; ++i) {
        ConnectorLine* line = f.Connect(i % 3 == 2 ? f.gotoLines : f.lines, a, b, RandomRoute(random, c.step, c.first, c.most));
        if (i == 4) line->SetVisible(false);
        (i % 3 == 2 ? others : own).push_back(line);
      }
      std::vector<PointArray> want = JumpsInSavedOrder(own, others);
      for (std::size_t i = 0; i < others.size(); ++i) others[i]->GetJumpPoints() = want[own.size() + i];
      const std::vector<PointArray> wantGotos = JumpsInSavedOrder(others, {});
      // Jumps of an earlier layout go.
      for (ConnectorLine* l : others) l->GetJumpPoints() = {{-1, -1}};
      for (ConnectorLine* l : own) l->GetJumpPoints() = {{-1, -1}};

      f.lines->RecomputeJumpPoints();
      for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(own[i]->GetJumpPoints(), want[i]) << "round " << round << ", line " << i;
        const PointArray& j = want[i];
        for (std::size_t k = 1; k < j.size(); ++k) sharedX += j[k].x == j[k - 1].x;
        notByY +=
            !std::is_sorted(j.begin(), j.end(), [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
      }
      for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_EQ(others[i]->GetJumpPoints(), want[own.size() + i]) << "round " << round << ", GOTO line " << i;
      f.gotoLines->AddCrossings(nullptr);
      for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_EQ(others[i]->GetJumpPoints(), wantGotos[i])
            << "round " << round << ", GOTO line " << i << " with GOTO lines";
    }
    EXPECT_GT(sharedX, 20u) << "jumps share an x often enough to tell their order";
    EXPECT_GT(notByY, 0u) << "at one x the order is not simply that of y";
  }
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
  ab->SetEndBox(c);
  EXPECT_EQ(f.lines->FindBetween(a, b), second) << "a line that joins other boxes now";
  EXPECT_EQ(f.lines->FindBetween(a, c), ab);
  f.lines->RemoveAll();
  EXPECT_EQ(f.lines->FindBetween(a, c), nullptr) << "nothing of an emptied list";
  ConnectorLine* again = f.Connect(f.lines, b, c);
  EXPECT_EQ(f.lines->FindBetween(b, c), again);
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
  const auto firstBetween = [&](const Box* start, const Box* end) -> ConnectorLine* {
    for (ConnectorLine* line = f.lines->FirstLine(); line; line = f.lines->NextLine())
      if (line->GetStartBox() == start && line->GetEndBox() == end) return line;
    return nullptr;
  };
  for (int batch = 0; batch < 6; ++batch) {
    for (int i = batch; i < 120; i += 6) {
      f.Connect(f.lines, boxes[i], boxes[(i + 1) % 120]);
      f.Connect(f.lines, boxes[i], boxes[(i + 7) % 120]);
      if (i % 5 == 0) f.Connect(f.lines, boxes[i], boxes[(i + 1) % 120]);
    }
    for (int i = 0; i < 120; ++i) {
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
