#pragma once

// Where a line meets a box is stored relative to the direction of the
// boxes' structure: code 0 is the first quarter of the leading side, and so
// on round the box. The connection-point preview shows the twelve side
// points of a top-to-bottom box, so a stored code is turned for the
// structure's direction before it is shown, and a point picked on the
// preview is turned back before it is stored. Code 12 is the automatic
// side (the box's centre in the preview) in every direction.

#include <array>

namespace vorrel {

inline constexpr int kSideMapDirections = 4;
inline constexpr int kSideMapCodes = 13;
inline constexpr int kAutomaticSideCode = 12;

// Per direction (0 top-to-bottom, 1 right-to-left, 2 bottom-to-top,
// 3 left-to-right), the shown point of every stored code 0 to 12.
inline constexpr std::array<std::array<int, kSideMapCodes>, kSideMapDirections> SideMapTable = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    {3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 12},
    {8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 10, 9, 12},
    {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 12},
}};

// The shown point of a stored code. A direction outside the table shows
// codes as they are; a code outside 0 to 12 (a damaged record) is shown as
// the automatic side.
int ShownSide(int direction, int stored);
// The stored code of a shown point: the inverse of ShownSide; a point
// outside 0 to 12 gives the automatic side.
int StoredSide(int direction, int shown);

}  // namespace vorrel
