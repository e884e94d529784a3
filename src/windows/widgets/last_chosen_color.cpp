/*
 * Keeps three colours in a file-wide array that the reader and the writer index through one shared
 * mapping.
 */
#include "windows/widgets/last_chosen_color.h"

namespace vorrel {

namespace {

COLORREF g_lastChosen[3] = {kAutomaticColor, kAutomaticColor, kAutomaticColor};

// Bounds the index: kind 7 or -1 gives slot 0.
int SlotOf(int kind) { return kind == kFillColorKind || kind == kLineColorKind ? kind : kTextColorKind; }

}  // namespace

COLORREF GetLastChosenColor(int kind) { return g_lastChosen[SlotOf(kind)]; }

void SetLastChosenColor(int kind, COLORREF colour) { g_lastChosen[SlotOf(kind)] = colour; }

}  // namespace vorrel
