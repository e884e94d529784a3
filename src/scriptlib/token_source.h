#pragma once

// Where the library reads the tokens of the old script language: the
// generated scanner by default. Tests may install a scripted source.

namespace scrib {

// Token numbers of the old script language; the parser's tables use them.
enum Token : int {
  kTokenEnd = 0,
  kTokenEndStep = '!',
  kTokenOpen = '(',
  kTokenClose = ')',
  kTokenPeriod = '.',
  kTokenCaseHead = ':',
  kTokenLoopHead = ';',
  kTokenGoto = '>',
  kTokenIfHead = '?',
  kTokenTreeHead = '\\',
  kTokenText = 257,
  kTokenEmpty = 258,  // in front of an end marker that closes a structure with no statement
  kTokenLabel = 259,
  kTokenCaseEnd = 260,
  kTokenLoopEnd = 261,
  kTokenIfEnd = 262,
  kTokenTreeEnd = 264,
};

struct TokenSource {
  int (*scan)();          // next token number, kTokenEnd at the end of the input
  const char* (*text)();  // text of the last token, valid until the next scan
  void (*reset)();        // back to the start state after the source was rewound
};

void SetTokenSource(const TokenSource& source);
const TokenSource& CurrentTokenSource();

int ScanToken();
const char* TokenText();
void ResetScanner();

}  // namespace scrib
