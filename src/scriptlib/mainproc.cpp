// The library's one export. Everything else is hidden, so neither the run
// state nor the generated scanner and parser can clash with the program that
// loads the library.
#include "scriptlib/driver.h"

extern "C" __attribute__((visibility("default"))) int mainproc(int count, char** arguments, void* module) {
  (void)module;  // the string table is compiled in
  return scrib::RunConversion(count, arguments);
}
