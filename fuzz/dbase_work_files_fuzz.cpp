// Feeds any bytes to the reader of the dBase conversion's work files (the
// box file and the link file) and writes the tree as script.
#include "dbase_work_files_fuzz_input.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vorrel::fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorrel::fuzz::ReadDbaseWorkFiles(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
