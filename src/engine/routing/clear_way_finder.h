#pragma once

// An orthogonal way between two points that keeps out of the inside of
// every rectangle given, for the routes whose rules ran them through a box.
// The way runs on a sparse grid: the two points' own coordinates, a
// clearance beside every rectangle's edges and the middle of every gap
// between edges; of the ways on it, the one of least length and bends wins,
// and it never turns back on the segments before and after it.

#include "engine/model/point_array.h"
#include "engine/platform/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vorrel {

struct ClearWayEnds {
  Point from;
  // The direction of the segment that arrives at from (one of x, y is 0,
  // the other -1 or 1): the way does not turn back on it.
  Point fromDirection;
  Point to;
  // The direction of the segment that leaves to for the end box: the way
  // does not arrive against it.
  Point toDirection;
};

// The way from ends.from to ends.to, both included and corners only,
// inside bounds; empty when the rectangles shut every way. Touching a
// rectangle's edge does not count as entering it.
PointArray FindClearWay(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                        const Rect& bounds);

// The same search without first asking whether the goal can be reached at
// all: every search then runs until it finds the way or has reached every
// state. The answers are the same; it stands as the plain form the quick
// answer for a shut-in end is checked against.
PointArray FindClearWayBySearchAlone(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance,
                                     const Rect& bounds);

// The ways of one pass over a layer's routes. A diagram repeats its
// structures, and with them the searches: a search whose rectangles, bounds
// and other end stand where an earlier one's stood, seen from its start,
// gives the earlier way moved to its own start, without searching again.
// The grid's middle coordinates are halved with rounding towards zero, which
// commutes with the move only while no edge changes sign: searches with
// edges left of or above the origin are made anew each time.
class ClearWayMemo {
 public:
  PointArray Find(const std::vector<Rect>& obstacles, const ClearWayEnds& ends, int clearance, const Rect& bounds);

 private:
  using Edges = std::array<int, 4>;
  // One search made: its rectangles, seen from its start, in the order they
  // came in and (once asked for) in sorted order, for the set they make.
  struct Search {
    std::array<int, 11> ends;
    std::vector<Edges> rects;
    std::vector<Edges> sorted;
    PointArray way;
  };
  static bool SameSet(Search& kept, const std::vector<Edges>& rects, std::vector<Edges>& sorted);
  // The searches by a hash that does not depend on the rectangles' order.
  std::unordered_map<std::uint64_t, std::vector<Search>> m_ways;
};

// Whether the segment from a to b passes through the inside of r (running
// along an edge or ending on it does not).
bool PassesThroughInside(const Rect& r, Point a, Point b);
// The same by clipping the segment's parameter range, for any segment.
bool PassesThroughInsideClipped(const Rect& r, Point a, Point b);

}  // namespace vorrel
