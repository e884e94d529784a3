#pragma once

// The writer of converted sources. Everything a converter writes into the
// work file goes through it. Values taken from a table, a sheet or a document
// are data: they must never open an embedded command or include a file when
// the work file is read as script. So a quote character in data is written as
// its comment escape (the "*ESCCOMMENT" pair is declared once, before the
// first one), which box building turns back into the quote character, and a
// "#" that would begin a line gets a form feed in front, which keeps the line
// from reading as an include and which box building drops with the other
// leading control bytes. Data without such characters is written unchanged.

#include <cstdio>

namespace scrib {

// Starts a conversion into out (nothing declared, at a line start). Plain
// output is text that is never read as script: it is written unchanged.
void BeginConvertedText(std::FILE* out, bool plain = false);

// The converter's own script text: endings, tree marks, commands.
void PutScriptChar(int c);
void PutScriptText(const char* text);

// Text of the source.
void PutDataChar(int c);
void PutDataText(const char* text);

// printf into the script text (cut at 4000 bytes).
__attribute__((format(printf, 1, 2))) void PutScriptFormat(const char* format, ...);

// The inline command "%c*NAME%c" with the output quote characters; nothing
// when no quote characters are set.
void PutCommand(const char* command);

// True when any write into the work file failed.
bool ConvertedTextFailed();

}  // namespace scrib
