#pragma once

// The part codes a selected deployment table answers a hit test with beyond
// the grips of a rectangle: band edges, lanes edges and lane boundaries. The
// last digit of an edge code is the grip number of the edge that moves.
// Part codes only pass between the table and the mouse tracker; they are
// never stored.

namespace vorrel {

enum DeploymentPart : int {
  kTopBandEdge = 201,
  kRightBandEdge = 203,
  kBottomBandEdge = 205,
  kLeftBandEdge = 207,
  // Codes up to this one move an outer edge.
  kLastOuterEdgePart = 209,
  kFirstInnerEdgePart = 210,
  kLanesBottomEdge = 211,
  kLanesLeftEdge = 213,
  kLanesTopEdge = 215,
  kLanesRightEdge = 217,
  kFirstBoundaryPart = 300,
  kFirstColumnBoundary = 300,
  kFirstRowBoundary = 400,
};

// Column boundaries past the hundredth would run into the row codes; they
// are numbered from here on instead.
inline constexpr int kFarColumnBoundaryBase = 0x40000000;
inline constexpr int kNearColumnBoundaryCount = kFirstRowBoundary - kFirstColumnBoundary;

// Edge grip numbers, as the last digit of the edge codes.
enum EdgeGrip : int { kTopGrip = 1, kRightGrip = 3, kBottomGrip = 5, kLeftGrip = 7 };

struct LaneBoundary {
  bool column = false;
  int index = -1;  // -1: the code names no boundary
};

inline constexpr int ColumnBoundaryCode(int index) {
  return index < kNearColumnBoundaryCount ? kFirstColumnBoundary + index : kFarColumnBoundaryBase + index;
}
inline constexpr int RowBoundaryCode(int index) { return kFirstRowBoundary + index; }

inline constexpr LaneBoundary DecodeLaneBoundary(int code) {
  if (code >= kFarColumnBoundaryBase) return {true, code - kFarColumnBoundaryBase};
  if (code >= kFirstRowBoundary) return {false, code - kFirstRowBoundary};
  if (code >= kFirstColumnBoundary) return {true, code - kFirstColumnBoundary};
  return {};
}

}  // namespace vorrel
