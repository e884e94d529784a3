// Feeds any bytes, as UTF-8 script text, through the conversions of older
// script forms. Nothing may crash, hang or grow without bound.
#include "older_script_forms_fuzz_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorrel::fuzz::ConvertOlderScriptForms(
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
