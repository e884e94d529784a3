#pragma once

// Where a widget lies on the screen, in the engine's rectangle: what the
// document asks of its views when it looks for the window under a point.

#include "engine/platform/geometry.h"

class QWidget;

namespace vorrel {

// Empty for a widget that is not shown.
Rect ScreenRectOf(const QWidget& widget);

}  // namespace vorrel
