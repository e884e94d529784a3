#pragma once

// What drawing takes from an object's style record beyond its colours: the
// brush of its fill, the rectangles of its shadow and stacked frames and
// the frame its text keeps inside.

#include "engine/platform/brush.h"
#include "engine/platform/geometry.h"

#include <QtGlobal>

namespace vorrel {

class CDC;
class DiagramObject;
struct StyleAttributes;

// Shadows and stacked frames stand this many units apart per depth step.
inline constexpr int kFrameStep = 3;
inline constexpr quint8 kFrameDepthMask = 0x0F;

// The frame depth, the low nibble of the style's frame-depth byte.
int GetFrameDepth(const StyleAttributes& style);
// r with each side moved n units: outwards where the style's frame-side bit
// is set, inwards where it is clear.
Rect GetFrameRect(const StyleAttributes& style, Rect r, int n);

// The brush of an object's fill: solid in the fill colour (index 40 takes
// the style's own fill RGB), or for fill patterns 1 to 6 a hatch brush in
// the fill colour. fillIndex stands in for the style's fill colour.
Brush GetFillBrush(const StyleAttributes& style, int fillIndex);
Brush GetFillBrush(const StyleAttributes& style);

// The object's laid-out text drawn into r, narrowed on the left and right
// by the object's line width and text margin, on a transparent background.
void DrawTextInFrame(CDC* dc, const DiagramObject& object, Rect r);

}  // namespace vorrel
