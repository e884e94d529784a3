#pragma once

// Small routines over zero-terminated 8-bit texts that the whole library
// shares: box-text treatment, the field comparison of the converters, path
// pieces and the text helpers of box building. Routines that lengthen a text
// take the size of its buffer and never write past it. Paths accept "/" as a
// separator as well as "\" and ":"; where a routine adds a separator it adds
// "/" to a path written with "/" and "\" otherwise.

#include <cstddef>

namespace scrib {

// snprintf that is meant to cut: the text is cut to the buffer.
__attribute__((format(printf, 3, 4))) int FormatInto(char* buffer, std::size_t size, const char* format, ...);

int IsBlankChar(int c);
void TrimTrailingBlanks(char* text);
int HasLetterAnyCase(const char* text, char letter);
int IsPadChar(int c);
int PadCompare(const char* a, const char* b);

// Removes the ending mark that the command-chosen mark set hides, the mark
// "*DROP" asks to drop, and a "~" with what follows it.
void StripEndingMark(char* text);

// Keeps only the text inside square brackets; 1 when the text changed.
int ApplyBracketRule(char* text);

// Runs and removes the embedded commands of a text.
void ExtractCommands(char* text);

void CutAtLastChar(char* text, char c);

bool IsPathSeparator(char c);
void StripFileName(char* path);
const char* FileNamePart(const char* path);
char* FileNamePart(char* path);

// 0 when the name had no directory part and was joined to the directory; -1
// when the target is the name alone; -2 when the joined path would not fit
// (the target is then empty).
int JoinPath(char* target, std::size_t size, const char* name, const char* directory);

// Replaces the extension of the file-name part, or appends one; false when
// the result would not fit (the path is then unchanged).
bool ReplaceExtension(char* path, std::size_t size, const char* extension);
int HasExtension(char* path, const char* extension);

// Text helpers of box building. Bytes of 128 and above count as text.
void TrimRight(char* text);
void TrimLeft(char* text);
void RemoveTabs(char* text);
bool IsBlank(const char* text);
void CutAtChar(char* text, char c);
bool InsertFront(const char* prefix, char* text, std::size_t size);
void TrimLineEnd(char* text);
void ControlToBlank(char* text);
bool EndsWithPathMark(const char* path);
bool AddPathMark(char* path, std::size_t size);
int FontIndex(const char* name);
bool AppendBlank(char* text, std::size_t size);
int LeadingBlanks(const char* line);

// Compares without regard to the case of A to Z, after dropping the trailing
// blanks of the name looked for.
bool SameName(const char* wanted, const char* stored);

}  // namespace scrib
