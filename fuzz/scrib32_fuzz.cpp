// Feeds any bytes to the conversion library as a response file and an
// environment value. Nothing may crash, read outside what it was given or
// leave a file open or memory behind.
#include "scrib32_fuzz_input.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrib32_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scrib::fuzz::RunInput(Folder(), data, size);
  return 0;
}
