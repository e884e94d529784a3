/*
 * Translates between colours and palette indices over one static table that the functions here
 * reach through Palette(), so a change made by one call shows in the later ones. Look-ups scan
 * from index 0 upwards, and the first match wins. StorePaletteColor and SetPaletteColor change
 * single entries; ResetPalette replaces the whole table.
 */
#include "engine/util/palette.h"

#include <array>

namespace vorrel {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The basic colours of the colour dialog, six rows of eight.
constexpr std::array<COLORREF, kFirstCustomColor> kBasicColors = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

std::array<COLORREF, kPaletteSize> MakeDefaultPalette() {
  std::array<COLORREF, kPaletteSize> palette{};
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = i < kFirstCustomColor ? kBasicColors[i] : kWhite;
  return palette;
}

// The table is built on the first call, so it is filled whichever function comes first.
std::array<COLORREF, kPaletteSize>& Palette() {
  static std::array<COLORREF, kPaletteSize> palette = MakeDefaultPalette();
  return palette;
}

}  // namespace

COLORREF GetPaletteColor(int index) {
  if (index < 0 || index >= kPaletteSize) index = 0;
  return Palette()[index];
}

// A result of kPaletteBlack does not tell black from a colour that is absent.
int GetPaletteIndex(COLORREF colour) {
  const auto& palette = Palette();
  for (int i = 0; i < kPaletteSize; ++i) {
    if (palette[i] == colour) return i;
  }
  return kPaletteBlack;
}

int StorePaletteColor(COLORREF colour) {
  // Drops the byte above the three colour channels, so that it cannot spoil the comparisons below.
  colour &= 0xFFFFFF;
  auto& palette = Palette();
  // This search comes before a custom entry is taken, so no colour uses up a second one. With the
  // default basic colours, white ends here at 47.
  for (int i = 0; i < kPaletteSize; ++i) {
    if (palette[i] == colour) return i;
  }
  for (int i = kFirstCustomColor; i < kPaletteSize; ++i) {
    if (palette[i] == kWhite) {
      palette[i] = colour;
      return i;
    }
  }
  const auto distance = [colour](COLORREF other) {
    const int r = GetRValue(colour) - GetRValue(other);
    const int g = GetGValue(colour) - GetGValue(other);
    const int b = GetBValue(colour) - GetBValue(other);
    return r * r + g * g + b * b;
  };
  // Smallest sum of squared channel differences; the strict comparison gives a tie to the lower
  // index. With no custom entry free or closer, RGB(250, 0, 0) lands on red, entry 8, at distance
  // 25.
  int nearest = 0;
  for (int i = 1; i < kPaletteSize; ++i) {
    if (distance(palette[i]) < distance(palette[nearest])) nearest = i;
  }
  return nearest;
}

// Basic entries can be overwritten too, and keep the new colour until ResetPalette.
void SetPaletteColor(int index, COLORREF colour) {
  if (index >= 0 && index < kPaletteSize) Palette()[index] = colour;
}

void ResetPalette() { Palette() = MakeDefaultPalette(); }

}  // namespace vorrel
