// The search for a clear orthogonal way: a grid of candidate coordinates,
// the grid edges that stay out of every rectangle, and a shortest-path
// search whose states remember the direction they arrived in, so that a
// bend costs extra and a turn back is never taken.

#include "lines/clear_way_finder.h"

#include "lines/route_geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>

namespace vorrel {

namespace {

// The four directions: +x, -x, +y, -y.
constexpr int kDirections = 4;
constexpr int kNoDirection = -1;

int DirectionIndex(Point d) {
  if (d.x > 0) return 0;
  if (d.x < 0) return 1;
  if (d.y > 0) return 2;
  if (d.y < 0) return 3;
  return kNoDirection;
}

constexpr int Opposite(int direction) { return direction ^ 1; }

// The coordinates a way may run along on one axis: the ends', a clearance
// beside every edge, and the middle of every gap between two edges, so
// that a way also passes between boxes closer than twice the clearance.
std::vector<int> Candidates(std::vector<int> edges, int from, int to, int clearance, int low, int high) {
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<int> values{from, to};
  for (std::size_t i = 0; i < edges.size(); ++i) {
    values.push_back(edges[i] - clearance);
    values.push_back(edges[i] + clearance);
    if (i + 1 < edges.size() && edges[i + 1] - edges[i] > 2) values.push_back((edges[i] + edges[i + 1]) / 2);
  }
  std::erase_if(values, [&](int v) { return v < low || v > high; });
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

std::size_t IndexOf(const std::vector<int>& values, int v) {
  return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
}

// For every grid line across the other axis (at lines[j]), which steps
// between neighbouring values along it stay out of the rectangles:
// open[j * (along.size() - 1) + i] for the step from along[i] to along[i + 1].
// lowAt/highAt give a rectangle's span along, acrossLow/acrossHigh across.
std::vector<char> OpenSteps(const std::vector<Rect>& obstacles, const std::vector<int>& along,
                            const std::vector<int>& lines, bool horizontal) {
  const std::size_t steps = along.empty() ? 0 : along.size() - 1;
  std::vector<char> open(steps * lines.size(), 1);
  if (steps == 0 || lines.empty()) return open;
  // Each rectangle blocks the same steps on every grid line that runs
  // through its open span across, so it is noted once on each of those
  // lines (as a start and an end of blocked steps) rather than every line
  // looking at every rectangle.
  std::vector<int> blocked((steps + 1) * lines.size(), 0);
  std::vector<char> any(lines.size(), 0);
  for (const Rect& r : obstacles) {
    const int acrossLow = horizontal ? r.top : r.left;
    const int acrossHigh = horizontal ? r.bottom : r.right;
    const auto firstLine = std::upper_bound(lines.begin(), lines.end(), acrossLow) - lines.begin();
    const auto endLine = std::lower_bound(lines.begin(), lines.end(), acrossHigh) - lines.begin();
    if (endLine <= firstLine) continue;
    const int low = horizontal ? r.left : r.top;
    const int high = horizontal ? r.right : r.bottom;
    // Steps whose open span meets (low, high): along[i] < high and along[i + 1] > low.
    const std::size_t first = IndexOf(along, low + 1);
    const std::size_t firstStep = first == 0 ? 0 : first - 1;
    const std::size_t end = IndexOf(along, high);
    if (end <= firstStep) continue;
    for (auto j = static_cast<std::size_t>(firstLine); j < static_cast<std::size_t>(endLine); ++j) {
      ++blocked[j * (steps + 1) + firstStep];
      --blocked[j * (steps + 1) + std::min(end, steps)];
      any[j] = 1;
    }
  }
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (!any[j]) continue;
    int depth = 0;
    for (std::size_t i = 0; i < steps; ++i) {
      depth += blocked[j * (steps + 1) + i];
      if (depth > 0) open[j * steps + i] = 0;
    }
  }
  return open;
}

// Whether the goal can be reached at all, found without costs: a way
// steps between neighbouring grid nodes over open steps (either way, and
// at a node it may turn to any side in one or two bends), it ends on the
// first step into the goal and that step must not run against the
// direction the way leaves the goal in. Two floods over the nodes, one
// from the start and one from the goal's neighbours whose step into it
// counts, neither entering the goal, take turns one node at a time; the
// first to run dry without meeting the other shows there is no way, after
// no more nodes than the smaller of the two regions holds. A shut-in end
// is thus told in the size of its pocket rather than of the whole grid.
bool GoalReachable(const std::vector<char>& openAcross, const std::vector<char>& openDown, std::size_t columns,
                   std::size_t rows, std::size_t start, std::size_t goal, int goalDirection) {
  if (start == goal) return false;  // a way must leave the start before it arrives
  const auto step = [&](std::size_t n, int d, std::size_t& next) {
    const std::size_t i = n % columns;
    const std::size_t j = n / columns;
    if (d == 0 && i + 1 < columns && openAcross[j * (columns - 1) + i]) {
      next = n + 1;
      return true;
    }
    if (d == 1 && i > 0 && openAcross[j * (columns - 1) + i - 1]) {
      next = n - 1;
      return true;
    }
    if (d == 2 && j + 1 < rows && openDown[i * (rows - 1) + j]) {
      next = n + columns;
      return true;
    }
    if (d == 3 && j > 0 && openDown[i * (rows - 1) + j - 1]) {
      next = n - columns;
      return true;
    }
    return false;
  };
  // 0: not reached, 1: reached from the start, 2: reached from the goal.
  std::vector<char> side(columns * rows, 0);
  std::vector<std::size_t> fromStart{start};
  std::vector<std::size_t> fromGoal;
  side[start] = 1;
  for (int d = 0; d < kDirections; ++d) {
    std::size_t neighbour = 0;
    // The step from the neighbour into the goal runs against d, so it
    // arrives against the way out of the goal when d is that way.
    if (!step(goal, d, neighbour)) continue;
    if (d == goalDirection) continue;
    if (side[neighbour] == 1) return true;
    if (side[neighbour] == 2) continue;
    side[neighbour] = 2;
    fromGoal.push_back(neighbour);
  }
  std::size_t startNext = 0;
  std::size_t goalNext = 0;
  bool startTurn = true;
  while (startNext < fromStart.size() && goalNext < fromGoal.size()) {
    std::vector<std::size_t>& queue = startTurn ? fromStart : fromGoal;
    const std::size_t n = queue[startTurn ? startNext++ : goalNext++];
    const char own = startTurn ? 1 : 2;
    for (int d = 0; d < kDirections; ++d) {
      std::size_t next = 0;
      if (!step(n, d, next) || next == goal || side[next] == own) continue;
      if (side[next] != 0) return true;
      side[next] = own;
      queue.push_back(next);
    }
    startTurn = !startTurn;
  }
  return false;
}

}  // namespace

bool PassesThroughInside(const Rect& r, Point a, Point b) {
  if (r.Width() <= 0 || r.Height() <= 0) return false;
  // Routes are mostly orthogonal, and the routing passes test them against
  // many boxes: a segment along an axis meets the open rectangle when it
  // runs strictly between the two edges across it and its span overlaps the
  // open span of the other two. The clipping gives the same answer.
  if (a.x == b.x && a.y != b.y)
    return r.left < a.x && a.x < r.right &&
           std::max(std::min(a.y, b.y), r.top) < std::min(std::max(a.y, b.y), r.bottom);
  if (a.y == b.y && a.x != b.x)
    return r.top < a.y && a.y < r.bottom &&
           std::max(std::min(a.x, b.x), r.left) < std::min(std::max(a.x, b.x), r.right);
  return PassesThroughInsideClipped(r, a, b);
}

bool PassesThroughInsideClipped(const Rect& r, Point a, Point b) {
  if (r.Width() <= 0 || r.Height() <= 0) return false;
  // The segment's parameter range clipped to the open rectangle.
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const auto clip = [&](double p, double q) {
    if (p == 0.0) return q > 0.0;
    const double t = q / p;
    if (p < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    return t0 < t1;
  };
  return clip(-dx, a.x - r.left) && clip(dx, r.right - a.x) && clip(-dy, a.y - r.top) && clip(dy, r.bottom - a.y);
}

namespace {

PointArray FindWay(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance, const Rect& bounds,
                   bool lookForShutEnd) {
  const Point from = ends.from;
  const Point to = ends.to;
  std::vector<int> xEdges;
  std::vector<int> yEdges;
  for (const Rect& r : obstacles) {
    xEdges.insert(xEdges.end(), {r.left, r.right});
    yEdges.insert(yEdges.end(), {r.top, r.bottom});
  }
  const std::vector<int> xs = Candidates(std::move(xEdges), from.x, to.x, clearance, bounds.left, bounds.right);
  const std::vector<int> ys = Candidates(std::move(yEdges), from.y, to.y, clearance, bounds.top, bounds.bottom);
  if (xs.empty() || ys.empty() || !std::binary_search(xs.begin(), xs.end(), from.x) ||
      !std::binary_search(xs.begin(), xs.end(), to.x) || !std::binary_search(ys.begin(), ys.end(), from.y) ||
      !std::binary_search(ys.begin(), ys.end(), to.y))
    return {};
  const std::vector<char> openAcross = OpenSteps(obstacles, xs, ys, true);
  const std::vector<char> openDown = OpenSteps(obstacles, ys, xs, false);
  const std::size_t columns = xs.size();
  const std::size_t rows = ys.size();
  const auto node = [columns](std::size_t i, std::size_t j) { return j * columns + i; };
  const std::size_t start = node(IndexOf(xs, from.x), IndexOf(ys, from.y));
  const std::size_t goal = node(IndexOf(xs, to.x), IndexOf(ys, to.y));
  const int startDirection = DirectionIndex(ends.fromDirection);
  const int goalDirection = DirectionIndex(ends.toDirection);
  // A way shut out of the goal would otherwise be known only after every
  // state of the grid was reached, as with the diagram-wide searches of
  // routes whose end lies in a closed pocket.
  if (lookForShutEnd && !GoalReachable(openAcross, openDown, columns, rows, start, goal, goalDirection)) return {};
  // A bend costs as much as a run of a few clearances, so that the way
  // takes few of them.
  const std::int64_t bendCost = 4LL * std::max(clearance, 1);

  constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::max();
  const std::size_t states = columns * rows * kDirections;
  std::vector<std::int64_t> cost(states, kUnreached);
  std::vector<std::size_t> previous(states, states);
  using Entry = std::pair<std::int64_t, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int d = 0; d < kDirections; ++d) {
    // Leaving against the segment that arrived at from would run back.
    if (startDirection != kNoDirection && d == Opposite(startDirection)) continue;
    const std::size_t s = start * kDirections + static_cast<std::size_t>(d);
    cost[s] = startDirection != kNoDirection && d != startDirection ? bendCost : 0;
    queue.push({cost[s], s});
  }
  std::size_t reached = states;
  std::int64_t best = kUnreached;
  while (!queue.empty()) {
    const auto [c, s] = queue.top();
    queue.pop();
    if (c != cost[s] || c >= best) continue;
    const std::size_t n = s / kDirections;
    const int d = static_cast<int>(s % kDirections);
    const std::size_t i = n % columns;
    const std::size_t j = n / columns;
    if (n == goal && s != start * kDirections + static_cast<std::size_t>(d)) {
      if (goalDirection != kNoDirection && d == Opposite(goalDirection)) continue;
      const std::int64_t total = c + (goalDirection != kNoDirection && d != goalDirection ? bendCost : 0);
      if (total < best) {
        best = total;
        reached = s;
      }
      continue;
    }
    // Go on in direction d only; a turn is a state of its own at this node.
    std::size_t next = n;
    std::int64_t length = 0;
    bool open = false;
    if (d == 0 && i + 1 < columns) {
      open = openAcross[j * (columns - 1) + i] != 0;
      next = node(i + 1, j);
      length = xs[i + 1] - xs[i];
    } else if (d == 1 && i > 0) {
      open = openAcross[j * (columns - 1) + i - 1] != 0;
      next = node(i - 1, j);
      length = xs[i] - xs[i - 1];
    } else if (d == 2 && j + 1 < rows) {
      open = openDown[i * (rows - 1) + j] != 0;
      next = node(i, j + 1);
      length = ys[j + 1] - ys[j];
    } else if (d == 3 && j > 0) {
      open = openDown[i * (rows - 1) + j - 1] != 0;
      next = node(i, j - 1);
      length = ys[j] - ys[j - 1];
    }
    if (open) {
      const std::size_t t = next * kDirections + static_cast<std::size_t>(d);
      if (c + length < cost[t]) {
        cost[t] = c + length;
        previous[t] = s;
        queue.push({cost[t], t});
      }
    }
    // Turning at this node: a quarter turn either way, never back.
    for (int turn = 0; turn < kDirections; ++turn) {
      if (turn == d || turn == Opposite(d)) continue;
      const std::size_t t = n * kDirections + static_cast<std::size_t>(turn);
      if (c + bendCost < cost[t]) {
        cost[t] = c + bendCost;
        previous[t] = s;
        queue.push({cost[t], t});
      }
    }
  }
  if (reached == states) return {};
  PointArray way;
  for (std::size_t s = reached; s != states; s = previous[s]) {
    const std::size_t n = s / kDirections;
    const Point p(xs[n % columns], ys[n / columns]);
    if (way.empty() || way.back() != p) way.push_back(p);
  }
  std::reverse(way.begin(), way.end());
  KeepCornerPoints(way);
  return way;
}

}  // namespace

PointArray FindClearWay(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                        const Rect& bounds) {
  return FindWay(obstacles, ends, clearance, bounds, true);
}

PointArray FindClearWayBySearchAlone(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                                     const Rect& bounds) {
  return FindWay(obstacles, ends, clearance, bounds, false);
}

namespace {

// A mix of the four edges whose sum over a set of rectangles is the set's
// hash, whatever order the rectangles come in.
std::uint64_t MixEdges(const std::array<int, 4>& r) {
  std::uint64_t h = (std::uint64_t(std::uint32_t(r[0])) << 32 | std::uint32_t(r[1])) * 0x9E3779B97F4A7C15ULL;
  h ^= (std::uint64_t(std::uint32_t(r[2])) << 32 | std::uint32_t(r[3])) + 0xBF58476D1CE4E5B9ULL + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0x94D049BB133111EBULL;
  h ^= h >> 29;
  return h;
}

}  // namespace

bool ClearWayMemo::SameSet(Search& kept, const std::vector<Edges>& rects, std::vector<Edges>& sorted) {
  if (kept.rects.size() != rects.size()) return false;
  // Searches repeated across a diagram mostly get their rectangles in the
  // same order; otherwise the sets are compared in sorted order.
  if (kept.rects == rects) return true;
  if (kept.sorted.empty()) {
    kept.sorted = kept.rects;
    std::sort(kept.sorted.begin(), kept.sorted.end());
  }
  if (sorted.empty()) {
    sorted = rects;
    std::sort(sorted.begin(), sorted.end());
  }
  return kept.sorted == sorted;
}

PointArray ClearWayMemo::Find(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                              const Rect& bounds) {
  const bool movable = std::all_of(obstacles.begin(), obstacles.end(), [](const Rect& r) {
    return r.left >= 0 && r.top >= 0 && r.right >= 0 && r.bottom >= 0;
  });
  if (!movable) return FindClearWay(obstacles, ends, clearance, bounds);
  const Point origin = ends.from;
  // The rectangles count as a set: the search does not depend on their order.
  std::vector<Edges> seen;
  seen.reserve(obstacles.size());
  std::uint64_t setHash = 0;
  for (const Rect& r : obstacles) {
    seen.push_back({r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y});
    setHash += MixEdges(seen.back());
  }
  const std::array<int, 11> seenEnds{clearance,
                                     ends.to.x - origin.x,
                                     ends.to.y - origin.y,
                                     ends.fromDirection.x,
                                     ends.fromDirection.y,
                                     ends.toDirection.x,
                                     ends.toDirection.y,
                                     bounds.left - origin.x,
                                     bounds.top - origin.y,
                                     bounds.right - origin.x,
                                     bounds.bottom - origin.y};
  std::uint64_t hash = 1469598103934665603ULL;
  for (const int v : seenEnds) {
    hash ^= static_cast<std::uint32_t>(v);
    hash *= 1099511628211ULL;
  }
  hash ^= setHash + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  std::vector<Search>& searches = m_ways[hash];
  std::vector<Edges> sorted;
  for (Search& search : searches) {
    if (search.ends != seenEnds || !SameSet(search, seen, sorted)) continue;
    PointArray way = search.way;
    for (Point& p : way) p.Offset(origin.x, origin.y);
    return way;
  }
  PointArray way = FindClearWay(obstacles, ends, clearance, bounds);
  PointArray kept = way;
  for (Point& p : kept) p.Offset(-origin.x, -origin.y);
  searches.push_back({seenEnds, std::move(seen), {}, std::move(kept)});
  return way;
}

}  // namespace vorrel
