#pragma once

// The grid of a clear-way search (clear_way_finder.h): which steps between
// neighbouring grid nodes stay out of the rectangles, and whether the goal
// can be reached over them at all. The grid of a search over a whole layer
// has about as many lines as the layer has box edges on each axis, so its
// nodes grow with the square of the boxes; an end shut in a pocket is
// nonetheless told by flooding the pocket alone, with the steps of each
// grid line worked out only once a flood reaches the line.

#include "engine/platform/geometry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vorrel::clear_way {

// The four directions: +x, -x, +y, -y.
constexpr int kDirections = 4;
constexpr int kNoDirection = -1;

// The position of v in the sorted values, or of the first value above it.
std::size_t IndexOfValue(const std::vector<int>& values, int v);

// For every grid line across the other axis (at lines[j]), which steps
// between neighbouring values along it stay out of the rectangles:
// open[j * (along.size() - 1) + i] for the step from along[i] to along[i + 1].
std::vector<char> OpenSteps(const std::vector<Rect>& obstacles, const std::vector<int>& along,
                            const std::vector<int>& lines, bool horizontal);

// Whether the goal can be reached at all, found without costs, over the
// steps OpenSteps gives on the rows (openAcross) and on the columns
// (openDown): a way steps between neighbouring grid nodes over open steps,
// it ends on the first step into the goal, and that step must not run
// against the direction the way leaves the goal in (goalDirection, or
// kNoDirection).
bool GoalReachable(const std::vector<char>& openAcross, const std::vector<char>& openDown, std::size_t columns,
                   std::size_t rows, std::size_t start, std::size_t goal, int goalDirection);

// The same answer with the steps of a grid line worked out once a flood
// reaches it, on the grid of the columns at xs and the rows at ys; none
// once more than `most` nodes and steps were looked at, where the whole
// grid at once costs less.
std::optional<bool> GoalReachableLineByLine(const std::vector<Rect>& obstacles, const std::vector<int>& xs,
                                            const std::vector<int>& ys, std::size_t start, std::size_t goal,
                                            int goalDirection, std::size_t most);

// From how many grid nodes on a search tells a shut-in end line by line;
// the tests lower it to hold both forms to the same answers.
std::size_t GetLineByLineFrom();
void SetLineByLineFrom(std::size_t nodes);

}  // namespace vorrel::clear_way
