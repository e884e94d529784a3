#pragma once

// The character reader of the old script language: it reads the source for
// the scanner, takes the embedded commands out of the text and runs them,
// stands in line feeds (and a closing period) at the end of a file, and
// refuses bytes that no text holds.

#include <cstdio>

namespace scrib {

inline constexpr int kPushBackLimit = 499;
inline constexpr int kCommandBudget = 3000;

// Bytes that no text holds: control bytes other than tab, line ends, form
// feed and the end-of-file mark.
bool IsBadCharacter(int c);

// The next character (0 to 255), a line feed, or -1 at the end.
int ReadSourceChar(std::FILE* source);

// Both return -1 (and push nothing more) when the pushback stack is full.
int PushBackChar(int c);
int PushBackText(const char* text);

// Empties the pushback stack and closes any open command; the end of the
// file counts as not yet met.
void ResetReader();

// The source was switched or repositioned: its end counts as not yet met.
void ClearEndOfFile();

// True while the reader is inside an embedded command.
bool CommandOpen();

}  // namespace scrib
