#include "engine/platform/file_version.h"

namespace vorrel {

namespace {
// One process-wide value: loading and saving run on the user-interface thread
// and only one of them uses it at a time.
int g_fileVersion = kCurrentFileVersion;
}  // namespace

int GetFileVersion() { return g_fileVersion; }

void SetFileVersion(int version) { g_fileVersion = version; }

}  // namespace vorrel
