#pragma once

// The outline pre-pass: a source whose structure is given by indentation is
// rewritten into "pre.tmp" with explicit heads and end markers, each line
// prefixed with a line-number command so that boxes keep the real line
// numbers; "pre.tmp" then becomes the source of the run.

#include <cstddef>
#include <cstdio>

namespace scrib {

inline constexpr int kOpenOutlineHeadLimit = 200;
inline constexpr int kOutlineIncludeLimit = 10;
inline constexpr std::size_t kOutlineLineLimit = 1947;
inline constexpr std::size_t kHeldLabelLimit = 1000;

// The handler of "*OUTLINE"; the driver calls it with "on" after pass 1.
void OutlineCommand(const char* argument);

// Writes "pre.tmp", makes it the source and runs pass 1 over it again.
void RunOutlinePrePass();

// Writes the explicit script for the current source; false when the outline
// goes beyond the pre-pass's limits (nothing is to be used then).
bool ConvertOutline(std::FILE* out);

// 1 when the line is empty, or one label definition ("-" and a word).
int IsLabelLine(const char* line);

// The line-number command for a line while the pre-pass writes, else "".
const char* LineMarker(int line);

// Replaces each tab by blanks up to the next multiple of the tab width.
void ExpandTabs(char* line, std::size_t size);

}  // namespace scrib
