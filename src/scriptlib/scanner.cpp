/*
 * Turns the matches of the generated automaton into the parser's tokens and keeps the books for
 * each match. ScanOldScript hands out pushed-back tokens first and otherwise runs the automaton,
 * whose rules come back here: CountTokenLines sets text and line, NoteToken decides whether the
 * token is delivered, and the classifying and filtering functions pick its final kind. They share
 * g_scanner, the stack of open heads and the global g_scan. Pass 1 mostly gathers facts about the
 * symbols used, while pass 2 inserts periods and empty statements and sorts brackets.
 * BeginSourceScan must run before a source is read from its start.
 */
#include "scriptlib/scanner.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/listing_output.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner_rules.h"
#include "scriptlib/script_includes.h"
#include "scriptlib/source_reader.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

// Heads beyond this depth are still counted but not recorded, so their ends are not checked for a
// matching kind.
constexpr int kOpenHeadLimit = 2048;
constexpr int kPushedTokenLimit = 8;

struct OpenHead {
  int line;
  int bit;
};

// The scanner's own state between two tokens. The text pointer is borrowed from whoever matched
// the token, not a copy. Line feeds of the current token wait in pendingLineFeeds until the next
// token, so a token carries the number of the line it starts on.
struct ScannerState {
  const char* text = "";
  int pendingLineFeeds = 0;
  int pushedTokens[kPushedTokenLimit] = {};
  int pushedCount = 0;
  bool ended = false;
  int indentWidth = 0;
  bool swallowPeriod = false;
  int tokensSinceLineStart = 0;
  bool listingWaiting = false;
  int listingLineNumber = 0;
  int listedFrame = -1;
};

ScannerState g_scanner;
OpenHead g_openHeads[kOpenHeadLimit];
// May exceed kOpenHeadLimit, so test it before using it as an index.
int g_openHeadCount = 0;

int SymbolBit(int symbol) {
  switch (symbol) {
    case '?':
    case kTokenIfEnd:
      return kIfBit;
    case ';':
    case kTokenLoopEnd:
      return kLoopBit;
    case ':':
    case kTokenCaseEnd:
      return kCaseBit;
    case '\\':
    case kTokenTreeEnd:
      return kTreeBit;
    case '-':
      return kLabelBit;
    case '(':
      return kChoiceBit;
    default:
      return 0;
  }
}

// Tabs advance to the next tab stop: with a tab width of 8, two blanks and a tab give 8, a tab and
// a blank give 9. A width of zero or less counts as 1, which avoids a division by zero.
int IndentationWidth(const char* text) {
  int width = 0;
  const int tab = g_settings.tabWidth > 0 ? g_settings.tabWidth : 1;
  for (const char* p = text; *p == ' ' || *p == '\t'; ++p) width = *p == '\t' ? (width / tab + 1) * tab : width + 1;
  return width;
}

// The target must be a buffer of kStatementTextSize bytes, because the room left is worked out
// from that size.
void AppendText(char* target, const char* text) {
  if (target == nullptr) return;
  const std::size_t used = std::strlen(target);
  FormatInto(target + used, kStatementTextSize - used, "%s", text);
}

void AppendBlankOnce(char* text) {
  if (text == nullptr || text[0] == '\0') return;
  if (text[std::strlen(text) - 1] != ' ') AppendBlank(text, kStatementTextSize);
}

// Blanks between the words of a statement: an indented continuation line
// keeps its extra indentation as blanks, other blanks join as they stand.
void NoteSpacing(int flags) {
  char* pending = g_buffers.pendingText;
  const bool pendingEmpty = pending == nullptr || pending[0] == '\0';
  // The first line of a statement sets the base indentation against which its continuation lines
  // are measured.
  if ((flags & kIndentation) && pendingEmpty) g_scanner.indentWidth = IndentationWidth(g_scanner.text);
  if (flags & kBlankToken) {
    if (pendingEmpty) return;
    if (flags & kIndentation) {
      TrimTrailingBlanks(pending);
      // With a base of 4, a continuation line at column 7 adds three blanks. One at column 4 or
      // less still adds one, so that the words do not run together.
      int extra = IndentationWidth(g_scanner.text) - g_scanner.indentWidth;
      if (extra < 1) extra = 1;
      while (extra-- > 0 && AppendBlank(pending, kStatementTextSize)) {
        // one blank per column of extra indentation
      }
    } else if (std::strlen(pending) + std::strlen(g_scanner.text) < kStatementTextSize) {
      std::strcat(pending, g_scanner.text);
    }
  } else {
    // Line ends and a choice bracket at the line start carry no blanks of their own, so they
    // separate words by a single one.
    AppendBlankOnce(pending);
  }
}

int InnermostFrame() { return g_model.frames != nullptr ? g_model.frameIndex : -1; }

// Whether the innermost structure, past its open choices and branches, is an if or a case.
bool IfOrCaseOpen() {
  // Walks outwards from the innermost frame; the first frame that is not a choice or branch
  // decides, so a loop inside an if gives false.
  for (int i = InnermostFrame(); i >= 0; --i) {
    const int kind = g_model.frames[i].kind;
    if (kind == kKindChoice || kind == kKindBranch || kind == kKindElse || kind == kKindDefault) continue;
    return kind == kKindIf || kind == kKindCase;
  }
  return false;
}

// Last in, first out; a token beyond the limit is dropped.
void PushToken(int token) {
  if (g_scanner.pushedCount < kPushedTokenLimit) g_scanner.pushedTokens[g_scanner.pushedCount++] = token;
}

}  // namespace

// Pushed tokens bypass the rules and filters, so a delayed end token is not filtered twice. Once
// the end was reached, each further call returns kTokenEnd without running the automaton.
int ScanOldScript() {
  if (g_scanner.pushedCount > 0) return g_scanner.pushedTokens[--g_scanner.pushedCount];
  if (g_scanner.ended) return kTokenEnd;
  const int token = RunAutomaton();
  if (token == kTokenEnd) g_scanner.ended = true;
  return token;
}

const char* OldScriptText() { return g_scanner.text; }

void ResetOldScriptScanner() {
  g_scanner.text = "";
  g_scanner.pendingLineFeeds = 0;
  g_scanner.pushedCount = 0;
  g_scanner.ended = false;
  g_scanner.swallowPeriod = false;
  g_scan.line = 1;
  ResetReader();
  // While the automaton waits for a character its buffer is in use, so a reset that arrives during
  // that read must not restart it.
  if (!FeedingAutomaton()) RestartAutomaton();
}

void BeginSourceScan(int titleLines) {
  if (g_files.source != nullptr) std::rewind(g_files.source);
  ClearIncludeStack();
  ResetScanner();
  g_openHeadCount = 0;
  g_scan.firstLineToDeliver = titleLines > 0 ? titleLines + 1 : 0;
}

void SourceSwitched() {
  SetScanLine(1);
  ClearEndOfFile();
}

void SetScanLine(int line) {
  g_scan.line = line;
  // Line feeds still pending belong to the old position and would otherwise be added to the new
  // number.
  g_scanner.pendingLineFeeds = 0;
}

void ReleaseScanner() {
  ReleaseAutomaton();
  g_scanner = ScannerState{};
  g_openHeadCount = 0;
  ClearIncludeStack();
  ResetReader();
  ClearScanStop();
}

void CountTokenLines(const char* text, int length) {
  g_scan.line += g_scanner.pendingLineFeeds;
  g_scanner.pendingLineFeeds = 0;
  for (int i = 0; i < length; ++i) g_scanner.pendingLineFeeds += text[i] == '\n' ? 1 : 0;
  g_scanner.text = text;
}

int NoteTokenText(const char* text, int flags) {
  const char* saved = g_scanner.text;
  g_scanner.text = text;
  const int deliver = NoteToken(flags);
  g_scanner.text = saved;
  return deliver;
}

// Returns 1 when the rule should deliver its token and 0 when it is consumed here. Listing,
// spacing and line state are updated before the skipping and command checks, so they follow
// undelivered tokens too.
int NoteToken(int flags) {
  char* pending = g_buffers.pendingText;
  char* listing = g_buffers.listingLine;
  const bool pendingEmpty = pending == nullptr || pending[0] == '\0';
  if (pendingEmpty)
    g_scan.statementLine = 0;
  else if (g_scan.statementLine == 0)
    g_scan.statementLine = g_scan.line;
  // A finished line is written one token late, before listingLineNumber is overwritten below and
  // before new text is appended to the buffer.
  if (g_scanner.listingWaiting && listing != nullptr) {
    ListLine(listing, g_scanner.listingLineNumber);
    listing[0] = '\0';
    g_scanner.listingWaiting = false;
    g_scanner.listedFrame = InnermostFrame();
  }
  g_scanner.listingLineNumber = g_scan.line;
  if (flags < 0) return 0;

  const bool listingType = IsListingType(g_settings.diagramType);
  const bool echo = g_settings.listingEcho;
  // Listing types echo the token as it stands; for the others, spacing shrinks to one blank in the
  // echo.
  if (listingType && echo) {
    AppendText(listing, g_scanner.text);
  } else if (!(flags & (kSpacing | kChoiceAtStart))) {
    if (echo) AppendText(listing, g_scanner.text);
  } else {
    NoteSpacing(flags);
    if (echo && listing != nullptr) AppendBlank(listing, kStatementTextSize);
  }

  if (flags & kEndsLine) {
    g_scan.choiceCounter = kNoChoiceOpen;
    g_scanner.tokensSinceLineStart = 0;
  } else if (!(flags & kBlankToken)) {
    --g_scanner.tokensSinceLineStart;
  }

  if (echo && listing != nullptr && listing[0] != '\0' &&
      ((flags & (kEndsLine | kIncludeLine)) || (listingType && InnermostFrame() != g_scanner.listedFrame)))
    g_scanner.listingWaiting = true;

  // Drops one period. Blanks within the line keep the request alive, while another token or the
  // end of the line cancels it.
  if (g_scanner.swallowPeriod) {
    if (flags & kPeriodToken) {
      g_scanner.swallowPeriod = false;
      return 0;
    }
    if (!(flags & kSpacing) || (flags & kEndsLine)) g_scanner.swallowPeriod = false;
  }

  if (SkippingLines()) {
    ClearPendingText();
    return 0;
  }
  if (CommandOpen()) return 0;
  // The line end after a goto is delivered even without autoPeriod, since it closes the goto's
  // target.
  if (g_scan.gotoMarker && (flags & kEndsLine)) {
    g_scan.gotoMarker = false;
    return 1;
  }
  if (!(flags & kLineFeedToken)) return 1;
  return g_settings.autoPeriod && g_scan.statementState == kTextPending ? 1 : 0;
}

void SwallowNextPeriod() { g_scanner.swallowPeriod = true; }

int ClassifyWord(const char* text) {
  const int label = FindLabel(text);
  if (label >= 0) {
    g_model.previousLabel = g_model.currentLabel;
    g_model.currentLabel = label;
    return kTokenLabel;
  }
  if (!CommandOpen()) g_scan.statementState = kTextPending;
  return kTokenText;
}

// In pass 2 an end marker must not cut off an unfinished statement. With text pending, an if end
// is pushed back and kTokenPeriod goes out first; the next scan call returns kTokenIfEnd. A choice
// without a statement gets kTokenEmpty in the same way.
int FilterEndToken(int token, bool endMarker) {
  if (g_settings.passNumber == 1) {
    if (endMarker && g_settings.outlineRequest == 1) g_settings.outlineRequest = 2;
    return token;
  }
  if (g_settings.passNumber != 2) return token;
  if (g_scan.statementState == kTextPending) {
    PushToken(token);
    g_scanner.text = "";
    return kTokenPeriod;
  }
  if (g_scan.statementState == kChoiceWithoutStatement) {
    PushToken(token);
    return kTokenEmpty;
  }
  return token;
}

int FilterEndToken(int token) { return FilterEndToken(token, token != kTokenOpen); }

int NoteStructureHead(int symbol) {
  const int bit = SymbolBit(symbol);
  g_scan.headsSeen |= bit;
  if (bit & (kIfBit | kLoopBit | kCaseBit | kTreeBit)) {
    if (g_openHeadCount < kOpenHeadLimit) g_openHeads[g_openHeadCount] = OpenHead{g_scan.line, bit};
    // Counted even when the array is full, so that later ends still pair with the right depth.
    ++g_openHeadCount;
  }
  return symbol;
}

// An end without an open head, or one of another kind, such as a case end after a '?' head, marks
// the structure as left open. A mismatched end still closes the head.
int NoteStructureEnd(int token) {
  const int bit = SymbolBit(token);
  g_scan.endsSeen |= bit;
  g_scan.endSymbolSeen = true;
  if (g_openHeadCount == 0) {
    g_scan.structureLeftOpen = true;
    return token;
  }
  --g_openHeadCount;
  if (g_openHeadCount < kOpenHeadLimit && g_openHeads[g_openHeadCount].bit != bit) g_scan.structureLeftOpen = true;
  return token;
}

int OpenHeadCount() { return g_openHeadCount; }

// Tracks bracket depth within a choice in pass 2; brackets elsewhere are plain text. For "(a (b)
// c)" at a line start the counter runs 0, 1, 2, 1 and then 0, which becomes kNoChoiceOpen, so
// later brackets on that line are text.
int FilterChoiceBracket(int token) {
  if (g_settings.passNumber != 2) return token;
  if (g_scan.choiceCounter == kNoChoiceOpen || g_settings.diagramType == kTreeChart || !IfOrCaseOpen())
    return kTokenText;
  if (token == kTokenOpen) {
    ++g_scan.choiceCounter;
    return token;
  }
  if (g_scan.choiceCounter == 0) {
    g_scan.choiceCounter = kNoChoiceOpen;
    return kTokenText;
  }
  if (--g_scan.choiceCounter == 0) g_scan.choiceCounter = kNoChoiceOpen;
  return token;
}

void ClearPendingText() {
  if (g_buffers.pendingText != nullptr) g_buffers.pendingText[0] = '\0';
  g_scan.textSincePendingCleared = false;
}

bool SkippingLines() { return g_scan.line < g_scan.firstLineToDeliver; }

// The reader is already past the current token, so the line feeds in that token count as well.
bool ReaderSkippingLines() { return g_scan.line + g_scanner.pendingLineFeeds < g_scan.firstLineToDeliver; }

}  // namespace scrib
