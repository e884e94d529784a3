#pragma once
// Sets the current file version for one scope of a test and restores the
// version that is written.

#include "engine/platform/file_version.h"

namespace vorrel::test {

class FileVersionGuard {
 public:
  explicit FileVersionGuard(int version) { SetFileVersion(version); }
  ~FileVersionGuard() { SetFileVersion(kCurrentFileVersion); }
  FileVersionGuard(const FileVersionGuard&) = delete;
  FileVersionGuard& operator=(const FileVersionGuard&) = delete;
};

}  // namespace vorrel::test
