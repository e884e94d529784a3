#pragma once

// The bookkeeping around the scanner of the old script language: the flags
// of every token, the pending statement text, line numbers, structure symbols
// and the filters that turn end markers and brackets into the parser's tokens.

namespace scrib {

// Flags of NoteToken, as each rule passes them.
enum TokenFlags : int {
  kEndsLine = 1,
  kEmptyLine = 2,
  kSingleChar = 8,
  kBlankToken = 16,
  kSpacing = 32,
  kLineFeedToken = 0x100,
  kPeriodToken = 0x200,
  kIncludeLine = 0x400,
  kIndentation = 0x1000,
  kChoiceAtStart = 0x2000,
};

// The statement state of a pass.
enum StatementState : int {
  kTextPending = 0,
  kNothingPending = 1,
  kChoiceWithoutStatement = 2,
};

inline constexpr int kNoChoiceOpen = 999;
inline constexpr int kTokenLimit = 2000;

// Structure symbol bits of the heads and ends seen, and of the symbol mask.
enum SymbolBits : int {
  kIfBit = 2,
  kLoopBit = 8,
  kCaseBit = 16,
  kTreeBit = 64,
  kLabelBit = 128,
  kChoiceBit = 512,
};

// The default token source: the generated scanner.
int ScanOldScript();
const char* OldScriptText();
void ResetOldScriptScanner();

// Rewinds the source and starts reading it at line 1, delivering tokens from
// the line after the given number of title lines.
void BeginSourceScan(int titleLines);

// Line counting starts over after a command switched or reopened the source.
void SourceSwitched();

// Sets the line number, as when an include returns.
void SetScanLine(int line);

// Frees the scanner's buffers; nothing stays between runs.
void ReleaseScanner();

int NoteToken(int flags);
// NoteToken for a text that the reader hands over (a command, an empty line end).
int NoteTokenText(const char* text, int flags);
int ClassifyWord(const char* text);
int FilterEndToken(int token);
int NoteStructureHead(int symbol);
int NoteStructureEnd(int token);
int FilterChoiceBracket(int token);

// Empties the pending statement text and forgets the line's first character.
void ClearPendingText();

// True while a section jump skips the lines before its first line: for the
// token just matched, and for the line the reader is in.
bool SkippingLines();
bool ReaderSkippingLines();

}  // namespace scrib
