#pragma once

// Shape numbers (cluster styles, format byte 3) that change how the box
// tree is built, linked and restyled.

namespace vorrel::box_shapes {

// Tree heads: shapes 0 up to this one.
inline constexpr int kLastTree = 8;
// Decision heads: IF shapes, then CASE shapes.
inline constexpr int kFirstDecision = 9;
inline constexpr int kLastIf = 20;
inline constexpr int kFirstCase = 21;
inline constexpr int kLastDecision = 32;
// Loop heads.
inline constexpr int kFirstLoop = 33;
inline constexpr int kLastLoop = 38;
// Loop heads from here on keep the direct line to the continuation while
// expanded.
inline constexpr int kFirstOpenLoop = 35;
// Loops drawn with a line that returns to the head.
inline constexpr int kLoopReturnLeft = 37;
inline constexpr int kLoopReturnRight = 38;
// Fishbone structures; as loop heads their lines to the children carry no
// arrows.
inline constexpr int kFirstFishbone = 39;
inline constexpr int kLastFishbone = 43;

}  // namespace vorrel::box_shapes
