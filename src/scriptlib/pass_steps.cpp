#include "scriptlib/pass_steps.h"

#include "scriptlib/run_state.h"

namespace scrib {

int ConvertByFormat(const char* source, const char* workFile) {
  (void)source;
  (void)workFile;
  return 0;
}

void TranslateSource(const char* tablePath) { (void)tablePath; }

void OutlineCommand(const char* argument) { (void)argument; }

void ResetPassState() {
  g_scan.includeDepth = 0;
  g_scan.line = 1;
}

void ParseScript() {}

void CompleteDiagram() {}

void PrintListing() {}

}  // namespace scrib
