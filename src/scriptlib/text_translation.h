#pragma once

// Byte translation of other text: every source byte is replaced by the text
// that a translation table gives it.

#include <cstdio>

namespace scrib {

inline constexpr int kReplacementLimit = 7;  // bytes of one replacement text

// Fills the table: the default, then the lines of the table file when one is
// named and opens.
void LoadTranslation(const char* tableFile);

// Decodes the escapes of a replacement in place.
void ParseEscape(char* text);

// The replacement of one byte in the loaded table.
const char* TranslationOf(int byte);

// 0, or -1 when a line reaches 800 characters (the source is no text).
int ConvertOther(std::FILE* source, std::FILE* out, const char* tableFile);

// Translation mode: the source translated into the open description file.
void TranslateSource(const char* tablePath);

}  // namespace scrib
