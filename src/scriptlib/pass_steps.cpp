#include "scriptlib/pass_steps.h"

#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/script_includes.h"

namespace scrib {

int ConvertByFormat(const char* source, const char* workFile) {
  (void)source;
  (void)workFile;
  return 0;
}

void TranslateSource(const char* tablePath) { (void)tablePath; }

void ResetPassState() {
  ClearIncludeStack();
  g_scan.line = 1;
  g_scan.statementState = kNothingPending;
  g_scan.choiceCounter = kNoChoiceOpen;
  g_scan.gotoMarker = false;
}

void ParseScript() {}

void CompleteDiagram() {}

void PrintListing() {}

void ListLine(const char* line, int lineNumber) {
  (void)line;
  (void)lineNumber;
}

void AddStatementBox(int kind) { (void)kind; }

}  // namespace scrib
