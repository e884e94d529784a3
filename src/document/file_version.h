#pragma once

// The one file version that every reader of a stored section compares
// against: set to a layer's stored version before that layer is read, and to
// kCurrentFileVersion before anything is written.

namespace vorrel {

constexpr int kCurrentFileVersion = 6335;

int GetFileVersion();
void SetFileVersion(int version);

}  // namespace vorrel
