#pragma once

// The cluster styles of box format byte 3 as the layout reads them, and the
// four directions of format byte 7.

namespace vorrel {

enum ClusterStyle : int {
  kStyleTree = 0,
  kStyleStaggered = 1,
  kStyleRowsOfTwo = 2,
  kStyleRowsOfTwoLoose = 3,
  kStyleStacked = 4,
  kStyleStackedRight = 5,
  kStyleLeafRuns = 6,
  kStyleStackedUnder = 7,
  kStyleStackedRightOver = 8,
  kFirstDecisionStyle = 9,
  kLastDecisionStyle = 20,
  kFirstCaseStyle = 21,
  kCaseCentredLast = 23,
  kCaseOverLast = 26,
  kLastCaseStyle = 32,
  kFirstLoopStyle = 33,
  kLoopSideLeft = 37,
  kLoopSideRight = 38,
  kFishboneStyle = 39,
  kFishboneStaggered = 40,
  kFishboneStaggeredPairs = 41,
  kFishboneTopOnly = 42,
  kFishboneBottomOnly = 43,
  kClusterStyleCount = 44,
};

inline bool IsFishboneStyle(int style) { return style >= kFishboneStyle && style <= kFishboneBottomOnly; }

// Directions: 0 top to bottom, 1 right to left, 2 bottom to top, 3 left to
// right.
enum LayoutDirection : int { kTopToBottom = 0, kRightToLeft = 1, kBottomToTop = 2, kLeftToRight = 3 };

inline bool IsSideways(int direction) { return direction == kRightToLeft || direction == kLeftToRight; }

}  // namespace vorrel
