#pragma once

// A private folder under the temporary directory for the files of one fuzz
// target, made once per process.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace scrib::fuzz {

inline std::filesystem::path MakePrivateFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return std::filesystem::path(pattern);
}

}  // namespace scrib::fuzz
