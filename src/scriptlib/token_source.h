#pragma once

// Where the library reads the tokens of the old script language. The
// generated scanner installs itself here; until a source is installed the
// input reads as empty. Tests install a scripted source.

namespace scrib {

// Token numbers of the old script language that the model reads.
enum Token : int {
  kTokenEnd = 0,
  kTokenGoto = '>',
  kTokenText = 257,
  kTokenEmpty = 258,
  kTokenLabel = 259,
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
