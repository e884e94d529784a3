#pragma once

// The program's palette of 64 colours that objects refer to by index: the 48
// basic colours of the colour dialog and the document's 16 custom colours.

#include "engine/platform/colorref.h"

namespace vorrel {

constexpr int kPaletteSize = 64;
constexpr int kFirstCustomColor = 48;
constexpr int kCustomColorCount = 16;

// Named entries of the basic colours.
constexpr int kPaletteLightYellow = 1;
constexpr int kPaletteRed = 8;
constexpr int kPaletteBlack = 40;
constexpr int kPaletteGrey = 43;
constexpr int kPaletteWhite = 47;

// Entry index; an index outside the palette gives entry 0.
COLORREF GetPaletteColor(int index);
// The first index whose entry is colour; black (40) when none is.
int GetPaletteIndex(COLORREF colour);
// The index that stands for colour: the first entry holding it; else a custom
// entry still unset (white), which takes the colour; else the nearest entry.
// Never silently black, unlike GetPaletteIndex.
int StorePaletteColor(COLORREF colour);
// Ignored for an index outside the palette.
void SetPaletteColor(int index, COLORREF colour);
// The basic colours, and white in every custom entry.
void ResetPalette();

}  // namespace vorrel
