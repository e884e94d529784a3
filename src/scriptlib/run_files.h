#pragma once

// Opening and closing the files of a run. Files the run creates are made
// owner-only and never through a symbolic link: the work directory may be
// shared with nothing else, but a planted link must not redirect a write.

#include <cstddef>
#include <cstdio>

namespace scrib {

// mode as for fopen: "w..." creates (truncating), anything else reads.
std::FILE* OpenRunFile(const char* path, const char* mode);

// Opens the source in text mode ("rt") or, in untranslated source mode, "rb".
std::FILE* OpenSource(const char* path);

// Reads one character of a text-mode source: a carriage return before a line
// feed is dropped, so CR LF and LF lines read alike; in untranslated source
// mode every carriage return reads as a line feed. -1 at the end.
int ReadTextChar(std::FILE* file);

// Reads one line through ReadTextChar, without its line feed; a longer line
// is cut to the buffer and its rest skipped. False at the end of the file.
bool ReadTextLine(std::FILE* file, char* buffer, std::size_t size);

// Copies a path into a path buffer; false (and the buffer unchanged) when it
// does not fit.
bool CopyPath(char* target, const char* path);

// Closes every file the run opened.
void CloseRunFiles();

}  // namespace scrib
