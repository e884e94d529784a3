/*
 * Checks that presets and box sizes convert into each other, and what each direction answers when
 * there is no match: an empty size or kShapeCustom.
 */
#include "engine/view/shape_size_presets.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(ShapeSizePresets, PresetsAndSizesMatchBothWays) {
  const struct {
    int preset;
    Size size;
  } cases[] = {{kShapeTiny, {48, 24}}, {kShapeSmall, {96, 48}}, {kShapeMedium, {144, 72}}, {kShapeLarge, {192, 96}}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetPresetBoxSize(c.preset), c.size) << c.preset;
    EXPECT_EQ(GetSizePreset(c.size.cx, c.size.cy), c.preset) << c.preset;
  }
  for (int other : {int{kShapeCustom}, -1, 5, 100}) EXPECT_EQ(GetPresetBoxSize(other), Size(0, 0)) << other;
}

TEST(ShapeSizePresets, EverySizeThatIsNotAnExactPresetIsCustom) {
  // One unit off is enough, as 49 by 24 shows, and 96 by 24 mixes the sides of two presets.
  const Size sizes[] = {{48, 48}, {96, 24}, {49, 24}, {0, 0}, {240, 120}, {-48, -24}, {47, 23}};
  for (const Size& size : sizes) EXPECT_EQ(GetSizePreset(size.cx, size.cy), kShapeCustom) << size.cx << "x" << size.cy;
}
