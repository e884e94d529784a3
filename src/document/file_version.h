#pragma once

// The version of the document being read or written: one shared number that
// the document reader sets before reading and that every reader of a stored
// form compares against to know which fields the stream holds.

namespace vorrel {

// Every document is written in this version.
constexpr int kCurrentFileVersion = 6335;
// Documents of this version and below go to the previous-version reader.
constexpr int kLastPreviousMajorVersion = 6289;

int GetFileVersion();
void SetFileVersion(int version);

}  // namespace vorrel
