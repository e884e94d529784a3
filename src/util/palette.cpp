/*
 * Keeps one colour table for the whole process, the basic colours first and the custom colours
 * behind them, and looks colours up by index or by value. Every access goes through Palette(),
 * which fills the table on first use.
 */
#include "util/palette.h"

#include <array>

namespace vorrel {

namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255);

// The basic colours of the colour dialog, six rows of eight.
constexpr std::array<ColorRef, kFirstCustomColor> kBasicColors = {
    Rgb(255, 128, 128), Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(0, 255, 128),
    Rgb(128, 255, 255), Rgb(0, 128, 255),   Rgb(255, 128, 192), Rgb(255, 128, 255),
    Rgb(255, 0, 0),     Rgb(255, 255, 0),   Rgb(128, 255, 0),   Rgb(0, 255, 64),
    Rgb(0, 255, 255),   Rgb(0, 128, 192),   Rgb(128, 128, 192), Rgb(255, 0, 255),
    Rgb(128, 64, 64),   Rgb(255, 128, 64),  Rgb(0, 255, 0),     Rgb(0, 128, 128),
    Rgb(0, 64, 128),    Rgb(128, 128, 255), Rgb(128, 0, 64),    Rgb(255, 0, 128),
    Rgb(128, 0, 0),     Rgb(255, 128, 0),   Rgb(0, 128, 0),     Rgb(0, 128, 64),
    Rgb(0, 0, 255),     Rgb(0, 0, 160),     Rgb(128, 0, 128),   Rgb(128, 0, 255),
    Rgb(64, 0, 0),      Rgb(128, 64, 0),    Rgb(0, 64, 0),      Rgb(0, 64, 64),
    Rgb(0, 0, 128),     Rgb(0, 0, 64),      Rgb(64, 0, 64),     Rgb(64, 0, 128),
    Rgb(0, 0, 0),       Rgb(128, 128, 0),   Rgb(128, 128, 64),  Rgb(128, 128, 128),
    Rgb(64, 128, 128),  Rgb(192, 192, 192), Rgb(64, 0, 64),     Rgb(255, 255, 255),
};

std::array<ColorRef, kPaletteSize> MakeDefaultPalette() {
  std::array<ColorRef, kPaletteSize> palette{};
  // Custom entries start out white until SetPaletteColor changes them.
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = i < kFirstCustomColor ? kBasicColors[i] : kWhite;
  return palette;
}

std::array<ColorRef, kPaletteSize>& Palette() {
  static std::array<ColorRef, kPaletteSize> palette = MakeDefaultPalette();
  return palette;
}

}  // namespace

ColorRef GetPaletteColor(int index) {
  // A bad index falls back to entry 0, which is Rgb(255, 128, 128) by default, not black.
  if (index < 0 || index >= kPaletteSize) index = 0;
  return Palette()[index];
}

int GetPaletteIndex(ColorRef colour) {
  const auto& palette = Palette();
  for (int i = 0; i < kPaletteSize; ++i) {
    // The first match wins: Rgb(64, 0, 64) stands at 38 and 46 in the default palette and gives
    // 38.
    if (palette[i] == colour) return i;
  }
  // A colour that is not in the palette is answered with the index of black, so callers cannot
  // tell the two apart.
  return kPaletteBlack;
}

void SetPaletteColor(int index, ColorRef colour) {
  if (index >= 0 && index < kPaletteSize) Palette()[index] = colour;
}

// This also drops the custom colours.
void ResetPalette() { Palette() = MakeDefaultPalette(); }

}  // namespace vorrel
