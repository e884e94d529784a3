// Feeds any bytes to the conversion library as a script converted whole:
// nothing may crash, hang or leave a file open or memory behind, and what it
// writes must keep the reader contract of the main program.
#include "private_folder.h"
#include "scrib32_script_fuzz_input.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("scrib32_script_fuzz");
  if (!scrib::fuzz::ConvertScript(folder, data, size).empty()) std::abort();
  return 0;
}
