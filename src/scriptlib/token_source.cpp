/*
 * Forwards the token calls to one replaceable set of three functions, which starts as the
 * old-script scanner and is swapped as a whole.
 */
#include "scriptlib/token_source.h"

#include "scriptlib/scanner.h"

namespace scrib {

namespace {

TokenSource g_source{ScanOldScript, OldScriptText, ResetOldScriptScanner};

}  // namespace

void SetTokenSource(const TokenSource& source) { g_source = source; }
const TokenSource& CurrentTokenSource() { return g_source; }

int ScanToken() { return g_source.scan(); }
const char* TokenText() { return g_source.text(); }
void ResetScanner() { g_source.reset(); }

}  // namespace scrib
