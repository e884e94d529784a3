/*
 * Turns palette indexes and stored style codes into the colours and pen styles the drawing code
 * uses, and moves the custom colours between the palette and an archive.
 */
#include "engine/model/object_colors.h"

#include "engine/platform/archive.h"
#include "engine/platform/memory_block.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"

#include <array>

namespace vorrel {

COLORREF GetDrawColor(int index) {
  return GetPaletteColor(IsMonochromePrinting() ? kPaletteWhite : index);
}

COLORREF GetLineDrawColor(int index) {
  return GetPaletteColor(IsMonochromePrinting() ? kPaletteBlack : index);
}

quint32 GetPaletteArgb(int index, int alpha) {
  const COLORREF c = GetPaletteColor(index);
  // Alpha lands in bits 24 to 31 and only its low byte counts, so an alpha of 256 gives 0.
  return (static_cast<quint32>(alpha & 0xFF) << 24) | (static_cast<quint32>(GetRValue(c)) << 16) |
         (static_cast<quint32>(GetGValue(c)) << 8) | static_cast<quint32>(GetBValue(c));
}

int GetPenStyle(int code) {
  // The index is the stored code and the entry the style, one lower from code 1 on: code 2 gives
  // kPenDash, which is 1.
  static constexpr std::array<int, 7> kStyles = {kPenSolid, kPenSolid,      kPenDash, kPenDot,
                                                 kPenDashDot, kPenDashDotDot, kPenNull};
  if (code < 0 || code >= static_cast<int>(kStyles.size())) return kPenSolid;
  return kStyles[static_cast<std::size_t>(code)];
}

PenStyle PenStyleFromCode(int code) {
  if (code < static_cast<int>(PenStyle::Solid) || code > static_cast<int>(PenStyle::InsideFrame)) return PenStyle::Solid;
  return static_cast<PenStyle>(code);
}

void WriteCustomColours(Archive& ar) {
  for (int i = 0; i < kCustomColorCount; ++i) ar.WriteUInt32(GetPaletteColor(kFirstCustomColor + i));
}

void ReadCustomColors(Archive& ar) {
  for (int i = 0; i < kCustomColorCount; ++i) {
    const COLORREF colour = ar.ReadUInt32();
    // The value has been read by now, so a skipped white still moves the archive on to the next
    // colour.
    if (colour != GetPaletteColor(kPaletteWhite)) SetPaletteColor(kFirstCustomColor + i, colour);
  }
}

int PeekGlobalInt(const MemoryBlock* block) {
  // A block too short for one int32 also gives 0.
  if (!block || block->Size() < 4) return 0;
  Archive ar(block->Bytes().left(4));
  return ar.ReadInt32();
}

}  // namespace vorrel
