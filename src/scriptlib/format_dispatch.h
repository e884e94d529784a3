#pragma once

// Picks the converter that rewrites a source into old script, by the source
// format setting or by trying the formats in a fixed order.

#include <cstdio>

namespace scrib {

enum SourceFormat : int {
  kFormatAscii = 0,
  kFormatLotus = 1,
  kFormatWord = 2,
  kFormatWordPerfect = 3,
  kFormatOther = 4,
  kFormatAutomatic = 5,
  kFormatDbase = 6,
  kFormatProse = 7,
  kFormatExcel = 8,
};

// Converts the source into the work file; the format code used (the one found
// in automatic mode), or -1 when nothing could convert it. A converter that
// fails for a format that was given reports "Couldn't convert source file.";
// ConversionFailed then tells so.
int ConvertByFormat(const char* source, const char* workFile);

// True when the last ConvertByFormat reported a failed conversion.
bool ConversionFailed();

// The format's name of the string table ("" for the prose format).
const char* FormatName(int format);

// The text test of the dispatcher: 0 when the first 200 bytes hold a line
// end (or the file ends there) and no byte that text never holds, else -1;
// invalid tells whether such a byte was met. The file is rewound.
int CheckTextBytes(std::FILE* file, bool* invalid);

}  // namespace scrib
