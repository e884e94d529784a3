#include "scriptlib/token_source.h"

#include "scriptlib/run_state.h"

namespace scrib {

namespace {

int NoTokens() { return kTokenEnd; }
const char* NoText() { return ""; }
void ResetLine() { g_scan.line = 1; }

TokenSource g_source{NoTokens, NoText, ResetLine};

}  // namespace

void SetTokenSource(const TokenSource& source) { g_source = source; }
const TokenSource& CurrentTokenSource() { return g_source; }

int ScanToken() { return g_source.scan(); }
const char* TokenText() { return g_source.text(); }
void ResetScanner() { g_source.reset(); }

}  // namespace scrib
