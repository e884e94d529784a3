// Feeds any bytes to the comma-separated import of File Open: the layers of
// a LAYER column, the boxes of their rows and the links between them.
#include "csv_import_fuzz_input.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vorrel::fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorrel::fuzz::ImportCsvBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
