// Feeds any bytes to the query file reader and the grid cell blocks.
#include "query_file_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorrel::fuzz::RunQueryFileInput(data, size);
  return 0;
}
