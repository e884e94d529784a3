#pragma once

#include "document/file_version.h"

namespace vorrel::test {

// Sets the current file version for one test and puts the writers' version
// back afterwards, as the document reader and writers do around their work.
class FileVersionScope {
 public:
  explicit FileVersionScope(int version) { SetFileVersion(version); }
  ~FileVersionScope() { SetFileVersion(kCurrentFileVersion); }
  FileVersionScope(const FileVersionScope&) = delete;
  FileVersionScope& operator=(const FileVersionScope&) = delete;
};

}  // namespace vorrel::test
