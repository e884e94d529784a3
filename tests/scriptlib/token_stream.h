#pragma once

// Runs pass 1 and pass 2 of the scanner over the run's source and prints the
// token stream that the parser reads: "TEXT:word", "LABEL:name", "IFEND" or
// the symbol itself, one blank between tokens. Where the parser would run a
// statement action, the statement state goes back to "nothing pending".

#include "scriptlib/diagram_model.h"
#include "scriptlib/pass_steps.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/token_source.h"

#include <cstring>
#include <string>

namespace scrib::test {

// The token's text without the blanks and line feed a rule may end with.
inline std::string ShownText() {
  std::string text = TokenText();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

inline std::string TokenName(int token) {
  switch (token) {
    case kTokenText:
      return "TEXT:" + ShownText();
    case kTokenLabel:
      return "LABEL:" + ShownText();
    case kTokenEmpty:
      return "EMPTY";
    case kTokenCaseEnd:
      return "CASEEND";
    case kTokenLoopEnd:
      return "LOOPEND";
    case kTokenIfEnd:
      return "IFEND";
    case kTokenTreeEnd:
      return "TREEEND";
    default:
      return std::string(1, static_cast<char>(token));
  }
}

// The statement actions of the parser, as far as the scanner sees them.
inline void ActAsParser(int token) {
  if (std::strchr(".!?:;\\", token) != nullptr || token == kTokenCaseEnd || token == kTokenLoopEnd ||
      token == kTokenIfEnd || token == kTokenTreeEnd) {
    g_scan.statementState = kNothingPending;
    ClearPendingText();
  } else if (token == ')') {
    g_scan.statementState = kChoiceWithoutStatement;
  }
}

// The tokens up to the end of the input, as the parser would read them.
inline std::string ScanToEnd() {
  std::string stream;
  for (int token = ScanToken(), count = 0; token != kTokenEnd && count < 10000; token = ScanToken(), ++count) {
    if (!stream.empty()) stream += ' ';
    stream += TokenName(token);
    ActAsParser(token);
  }
  return stream;
}

// Pass 2 from the start of the source, as the driver prepares it.
inline void StartPassTwo() {
  g_settings.passNumber = 2;
  ResetPassState();
  BeginSourceScan(g_model.titleLines);
}

// The tokens of pass 2 (after pass 1 registered labels and sections).
inline std::string PassTwoTokens() {
  g_settings.passNumber = 1;
  ScanLabels();
  StartPassTwo();
  return ScanToEnd();
}

}  // namespace scrib::test
