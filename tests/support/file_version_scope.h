#pragma once
// The older name of the test guard that sets the current file version.

#include "support/file_version_guard.h"

namespace vorrel::test {
using FileVersionScope = FileVersionGuard;
}  // namespace vorrel::test
