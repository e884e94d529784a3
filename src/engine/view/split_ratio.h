#pragma once

// The arithmetic of the document window's split: the share of the first
// pane (left or top) as a ratio, the pane sizes it gives for an extent, and
// the integer form in which the ratio travels in messages (times 100000).

#include <cstdint>
#include <optional>
#include <utility>

namespace vorrel {

inline constexpr float kDefaultSplitRatio = 0.5F;
inline constexpr std::uint32_t kSplitRatioScale = 100000;

// A ratio from a message or a file: outside 0 to 1, or not a number, is
// brought into that range (0.5 for not a number).
float ClampSplitRatio(float ratio);

// The first pane gets the extent times the ratio, truncated toward zero,
// the second the rest; neither is below 0.
std::pair<int, int> SplitExtent(int extent, float ratio);

// The ratio of a message's wParam, clamped.
float SplitRatioFromMessage(std::uint64_t wParam);

// The ratio the panes stand in now, and its message form a * 100000 / (a + b)
// in integer arithmetic; none when both panes are empty.
std::optional<float> SplitRatioOfPanes(int first, int second);
std::optional<std::uint32_t> SplitRatioMessageValue(int first, int second);

// The pane sizes of a split choice for an extent, the choices in the order
// of the window's split commands: 0 half and half, 1 all to the first pane
// (the diagram), 2 all to the second; none for any other.
std::optional<std::pair<int, int>> SplitChoiceSizes(int choice, int extent);

}  // namespace vorrel
