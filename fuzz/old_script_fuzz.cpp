// Feeds any bytes to the conversion library as a script of the old language:
// the reader, the scanner and the outline pre-pass must never crash, hang,
// read outside what they were given or leave a file open or memory behind.
#include "old_script_fuzz_input.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "old_script_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scrib::fuzz::RunScript(Folder(), data, size);
  return 0;
}
