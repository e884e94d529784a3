#pragma once

// The outline of an orthogonal connector route: square, rounded or
// chamfered corners, and jumps where other lines cross it.

#include "engine/model/point_array.h"

namespace vorrel {

class CDC;

// Corner styles of the display word.
enum LineCorners : int { kCornersSquare = 0, kCornersRound = 1, kCornersChamfer = 2 };

// Jump styles of the display word: above the line for 1 to 3, below it for
// 4 to 6, whichever way the line runs.
enum LineJumpStyle : int {
  kJumpNone = 0,
  kJumpArcAbove = 1,
  kJumpPeakAbove = 2,
  kJumpBridgeAbove = 3,
  kJumpArcBelow = 4,
  kJumpPeakBelow = 5,
  kJumpBridgeBelow = 6,
};

inline constexpr int kCornerRadius = 10;
// Shortest legs that still take a rounded or chamfered corner: at the first
// and last corner, and at every corner between.
inline constexpr int kEndCornerLeg = 10;
inline constexpr int kInnerCornerLeg = 20;
inline constexpr int kJumpHalfWidth = 5;
inline constexpr int kJumpHeight = 5;
// Jumps keep more than this from the ends of their segment.
inline constexpr int kJumpEndClearance = 4;

// One jump at (x, y) on a horizontal segment drawn towards larger x
// (direction +1) or smaller x (-1), from the current position.
void DrawJump(CDC& dc, int x, int y, int direction, int style);
// A line from the current position to to, jumping at every jump point that
// lies on it clear of its ends. jumps are sorted by x.
void DrawSegmentWithJumps(CDC& dc, Point to, const PointArray& jumps, int style);
// The whole route with the selected pen. zoomPercent is the view's zoom (100
// while printing); it decides how far the legs reach into rounded corners.
void DrawRoute(CDC& dc, const PointArray& route, int corners, const PointArray& jumps, int jumpStyle, int zoomPercent);

}  // namespace vorrel
