/*
 * Holds the shared version number, which starts at the current file version.
 */
#include "document/file_version.h"

namespace vorrel {

namespace {
int g_fileVersion = kCurrentFileVersion;
}

int GetFileVersion() { return g_fileVersion; }
void SetFileVersion(int version) { g_fileVersion = version; }

}  // namespace vorrel
