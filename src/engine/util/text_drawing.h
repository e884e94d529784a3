#pragma once

// Texts drawn into rectangles by the small markers and labels of the diagram.

#include "engine/platform/geometry.h"

#include <QString>

namespace vorrel {

class CDC;

// Modes of DrawTextInRect.
enum TextInRectMode : int {
  kTextTopLeft = 0,   // from the top-left corner, broken at words
  kTextCentredInRect = 1,   // one line, centred both ways
};

void DrawTextInRect(CDC* dc, const QString& text, const Rect& rect, int mode);

}  // namespace vorrel
