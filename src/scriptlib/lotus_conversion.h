#pragma once

// Lotus worksheets rewritten as old script: one statement per row, or an
// outline by the hierarchical keys of the first column when the chosen range
// starts with the cell text "{*KEY}".

#include "scriptlib/sheet_lines.h"

#include <cstddef>
#include <cstdio>

namespace scrib {

inline constexpr std::size_t kLotusDataLimit = kSheetDataLimit;
inline constexpr int kLotusCellWidth = 80;
inline constexpr int kLotusKeyLimit = 2000;

using LotusRecord = SheetRecord;

// 0, or -1 when the file is not a Lotus worksheet.
int ConvertLotus(std::FILE* source, std::FILE* out);
int ConvertLotusCells(std::FILE* source);

// Checks the first record and finds the key-named range; -1 without a valid BOF.
int ReadLotusHeader(std::FILE* source);

// The cell's text: at least 80 characters wide, a longer label keeps its length.
// text must hold kLotusDataLimit + 1 bytes.
void FormatLotusCell(const LotusRecord& record, char* text);

// The value formatted by the format byte, right-aligned in the cell width
// ("*" across the width when it does not fit). text holds 81 bytes.
void FormatNumberText(char* text, int format, double value);

// PadCompare of the keys after padding the shorter one with blanks.
int PaddedKeyDelta(const char* a, const char* b);

}  // namespace scrib
