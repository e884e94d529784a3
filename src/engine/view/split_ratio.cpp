/*
 * Converts between a split ratio, the sizes of two panes and the integer sent in messages.
 * Incoming ratios pass through ClampSplitRatio, so the sizes derived from them stay within the
 * extent.
 */
#include "engine/view/split_ratio.h"

#include <algorithm>
#include <cmath>

namespace vorrel {

float ClampSplitRatio(float ratio) {
  // Needs its own test because std::clamp compares, and every comparison with NaN is false, so NaN
  // would come through unchanged.
  if (std::isnan(ratio)) return kDefaultSplitRatio;
  return std::clamp(ratio, 0.0F, 1.0F);
}

std::pair<int, int> SplitExtent(int extent, float ratio) {
  extent = std::max(extent, 0);
  const int first = std::clamp(static_cast<int>(static_cast<float>(extent) * ClampSplitRatio(ratio)), 0, extent);
  // Taking the rest by subtraction keeps the sum exact: extent 101 at 0.5 gives 50 and 51.
  return {first, extent - first};
}

float SplitRatioFromMessage(std::uint64_t wParam) {
  return ClampSplitRatio(static_cast<float>(static_cast<std::uint32_t>(wParam)) / static_cast<float>(kSplitRatioScale));
}

std::optional<float> SplitRatioOfPanes(int first, int second) {
  first = std::max(first, 0);
  second = std::max(second, 0);
  if (first + second == 0) return std::nullopt;
  return static_cast<float>(first) / static_cast<float>(first + second);
}

std::optional<std::uint32_t> SplitRatioMessageValue(int first, int second) {
  first = std::max(first, 0);
  second = std::max(second, 0);
  if (first + second == 0) return std::nullopt;
  // Widened to 64 bits because first * 100000 exceeds a 32-bit int from 21475 on. Panes of 100 and
  // 300 give 25000.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(first) * kSplitRatioScale / (first + second));
}

std::optional<std::pair<int, int>> SplitChoiceSizes(int choice, int extent) {
  switch (choice) {
    case 0:
      return std::pair{extent / 2, extent / 2};
    case 1:
      return std::pair{extent, 0};
    case 2:
      return std::pair{0, extent};
    default:
      return std::nullopt;
  }
}

}  // namespace vorrel
