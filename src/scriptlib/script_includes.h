#pragma once

// Includes of the old script language: a "#name" line or "*INCLUDE" reads
// another file, or jumps to a named section of the same script, and reading
// comes back to the line after it at the end. Files are opened only inside
// the source's folder.

namespace scrib {

inline constexpr int kIncludeStackLimit = 9;

// Reads the named file next; true when the source was switched or
// repositioned (the scanner then starts over on the new input).
bool IncludeFile(const char* name);

// Jumps to the section of the internal include table; true when it did.
bool IncludeSection(int section);

// Pops the include stack: 0 when reading goes on where the include stood,
// 1 at the end of the whole input.
int EndOfInput();

int IncludeDepth();
void ClearIncludeStack();

// Resolves a script-given file name against the source's folder; false (and
// an empty path) for an absolute name or one that climbs out with "..".
bool ResolveInSourceFolder(const char* name, char* path);

}  // namespace scrib
