// Feeds any bytes to the converters of the conversion library (dBase, Lotus,
// BIFF, WordPerfect, Word, prose, byte translation and the automatic
// dispatch). No count, length or offset of a hostile file may overflow,
// allocate without bound or hang.
#include "private_folder.h"
#include "source_convert_fuzz_input.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = scrib::fuzz::MakePrivateFolder("source_convert_fuzz");
  scrib::fuzz::RunSourceInput(folder, data, size);
  return 0;
}
