#pragma once

// The colours last chosen in the colour buttons, one per kind, kept while
// the program runs. Each starts as Automatic, the default colour of the
// control that applies it.

#include "engine/platform/colorref.h"

namespace vorrel {

enum ColorKind { kTextColorKind = 0, kFillColorKind = 1, kLineColorKind = 2 };

inline constexpr COLORREF kAutomaticColor = 0xFF000000;

// Kind 1 the fill colour, 2 the line colour, any other kind the text colour.
COLORREF GetLastChosenColor(int kind);
void SetLastChosenColor(int kind, COLORREF colour);

}  // namespace vorrel
