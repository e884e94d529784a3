// The search for a clear orthogonal way: a grid of candidate coordinates,
// the grid edges that stay out of every rectangle, and a shortest-path
// search whose states remember the direction they arrived in, so that a
// bend costs extra and a turn back is never taken.

#include "engine/routing/clear_way_finder.h"

#include "engine/model/route_geometry.h"
#include "engine/routing/clear_way_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace vorrel {

namespace {

using clear_way::IndexOfValue;
using clear_way::kDirections;
using clear_way::kNoDirection;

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

// The states waiting to be settled by the search, by cost. Every cost
// waiting lies between the cost last settled and that cost plus the
// dearest single step, since a search only ever adds a step to a settled
// state: so a ring of buckets one cost unit apart, a little more than that
// step wide, holds each waiting cost in a bucket of its own, and the next
// cost is the next bucket filled (found a word of the ring's bit map at a
// time). A ring that wide would be too large for steps across a whole
// diagram at a far scale; those costs wait in a heap instead. Either way
// the states of one cost come out together, stale ones included (a state
// whose cost went down since is still filed under the old one).
class WaitingStates {
 public:
  void Reset(std::int64_t dearestStep) {
    m_added = 0;
    m_heap.clear();
    m_settled = 0;
    m_filledBuckets = 0;
    if (dearestStep >= kMostBuckets) {
      m_mask = 0;
      return;
    }
    const auto buckets = std::max<std::uint64_t>(64, std::bit_ceil(static_cast<std::uint64_t>(dearestStep) + 1));
    m_mask = buckets - 1;
    m_filled.assign(buckets / 64, 0);
    if (m_first.size() < buckets) m_first.resize(buckets);
  }

  void Add(std::int64_t cost, std::uint32_t state) {
    if (m_mask == 0) {
      m_heap.push_back({cost, state});
      std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
      return;
    }
    const auto bucket = static_cast<std::size_t>(cost) & m_mask;
    std::uint64_t& word = m_filled[bucket / 64];
    const std::uint64_t bit = std::uint64_t{1} << (bucket % 64);
    std::uint32_t next = kNone;
    if (word & bit) {
      next = m_first[bucket];
    } else {
      word |= bit;
      ++m_filledBuckets;
    }
    m_first[bucket] = m_added;
    // Grown as states come rather than for the most a grid could add: a
    // search mostly ends long before it reached every state.
    if (m_added == m_waiting.size()) m_waiting.resize(std::max<std::size_t>(1024, 2 * m_waiting.size()));
    m_waiting[m_added++] = {state, next};
  }

  // The least cost waiting, and its states that still have that cost in
  // costs, in increasing order, taken out; false when none wait.
  bool TakeCheapest(const std::int64_t* costs, std::int64_t& cost, std::vector<std::uint32_t>& states) {
    states.clear();
    if (m_mask == 0) {
      if (m_heap.empty()) return false;
      cost = m_heap.front().first;
      // The heap hands them out in order already.
      while (!m_heap.empty() && m_heap.front().first == cost) {
        if (costs[m_heap.front().second] == cost) states.push_back(m_heap.front().second);
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        m_heap.pop_back();
      }
      return true;
    }
    if (m_filledBuckets == 0) return false;
    const std::size_t from = static_cast<std::size_t>(m_settled) & m_mask;
    const std::size_t bucket = NextFilled(from);
    m_settled += static_cast<std::int64_t>((bucket - from) & m_mask);
    cost = m_settled;
    const Waiting* waiting = m_waiting.data();
    for (std::uint32_t k = m_first[bucket]; k != kNone; k = waiting[k].next)
      if (costs[waiting[k].state] == cost) states.push_back(waiting[k].state);
    // A bucket mostly holds a few states, added mostly in increasing order
    // and listed last first.
    std::reverse(states.begin(), states.end());
    if (states.size() < 2) return true;
    if (states.size() > 16) {
      std::sort(states.begin(), states.end());
      return true;
    }
    std::uint32_t* const first = states.data();
    std::uint32_t* const last = first + states.size();
    for (std::uint32_t* it = first + 1; it < last; ++it) {
      const std::uint32_t state = *it;
      std::uint32_t* at = it;
      for (; at != first && at[-1] > state; --at) *at = at[-1];
      *at = state;
    }
    return true;
  }

 private:
  static constexpr std::int64_t kMostBuckets = std::int64_t{1} << 20;
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  struct Waiting {
    std::uint32_t state;
    std::uint32_t next;
  };
  // 0 while the heap is used, else the ring's size less one.
  std::size_t m_mask = 0;
  std::int64_t m_settled = 0;
  std::size_t m_filledBuckets = 0;
  std::uint32_t m_added = 0;
  std::vector<std::uint64_t> m_filled;
  // A bucket's last state added, valid while its bit is set; the others
  // follow through Waiting::next.
  std::vector<std::uint32_t> m_first;
  std::vector<Waiting> m_waiting;
  std::vector<std::pair<std::int64_t, std::uint32_t>> m_heap;

  // The first filled bucket from the given one on round the ring, emptied.
  std::size_t NextFilled(std::size_t from) {
    const std::size_t words = m_filled.size();
    std::size_t w = from / 64;
    std::uint64_t bits = m_filled[w] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
      w = (w + 1) & (words - 1);
      bits = m_filled[w];
    }
    m_filled[w] &= bits - 1;
    --m_filledBuckets;
    return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
  }
};

// What a search keeps between searches, so that a search of a grid of a
// few nodes does not pay for allocating its arrays.
struct SearchScratch {
  std::vector<std::int64_t> cost;
  std::vector<std::uint32_t> previous;
  WaitingStates waiting;
  std::vector<std::uint32_t> due;
};

// The nodes and steps a flood line by line may look at before the whole
// grid is worked out instead, however small the grid.
constexpr std::size_t kLeastLineByLineWork = std::size_t{1} << 14;

// A search of a grid of more states than this (a diagram-wide one) gives
// its arrays back when it ends rather than keep them for the thread's life.
constexpr std::size_t kMostStatesKept = std::size_t{1} << 18;

class ScratchLease {
 public:
  ScratchLease(SearchScratch& scratch, std::size_t states) : m_scratch(scratch), m_states(states) {}
  ~ScratchLease() {
    if (m_states > kMostStatesKept) m_scratch = SearchScratch{};
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;

 private:
  SearchScratch& m_scratch;
  std::size_t m_states;
};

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
  const std::size_t columns = xs.size();
  const std::size_t rows = ys.size();
  const std::size_t states = columns * rows * kDirections;
  // States and the entries of the waiting ones are numbered in 32 bits; a
  // grid of more would not fit in memory anyway, and is given up before
  // its steps are worked out (a layer of 100,000 boxes has a grid of some
  // 10^11 nodes).
  if (states >= std::numeric_limits<std::uint32_t>::max() / 4) return {};
  const auto node = [columns](std::size_t i, std::size_t j) { return j * columns + i; };
  const std::size_t start = node(IndexOfValue(xs, from.x), IndexOfValue(ys, from.y));
  const std::size_t goal = node(IndexOfValue(xs, to.x), IndexOfValue(ys, to.y));
  const int startDirection = DirectionIndex(ends.fromDirection);
  const int goalDirection = DirectionIndex(ends.toDirection);
  // A way shut out of the goal would otherwise be known only after every
  // state of the grid was reached, as with the diagram-wide searches of
  // routes whose end lies in a closed pocket. On a large grid the pocket is
  // flooded before the grid's steps are worked out, which for a search over
  // a whole layer cost the square of its boxes.
  std::optional<bool> reachable;
  if (lookForShutEnd && columns * rows >= clear_way::GetLineByLineFrom())
    reachable = clear_way::GoalReachableLineByLine(obstacles, xs, ys, start, goal, goalDirection,
                                                   std::max<std::size_t>(columns * rows / 8, kLeastLineByLineWork));
  if (reachable.has_value() && !*reachable) return {};
  const std::vector<char> openAcross = clear_way::OpenSteps(obstacles, xs, ys, true);
  const std::vector<char> openDown = clear_way::OpenSteps(obstacles, ys, xs, false);
  if (lookForShutEnd && !reachable.has_value() &&
      !clear_way::GoalReachable(openAcross, openDown, columns, rows, start, goal, goalDirection))
    return {};
  // A bend costs as much as a run of a few clearances, so that the way
  // takes few of them.
  const std::int64_t bendCost = 4LL * std::max(clearance, 1);

  constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::max();
  const auto none = static_cast<std::uint32_t>(states);
  thread_local SearchScratch scratch;
  const ScratchLease lease(scratch, states);
  std::vector<std::int64_t>& cost = scratch.cost;
  std::vector<std::uint32_t>& previous = scratch.previous;
  cost.assign(states, kUnreached);
  previous.assign(states, none);
  std::int64_t dearestStep = bendCost;
  for (std::size_t i = 1; i < columns; ++i) dearestStep = std::max<std::int64_t>(dearestStep, xs[i] - xs[i - 1]);
  for (std::size_t j = 1; j < rows; ++j) dearestStep = std::max<std::int64_t>(dearestStep, ys[j] - ys[j - 1]);
  WaitingStates& waiting = scratch.waiting;
  waiting.Reset(dearestStep);
  std::int64_t* const costOf = cost.data();
  std::uint32_t* const previousOf = previous.data();
  const auto lower = [&](std::uint32_t t, std::int64_t c, std::uint32_t s) {
    if (c < costOf[t]) {
      costOf[t] = c;
      previousOf[t] = s;
      waiting.Add(c, t);
    }
  };
  for (int d = 0; d < kDirections; ++d) {
    // Leaving against the segment that arrived at from would run back.
    if (startDirection != kNoDirection && d == Opposite(startDirection)) continue;
    const auto s = static_cast<std::uint32_t>(start * kDirections + static_cast<std::size_t>(d));
    lower(s, startDirection != kNoDirection && d != startDirection ? bendCost : 0, none);
  }
  // The states are settled by cost and, at equal cost, by number: every
  // state of a cost is waiting once that cost is the least, as every step
  // costs something, and the first state to offer a state its least cost
  // becomes its previous one.
  std::uint32_t reached = none;
  std::int64_t best = kUnreached;
  std::int64_t c = 0;
  std::vector<std::uint32_t>& due = scratch.due;
  const auto width = static_cast<std::uint32_t>(columns);
  const auto height = static_cast<std::uint32_t>(rows);
  const std::uint32_t down = width * kDirections;
  // The goal's states, none when the goal is the start (a way must leave
  // the start before it arrives).
  const std::uint32_t goalStates = goal == start ? none : static_cast<std::uint32_t>(goal * kDirections);
  while (waiting.TakeCheapest(costOf, c, due) && c < best) {
    for (const std::uint32_t s : due) {
      const std::uint32_t n = s / kDirections;
      const std::uint32_t d = s % kDirections;
      if (s - d == goalStates) {
        if (goalDirection != kNoDirection && static_cast<int>(d) == Opposite(goalDirection)) continue;
        const std::int64_t total =
            c + (goalDirection != kNoDirection && static_cast<int>(d) != goalDirection ? bendCost : 0);
        if (total < best) {
          best = total;
          reached = s;
          // The rest of this cost can only arrive as dear.
          if (best <= c) break;
        }
        continue;
      }
      // Go on in direction d only; a turn is a state of its own at this node.
      const std::uint32_t i = n % width;
      const std::uint32_t j = n / width;
      switch (d) {
        case 0:
          if (i + 1 < width && openAcross[j * (width - 1) + i]) lower(s + kDirections, c + (xs[i + 1] - xs[i]), s);
          break;
        case 1:
          if (i > 0 && openAcross[j * (width - 1) + i - 1]) lower(s - kDirections, c + (xs[i] - xs[i - 1]), s);
          break;
        case 2:
          if (j + 1 < height && openDown[i * (height - 1) + j]) lower(s + down, c + (ys[j + 1] - ys[j]), s);
          break;
        default:
          if (j > 0 && openDown[i * (height - 1) + j - 1]) lower(s - down, c + (ys[j] - ys[j - 1]), s);
          break;
      }
      // Turning at this node: a quarter turn either way, never back. The
      // two turns from an axis are the other axis's two directions.
      const std::uint32_t turns = s - d + (d < 2 ? 2 : 0);
      lower(turns, c + bendCost, s);
      lower(turns + 1, c + bendCost, s);
    }
  }
  if (reached == none) return {};
  PointArray way;
  for (std::uint32_t s = reached; s != none; s = previous[s]) {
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
