#include "scriptlib/pass_steps.h"

#include "scriptlib/listing_output.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/script_includes.h"

namespace scrib {

void ResetPassState() {
  ClearIncludeStack();
  g_scan.line = 1;
  g_scan.statementState = kNothingPending;
  g_scan.choiceCounter = kNoChoiceOpen;
  g_scan.gotoMarker = false;
  // A choice noted in pass 1 is no choice of pass 2's statements.
  g_scan.choiceAtLineStart = false;
  g_scan.choiceLine = -1;
  ResetListing();
}

}  // namespace scrib
