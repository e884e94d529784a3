// The grid search for a clear way between two points among boxes.

#include "engine/routing/clear_way_finder.h"
#include "engine/routing/clear_way_grid.h"

#include "engine/model/geometry_print.h"
#include "engine/model/route_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <random>

using namespace vorrel;

namespace {

constexpr int kClearance = 10;
const Rect kBounds{-1000, -1000, 1000, 1000};

bool ClearOf(const PointArray& way, const std::vector<Rect>& boxes) {
  for (std::size_t i = 1; i < way.size(); ++i) {
    if (way[i].x != way[i - 1].x && way[i].y != way[i - 1].y) return false;
    for (const Rect& r : boxes)
      if (PassesThroughInside(r, way[i - 1], way[i])) return false;
  }
  return true;
}

// The search in its plainest form, to hold the real one to: the same grid
// lines, every step tested against every box, and a heap of (cost, state)
// entries that settles states by cost and at equal cost by number, the
// first state to offer a state its least cost becoming its previous one.
PointArray PlainClearWay(const std::vector<Rect>& boxes, const ClearWayEnds& ends, int clearance, const Rect& bounds) {
  const auto lines = [clearance](std::vector<int> edges, int from, int to, int low, int high) {
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<int> values{from, to};
    for (std::size_t i = 0; i < edges.size(); ++i) {
      values.insert(values.end(), {edges[i] - clearance, edges[i] + clearance});
      if (i + 1 < edges.size() && edges[i + 1] - edges[i] > 2) values.push_back((edges[i] + edges[i + 1]) / 2);
    }
    std::erase_if(values, [&](int v) { return v < low || v > high; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  };
  std::vector<int> xEdges;
  std::vector<int> yEdges;
  for (const Rect& r : boxes) {
    xEdges.insert(xEdges.end(), {r.left, r.right});
    yEdges.insert(yEdges.end(), {r.top, r.bottom});
  }
  const std::vector<int> xs = lines(xEdges, ends.from.x, ends.to.x, bounds.left, bounds.right);
  const std::vector<int> ys = lines(yEdges, ends.from.y, ends.to.y, bounds.top, bounds.bottom);
  const auto at = [](const std::vector<int>& values, int v) {
    return static_cast<int>(std::find(values.begin(), values.end(), v) - values.begin());
  };
  const int columns = static_cast<int>(xs.size());
  const int rows = static_cast<int>(ys.size());
  if (at(xs, ends.from.x) == columns || at(xs, ends.to.x) == columns || at(ys, ends.from.y) == rows ||
      at(ys, ends.to.y) == rows)
    return {};
  // Directions +x, -x, +y, -y; a state is node * 4 + direction.
  const int dx[] = {1, -1, 0, 0};
  const int dy[] = {0, 0, 1, -1};
  const auto direction = [](Point d) { return d.x > 0 ? 0 : d.x < 0 ? 1 : d.y > 0 ? 2 : d.y < 0 ? 3 : -1; };
  const int start = at(ys, ends.from.y) * columns + at(xs, ends.from.x);
  const int goal = at(ys, ends.to.y) * columns + at(xs, ends.to.x);
  const int startDirection = direction(ends.fromDirection);
  const int goalDirection = direction(ends.toDirection);
  const std::int64_t bend = 4LL * clearance;
  const std::size_t states = static_cast<std::size_t>(columns * rows * 4);
  std::vector<std::int64_t> cost(states, std::numeric_limits<std::int64_t>::max());
  std::vector<int> previous(states, -1);
  using Entry = std::pair<std::int64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  const auto offer = [&](int t, std::int64_t c, int s) {
    if (c >= cost[static_cast<std::size_t>(t)]) return;
    cost[static_cast<std::size_t>(t)] = c;
    previous[static_cast<std::size_t>(t)] = s;
    queue.push({c, t});
  };
  for (int d = 0; d < 4; ++d)
    if (startDirection < 0 || d != (startDirection ^ 1))
      offer(start * 4 + d, startDirection >= 0 && d != startDirection ? bend : 0, -1);
  int reached = -1;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  while (!queue.empty()) {
    const auto [c, s] = queue.top();
    queue.pop();
    if (c != cost[static_cast<std::size_t>(s)] || c >= best) continue;
    const int n = s / 4;
    const int d = s % 4;
    if (n == goal && n != start) {
      if (goalDirection >= 0 && d == (goalDirection ^ 1)) continue;
      const std::int64_t total = c + (goalDirection >= 0 && d != goalDirection ? bend : 0);
      if (total < best) {
        best = total;
        reached = s;
      }
      continue;
    }
    const int i = n % columns + dx[d];
    const int j = n / columns + dy[d];
    if (i >= 0 && i < columns && j >= 0 && j < rows) {
      const Point a(xs[static_cast<std::size_t>(n % columns)], ys[static_cast<std::size_t>(n / columns)]);
      const Point b(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j)]);
      if (std::none_of(boxes.begin(), boxes.end(), [&](const Rect& r) { return PassesThroughInside(r, a, b); }))
        offer((j * columns + i) * 4 + d, c + std::abs(b.x - a.x) + std::abs(b.y - a.y), s);
    }
    for (int turn = 0; turn < 4; ++turn)
      if (turn != d && turn != (d ^ 1)) offer(n * 4 + turn, c + bend, s);
  }
  PointArray way;
  for (int s = reached; s >= 0; s = previous[static_cast<std::size_t>(s)]) {
    const Point p(xs[static_cast<std::size_t>(s / 4 % columns)], ys[static_cast<std::size_t>(s / 4 / columns)]);
    if (way.empty() || way.back() != p) way.push_back(p);
  }
  std::reverse(way.begin(), way.end());
  KeepCornerPoints(way);
  return way;
}

TEST(ClearWayFinder, GoesRoundABoxBetweenItsEndsWithTwoBends) {
  const std::vector<Rect> boxes{{40, -20, 80, 30}};
  const PointArray way = FindClearWay(boxes, {{0, 0}, {1, 0}, {120, 0}, {1, 0}}, kClearance, kBounds);
  // Over the box, the nearer way round, a clearance above its top.
  EXPECT_EQ(way, (PointArray{{0, 0}, {30, 0}, {30, -30}, {120, -30}, {120, 0}}));
  EXPECT_TRUE(ClearOf(way, boxes));
}

TEST(ClearWayFinder, NeverTurnsBackOnTheSegmentsBeforeAndAfterIt) {
  // The way arrives at from heading right, and the end lies behind it.
  const PointArray way = FindClearWay({}, {{0, 0}, {1, 0}, {-100, 50}, {0, 1}}, kClearance, kBounds);
  ASSERT_GE(way.size(), 3u);
  EXPECT_FALSE(way[1].x < way[0].x) << testing::PrintToString(way[1]);
  // Nor does the last step come up against the segment into the box.
  EXPECT_FALSE(way.back().y < way[way.size() - 2].y) << testing::PrintToString(way);
  EXPECT_TRUE(ClearOf(way, {}));
}

TEST(ClearWayFinder, PassesBetweenBoxesCloserThanTwoClearances) {
  // A wall with a gap of 8 at x 100 to 108; the way round the wall's ends
  // is far longer.
  const std::vector<Rect> boxes{{100, -500, 108, -4}, {100, 4, 108, 500}};
  const PointArray way = FindClearWay(boxes, {{0, 0}, {1, 0}, {200, 0}, {1, 0}}, kClearance, kBounds);
  EXPECT_EQ(way, (PointArray{{0, 0}, {200, 0}}));
  EXPECT_TRUE(ClearOf(way, boxes));
}

TEST(ClearWayFinder, FindsNoWayOutOfABoxedInEnd) {
  const std::vector<Rect> ring{{-50, -50, 50, -30}, {-50, 30, 50, 50}, {-50, -50, -30, 50}, {30, -50, 50, 50}};
  EXPECT_TRUE(FindClearWay(ring, {{0, 0}, {1, 0}, {200, 0}, {1, 0}}, kClearance, kBounds).empty());
  // Nor beyond the bounds it is given.
  EXPECT_TRUE(
      FindClearWay({{40, -20, 80, 30}}, {{0, 0}, {1, 0}, {120, 0}, {1, 0}}, kClearance, {-5, -5, 125, 5}).empty());
}

TEST(ClearWayFinder, CountsOnlySegmentsThroughTheInsideOfABox) {
  const Rect box{0, 0, 100, 50};
  EXPECT_TRUE(PassesThroughInside(box, {-10, 25}, {110, 25}));
  EXPECT_TRUE(PassesThroughInside(box, {-10, -10}, {60, 60})) << "a slanted rib across a corner";
  EXPECT_FALSE(PassesThroughInside(box, {-10, 0}, {110, 0})) << "along the top edge";
  EXPECT_FALSE(PassesThroughInside(box, {50, -30}, {50, 0})) << "ending on the edge";
  EXPECT_FALSE(PassesThroughInside(box, {-10, 60}, {10, 80}));
}

TEST(ClearWayFinder, TheMemoGivesTheWayOfAFreshSearchWhereverTheSearchIsRepeated) {
  // Fields of boxes with odd edges (their gaps' middles are rounded), each
  // searched again moved by odd and even steps, also onto negative
  // coordinates, where the memo searches anew; the boxes come in a new
  // order each time.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> at(0, 300);
  std::uniform_int_distribution<int> size(5, 41);
  ClearWayMemo memo;
  int reused = 0;
  for (int field = 0; field < 20; ++field) {
    std::vector<Rect> boxes;
    for (int i = 0; i < 12; ++i) {
      const int x = at(random) + 20;
      const int y = at(random) + 20;
      boxes.push_back({x, y, x + size(random), y + size(random)});
    }
    const ClearWayEnds ends{{10, 15}, {1, 0}, {337, 301}, {0, 1}};
    for (const Point move : {Point(0, 0), Point(1, 0), Point(7, 3), Point(1000, 2001), Point(-500, -3), Point(1, 0)}) {
      std::vector<Rect> moved = boxes;
      for (Rect& r : moved) r.OffsetRect(move);
      std::shuffle(moved.begin(), moved.end(), random);
      const ClearWayEnds shifted{ends.from + move, ends.fromDirection, ends.to + move, ends.toDirection};
      Rect bounds{0, 0, 400, 400};
      bounds.OffsetRect(move);
      const PointArray fresh = FindClearWay(moved, shifted, kClearance, bounds);
      EXPECT_EQ(memo.Find(moved, shifted, kClearance, bounds), fresh) << field << " " << move.x << "," << move.y;
      reused += move != Point() && !fresh.empty() ? 1 : 0;
    }
  }
  EXPECT_GT(reused, 0);
}

TEST(ClearWayFinder, TheMemoTellsApartBoxSetsThatDifferInOneEdge) {
  // A column of boxes the way goes round, searched again with one edge of
  // one box changed (wider, narrower, or a box twice): each its own way.
  std::vector<Rect> column;
  for (int i = 0; i < 6; ++i) column.push_back({40, 20 + 50 * i, 140, 60 + 50 * i});
  const ClearWayEnds ends{{90, 5}, {0, 1}, {90, 335}, {0, 1}};
  const Rect bounds{0, 0, 400, 400};
  ClearWayMemo memo;
  std::vector<std::vector<Rect>> fields{column};
  for (int i = 0; i < 6; ++i) {
    for (const int change : {-30, 1, 45}) {
      std::vector<Rect> changed = column;
      changed[i].left += change;
      fields.push_back(changed);
    }
    std::vector<Rect> twice = column;
    twice.push_back(column[i]);
    fields.push_back(twice);
  }
  std::vector<PointArray> ways;
  for (const std::vector<Rect>& field : fields) {
    const PointArray fresh = FindClearWay(field, ends, kClearance, bounds);
    EXPECT_EQ(memo.Find(field, ends, kClearance, bounds), fresh) << testing::PrintToString(field);
    EXPECT_TRUE(ClearOf(fresh, field)) << testing::PrintToString(fresh);
    if (std::find(ways.begin(), ways.end(), fresh) == ways.end()) ways.push_back(fresh);
  }
  EXPECT_GT(ways.size(), 2u) << testing::PrintToString(ways);
}

TEST(ClearWayFinder, WaysAmongOverlappingAndThinBoxesStayOutOfEveryBox) {
  // Random fields with boxes on top of each other, boxes of no width or
  // height and boxes across the bounds: every way found keeps out of all.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> at(-60, 360);
  std::uniform_int_distribution<int> size(0, 90);
  int found = 0;
  for (int field = 0; field < 60; ++field) {
    std::vector<Rect> boxes;
    for (int i = 0; i < 14; ++i) {
      const int x = at(random);
      const int y = at(random);
      boxes.push_back({x, y, x + size(random), y + size(random)});
    }
    std::erase_if(boxes, [](const Rect& r) { return HoldsPoint(r, {0, 150}) || HoldsPoint(r, {300, 150}); });
    const PointArray way = FindClearWay(boxes, {{0, 150}, {1, 0}, {300, 150}, {1, 0}}, kClearance, {-50, -50, 350, 350});
    if (way.empty()) continue;
    ++found;
    EXPECT_EQ(way.front(), Point(0, 150));
    EXPECT_EQ(way.back(), Point(300, 150));
    EXPECT_TRUE(ClearOf(way, boxes)) << field << " " << testing::PrintToString(way);
  }
  EXPECT_GT(found, 30);
}

// Random fields where either end may sit in a frame of four boxes, one
// side left open or none, or the goal at the end of a narrow dead end, and
// the ends' directions may point into or out of the opening.
class ShutInFields {
 public:
  struct Field {
    std::vector<Rect> boxes;
    ClearWayEnds ends;
  };
  static constexpr Rect kFieldBounds{-60, -60, 460, 460};

  Field Next(int field) {
    const Point from(at(random), at(random));
    const Point to = field % 40 == 0 ? from : Point(at(random), at(random));
    std::vector<Rect> boxes;
    for (int i = count(random); i > 0; --i) {
      const int x = at(random);
      const int y = at(random);
      boxes.push_back({x, y, x + size(random), y + size(random)});
    }
    if (field % 5 == 1) {
      DeadEnd(to, boxes);
    } else if (field % 3 != 0) {
      Frame(to, boxes);
    }
    if (field % 4 == 0) Frame(from, boxes);
    const ClearWayEnds ends{from, directions[static_cast<std::size_t>(side(random))], to,
                            directions[static_cast<std::size_t>(side(random))]};
    return {boxes, ends};
  }

 private:
  void Frame(Point p, std::vector<Rect>& boxes) {
    const int open = side(random);  // 4: closed all round
    const std::vector<Rect> sides{{p.x - 35, p.y - 35, p.x + 35, p.y - 25},
                                  {p.x - 35, p.y + 25, p.x + 35, p.y + 35},
                                  {p.x - 35, p.y - 35, p.x - 25, p.y + 35},
                                  {p.x + 25, p.y - 35, p.x + 35, p.y + 35}};
    for (int i = 0; i < 4; ++i)
      if (i != open) boxes.push_back(sides[static_cast<std::size_t>(i)]);
  }
  // A dead end narrower than two clearances, open to the left: the only
  // step into p arrives going right.
  static void DeadEnd(Point p, std::vector<Rect>& boxes) {
    boxes.insert(boxes.end(), {{p.x - 60, p.y - 40, p.x + 40, p.y - 3},
                               {p.x - 60, p.y + 3, p.x + 40, p.y + 40},
                               {p.x + 3, p.y - 40, p.x + 40, p.y + 40}});
  }

  std::mt19937 random{11};
  std::uniform_int_distribution<int> at{0, 400};
  std::uniform_int_distribution<int> size{5, 120};
  std::uniform_int_distribution<int> count{0, 16};
  std::uniform_int_distribution<int> side{0, 4};
  const std::vector<Point> directions{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}};
};

// The ways found and not found on the fields, each held to the plain
// search's answer.
struct ShutInAnswers {
  int ways = 0;
  int none = 0;
};

ShutInAnswers ExpectThePlainSearchsAnswers() {
  ShutInFields fields;
  ShutInAnswers answers;
  for (int field = 0; field < 300; ++field) {
    const auto [boxes, ends] = fields.Next(field);
    const Rect bounds = ShutInFields::kFieldBounds;
    const PointArray way = FindClearWay(boxes, ends, kClearance, bounds);
    EXPECT_EQ(way, FindClearWayBySearchAlone(boxes, ends, kClearance, bounds))
        << field << " " << testing::PrintToString(boxes);
    ++(way.empty() ? answers.none : answers.ways);
  }
  return answers;
}

TEST(ClearWayFinder, GivesTheAnswerOfThePlainSearchAlsoWhereAnEndIsShutIn) {
  // A goal or start shut in, or reached only against its direction, is
  // told before the costed search, and every answer, way or none, is the
  // plain search's.
  const auto [ways, none] = ExpectThePlainSearchsAnswers();
  EXPECT_GT(ways, 40);
  EXPECT_GT(none, 40);
}

// The grids of a search over a whole layer are told shut line by line; here
// every grid is, whatever its size.
class EveryGridLineByLine {
 public:
  EveryGridLineByLine() : m_from(clear_way::GetLineByLineFrom()) { clear_way::SetLineByLineFrom(0); }
  ~EveryGridLineByLine() { clear_way::SetLineByLineFrom(m_from); }
  EveryGridLineByLine(const EveryGridLineByLine&) = delete;
  EveryGridLineByLine& operator=(const EveryGridLineByLine&) = delete;

 private:
  std::size_t m_from;
};

TEST(ClearWayFinder, AShutInEndToldLineByLineGivesTheAnswerOfThePlainSearch) {
  const EveryGridLineByLine lineByLine;
  EXPECT_GT(ExpectThePlainSearchsAnswers().none, 40);
}

TEST(ClearWayFinder, GivesUpAGridTooLargeToNumberItsStatesBeforeWorkingItOut) {
  // A diagonal of 5,000 boxes, each with edges of its own on both axes: a
  // grid of 20,000 lines each way, whose steps alone would take gigabytes.
  // The way between the ends is open, but the search numbers its states in
  // 32 bits and finds none.
  std::vector<Rect> boxes;
  for (int i = 0; i < 5000; ++i) boxes.push_back({100 + 50 * i, 100 + 50 * i, 120 + 50 * i, 130 + 50 * i});
  const Rect bounds{-1000, -1000, 300000, 300000};
  EXPECT_TRUE(FindClearWay(boxes, {{0, 0}, {1, 0}, {0, 260000}, {0, 1}}, kClearance, bounds).empty());
}

TEST(ClearWayFinder, FindsTheWayOfThePlainSearchAmongManyEquallyGoodWays) {
  // Boxes, ends and clearance on a coarse lattice, so that many ways cost
  // the same and the choice among them rests on the order states are
  // settled in; every fourth field is blown up until a single step spans
  // more than a million units. Every answer, way or none, is the plain
  // search's.
  std::mt19937 random(23);
  std::uniform_int_distribution<int> at(0, 20);
  std::uniform_int_distribution<int> size(1, 6);
  std::uniform_int_distribution<int> count(0, 14);
  std::uniform_int_distribution<int> side(0, 4);
  const std::vector<Point> directions{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}};
  int ways = 0;
  for (int field = 0; field < 400; ++field) {
    const int unit = field % 4 == 3 ? 1000000 : 20;
    const int clearance = unit / 2;
    std::vector<Rect> boxes;
    for (int i = count(random); i > 0; --i) {
      const int x = at(random) * unit;
      const int y = at(random) * unit;
      boxes.push_back({x, y, x + size(random) * unit, y + size(random) * unit});
    }
    const Point from(at(random) * unit, at(random) * unit);
    const Point to(at(random) * unit, at(random) * unit);
    std::erase_if(boxes, [&](const Rect& r) { return HoldsPoint(r, from) || HoldsPoint(r, to); });
    const ClearWayEnds ends{from, directions[static_cast<std::size_t>(side(random))], to,
                            directions[static_cast<std::size_t>(side(random))]};
    const Rect bounds{-2 * unit, -2 * unit, 30 * unit, 30 * unit};
    const PointArray way = FindClearWay(boxes, ends, clearance, bounds);
    ASSERT_EQ(way, PlainClearWay(boxes, ends, clearance, bounds)) << field << " " << testing::PrintToString(boxes);
    EXPECT_EQ(way, FindClearWayBySearchAlone(boxes, ends, clearance, bounds)) << field;
    ways += way.empty() ? 0 : 1;
  }
  EXPECT_GT(ways, 300);
}

TEST(ClearWayFinder, AxisSegmentsGetTheAnswerOfTheClipping) {
  // Every axis segment whose ends lie on, beside or inside the edges of a
  // box (and of a box with no width), both ways round.
  const std::vector<Rect> boxes{{0, 0, 100, 50}, {-40, -30, -10, 70}, {5, 5, 5, 40}};
  const std::vector<int> xs{-50, -40, -39, -10, -9, 0, 1, 5, 50, 99, 100, 101, 150};
  const std::vector<int> ys{-40, -30, -29, 0, 1, 5, 25, 40, 49, 50, 51, 70, 71, 90};
  int crossings = 0;
  for (const Rect& box : boxes) {
    for (const int x : xs)
      for (const int y1 : ys)
        for (const int y2 : ys) {
          const bool across = PassesThroughInside(box, {x, y1}, {x, y2});
          ASSERT_EQ(across, PassesThroughInsideClipped(box, {x, y1}, {x, y2})) << x << " " << y1 << " " << y2;
          crossings += across ? 1 : 0;
        }
    for (const int y : ys)
      for (const int x1 : xs)
        for (const int x2 : xs)
          ASSERT_EQ(PassesThroughInside(box, {x1, y}, {x2, y}), PassesThroughInsideClipped(box, {x1, y}, {x2, y}))
              << y << " " << x1 << " " << x2;
  }
  EXPECT_GT(crossings, 0);
}

}  // namespace
