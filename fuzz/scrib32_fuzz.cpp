// Feeds any bytes to the conversion library as a response file and an
// environment value. Nothing may crash, read outside what it was given or
// leave a file open or memory behind.
#include "private_folder.h"
#include "scrib32_fuzz_input.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("scrib32_fuzz");
  scrib::fuzz::RunInput(folder, data, size);
  return 0;
}
