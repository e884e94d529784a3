// Feeds any bytes to the conversion library as a script of the old language:
// the reader, the scanner and the outline pre-pass must never crash, hang,
// read outside what they were given or leave a file open or memory behind.
#include "old_script_fuzz_input.h"
#include "private_folder.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("old_script_fuzz");
  scrib::fuzz::RunScript(folder, data, size);
  return 0;
}
