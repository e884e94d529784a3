#pragma once

// The scans that the driver runs over the source before a pass: the labels
// that gotos name, whether lines are indented unevenly, and the title.

#include <cstddef>

namespace scrib {

void ScanLabels();
void ScanIndentation();

// The number of lines the title takes (its line + 2), or 0 without a title.
// In pass 2 the title goes into the buffer when one is given. The source is
// left at the start of its body.
int DetectTitle(char* title, std::size_t size);

// 1 when the line is empty, blank, or holds nothing but embedded commands.
// With a depth, the quote nesting carries over from the line before and on
// to the next, so the lines of a command that spans lines count too.
int BlankOrCommandLine(const char* line, int* depth = nullptr);

}  // namespace scrib
