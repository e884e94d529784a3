#pragma once

// The version of the document stream being read or written. Every reader
// compares against it to decide which later-added fields the stream holds;
// writers always produce kCurrentFileVersion.

namespace vorrel {

inline constexpr int kCurrentFileVersion = 6335;

int GetFileVersion();
void SetFileVersion(int version);

}  // namespace vorrel
