// Feeds any bytes as a previous-version document. Nothing may crash, hang or
// allocate beyond what the bytes hold; what opens saves as a current
// document that reads back.
#include "previous_version_fuzz_input.h"

#include "engine/model/shape_library.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vorrel::fuzz::StartHeadlessApplication(argc, argv);
  vorrel::GetShapeLibrary().LoadBuiltIn();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorrel::fuzz::OpenPreviousVersionBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
