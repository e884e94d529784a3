#pragma once

// Colour lookups of the drawing code over the palette, with the monochrome
// substitutes of printing, and the custom colours' stored form.

#include "engine/platform/colorref.h"
#include "engine/platform/pen.h"

namespace vorrel {

class Archive;
class MemoryBlock;

// Pen styles of the stored style records.
enum PenStyleCode { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4, kPenNull = 5 };

// A fill colour; white while printing in monochrome.
COLORREF GetDrawColor(int index);
// A pen or outline colour; black while printing in monochrome.
COLORREF GetLineDrawColor(int index);
// Palette entry as an alpha, red, green, blue value.
quint32 GetPaletteArgb(int index, int alpha);
// The pen style of a stored style code; codes outside 0 to 6 give a solid pen.
int GetPenStyle(int code);
// The pen of a style record's pen style byte, which holds the pen style
// itself; a value beyond the known styles draws solid.
PenStyle PenStyleFromCode(int code);

// The 16 custom colours as one block of 64 bytes.
void WriteCustomColours(Archive& ar);
// A stored white leaves the custom colour as it is.
void ReadCustomColors(Archive& ar);

// The kind of a clipboard record: its first int32; 0 for no block.
int PeekGlobalInt(const MemoryBlock* block);

}  // namespace vorrel
