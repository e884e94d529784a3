// Feeds any bytes to the PROMPT macro finder, tokenizer, parser and the
// non-interactive expansion of a statement.
#include "prompt_macro_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorrel::fuzz::RunPromptMacroInput(data, size);
  return 0;
}
