#include "engine/view/shape_size_presets.h"

namespace vorrel {

namespace {
constexpr int kTinyWidth = 48;
constexpr int kTinyHeight = 24;
}  // namespace

Size GetPresetBoxSize(int preset) {
  if (preset < kShapeTiny || preset > kShapeLarge) return Size(0, 0);
  return Size(kTinyWidth * (preset + 1), kTinyHeight * (preset + 1));
}

int GetSizePreset(int width, int height) {
  // Measured in single precision, as the pages always have: only whole
  // multiples of the tiny size match.
  const float across = static_cast<float>(width) / kTinyWidth;
  const float down = static_cast<float>(height) / kTinyHeight;
  for (int preset = kShapeTiny; preset <= kShapeLarge; ++preset) {
    if (across == static_cast<float>(preset + 1) && down == static_cast<float>(preset + 1)) return preset;
  }
  return kShapeCustom;
}

}  // namespace vorrel
