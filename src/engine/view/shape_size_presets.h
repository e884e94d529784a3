#pragma once

// The size buttons of the shape pages ("Tiny", "Small", "Medium", "Large",
// "Custom"): a preset and the box size it stands for.

#include "engine/platform/geometry.h"

namespace vorrel {

enum ShapeSizePreset { kShapeTiny = 0, kShapeSmall = 1, kShapeMedium = 2, kShapeLarge = 3, kShapeCustom = 4 };

// 48 x 24 times (preset + 1); 0 x 0 for Custom and anything else.
Size GetPresetBoxSize(int preset);
// The preset whose size this is exactly; Custom for every other size.
int GetSizePreset(int width, int height);

}  // namespace vorrel
