/*
 * Supplies the automaton with characters and carries out one action for each rule it matches.
 * FeedAutomaton brings in one character at a time, BeginRule records the match, and the rule's
 * action asks NoteToken whether to deliver before choosing a token. A result of -1 keeps the
 * automaton scanning. At the end of a file EndOfAutomatonInput closes an open statement and
 * returns to the including source, if there is one. A stop set by an overlong token lasts until
 * ClearScanStop.
 */
#include "scriptlib/scanner_rules.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/script_includes.h"
#include "scriptlib/source_reader.h"
#include "scriptlib/statement_actions.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <cstring>

namespace scrib {

namespace {

// Set only around the read of a character; resets and include pushes check it before touching the
// automaton.
bool g_feeding = false;
bool g_stop = false;
bool g_periodAtEnd = false;  // the period that closes a file's last statement was given

// The text the automaton matched for the rule that runs now.
const char* RuleText() { return OldScriptText(); }

bool Masked(int bit) { return (g_scan.symbolMask & bit) != 0; }

bool DiagramPassTwo() { return g_settings.passNumber == 2 && !IsListingType(g_settings.diagramType); }

int EndToken(char symbol) {
  switch (symbol) {
    case ':':
      return kTokenCaseEnd;
    case '?':
      return kTokenIfEnd;
    case ';':
      return kTokenLoopEnd;
    default:
      return kTokenTreeEnd;
  }
}

int SymbolBitOf(char symbol) {
  switch (symbol) {
    case ':':
      return kCaseBit;
    case '?':
      return kIfBit;
    case ';':
      return kLoopBit;
    default:
      return kTreeBit;
  }
}

// A section heading or "=end" in pass 2 ends the current input: an internal
// include returns to the line after it, otherwise the script ends here.
int EndCurrentInput() {
  // A nonzero result means no include was open. Otherwise the source position has changed, and the
  // automaton's buffer must be emptied before scanning goes on.
  if (EndOfInput() != 0) return kTokenEnd;
  RestartAutomaton();
  return -1;
}

}  // namespace

int FeedAutomaton(char* buffer, int tokenLength) {
  if (g_stop) return 0;
  // A token that already holds 1999 characters ends the run, which also keeps rule texts within
  // the kTokenLimit buffers that the actions copy them to.
  if (tokenLength >= kTokenLimit - 1) {
    g_stop = true;
    ReportMessage(kMsgLexYacc, g_scan.line, "Token buffer overflow", kFatal);
    return 0;
  }
  g_feeding = true;
  const int c = ReadSourceChar(g_files.source);
  g_feeding = false;
  if (c < 0) return 0;
  buffer[0] = static_cast<char>(c);
  return 1;
}

bool FeedingAutomaton() { return g_feeding; }

void ClearScanStop() {
  g_stop = false;
  g_periodAtEnd = false;
  g_feeding = false;
}

bool BeginRule(const char* text, int length) {
  if (g_stop) return true;
  CountTokenLines(text, length);
  return false;
}

// May be called repeatedly for one end. In pass 2 the first call can deliver a closing period;
// g_periodAtEnd makes the next call go on to EndOfInput instead of giving a second one.
int EndOfAutomatonInput() {
  if (g_stop) return kTokenEnd;
  // The statement state is the parser's by now: the look-ahead of the
  // automaton cannot close a statement that the parser closed already.
  if (g_settings.passNumber == 2 && g_scan.statementState == kTextPending && !g_periodAtEnd) {
    g_periodAtEnd = true;
    if (NoteTokenText(".", kPeriodToken | kEndsLine)) return kTokenPeriod;
  }
  g_periodAtEnd = false;
  if (EndOfInput() == 0) return -1;
  // Heads still open when the whole input ends in pass 1 have no end symbol.
  if (g_settings.passNumber == 1 && OpenHeadCount() > 0) g_scan.structureLeftOpen = true;
  return kTokenEnd;
}

void RuleEmptyLine() { NoteToken(kSpacing | kEmptyLine | kEndsLine); }

int RuleWord() { return NoteToken(0) ? ClassifyWord(RuleText()) : -1; }

int RuleNumber() { return NoteToken(0) ? kTokenText : -1; }

int RuleHead(char symbol) {
  if (!NoteToken(kEndsLine)) return -1;
  // A masked symbol is plain text for this diagram type and must not enter the stack of open
  // heads.
  return Masked(SymbolBitOf(symbol)) ? kTokenText : NoteStructureHead(symbol);
}

int RuleEndMarker(char symbol) {
  if (!NoteToken(0)) return -1;
  if (Masked(SymbolBitOf(symbol))) return FilterEndToken(kTokenText, true);
  // The end is counted before filtering, so it is counted once even when the filter pushes it back
  // behind a period.
  return FilterEndToken(NoteStructureEnd(EndToken(symbol)), true);
}

// Pass 1 records the heading as a section that RuleInclude can find in pass 2. Clearing the
// pending text keeps the heading out of the next statement. In pass 2 of a diagram the heading
// ends the section before it.
int RuleSectionHeading() {
  if (!NoteToken(kEndsLine)) return -1;
  if (g_settings.passNumber == 1) {
    char name[kTokenLimit];
    FormatInto(name, sizeof name, "%s", RuleText());
    TrimLeft(name);
    CutAtChar(name, '=');
    AddInclude(name);
    ClearPendingText();
    return -1;
  }
  return DiagramPassTwo() ? EndCurrentInput() : -1;
}

int RuleScriptEnd() {
  if (!NoteToken(0)) return -1;
  if (DiagramPassTwo()) return EndCurrentInput();
  ClearPendingText();
  return -1;
}

int RuleStatementEnd() { return NoteToken(kPeriodToken | kEndsLine) ? kTokenPeriod : -1; }

// A dot that does not end a statement is text, yet it carries kPeriodToken and so can satisfy
// SwallowNextPeriod.
int RuleDot() { return NoteToken(kPeriodToken) ? kTokenText : -1; }

int RuleEndStep() { return NoteToken(kEndsLine) ? kTokenEndStep : -1; }

int RuleHiddenStep() { return NoteToken(kEndsLine) ? kTokenPeriod : -1; }

int RuleGoto() {
  if (!NoteToken(0)) return -1;
  // Makes the next line end come through as a period, whatever autoPeriod says.
  g_scan.gotoMarker = true;
  return kTokenGoto;
}

// The matched text must contain a '-'; the name runs from there to the first blank or tab. Only
// pass 2 makes a box, and the period after the label is swallowed so that it does not close an
// empty statement.
int RuleLabelDefinition() {
  if (!NoteToken(0)) return -1;
  if (g_scan.symbolMask >= kLabelBit) return kTokenText;
  NoteStructureHead('-');
  if (g_settings.passNumber != 2) return -1;
  char name[kTokenLimit];
  FormatInto(name, sizeof name, "%s", std::strchr(RuleText(), '-') + 1);
  name[std::strcspn(name, " \t")] = '\0';
  if (ClassifyWord(name) == kTokenLabel) {
    AddStatementBox(kKindLabel);
    SwallowNextPeriod();
  } else {
    // ClassifyWord marked the unknown name as pending text; this undoes it.
    g_scan.statementState = kNothingPending;
    ClearPendingText();
  }
  return -1;
}

int RuleInclude() {
  if (!NoteToken(kIncludeLine) || IsListingType(g_settings.diagramType)) return -1;
  char name[kTokenLimit];
  FormatInto(name, sizeof name, "%s", std::strchr(RuleText(), '#') + 1);
  TrimLineEnd(name);
  TrimTrailingBlanks(name);
  // Sections are looked up in pass 2 only, where they take precedence over a file of the same
  // name.
  const int section = g_settings.passNumber == 2 ? FindInclude(name) : -1;
  const bool switched = section >= 0 ? IncludeSection(section) : IncludeFile(name);
  // The restart must come after the switch, because the include code first saves the characters
  // the automaton had read ahead.
  if (switched) RestartAutomaton();
  return -1;
}

int RuleChoiceAtLineStart() {
  if (!NoteToken(kIndentation | kChoiceAtStart)) return -1;
  g_scan.choiceCounter = 0;
  if (!CommandOpen()) {
    g_scan.choiceAtLineStart = g_settings.diagramType != kTreeChart;
    g_scan.choiceLine = g_scan.choiceAtLineStart ? g_scan.line : -1;
  }
  // Passing false keeps an opening bracket from counting as an end marker, while pending text is
  // still closed by a period first.
  return FilterEndToken(FilterChoiceBracket(NoteStructureHead(kTokenOpen)), false);
}

int RuleBracket(char bracket) { return NoteToken(0) ? FilterChoiceBracket(bracket) : -1; }

void RuleIndentation() { NoteToken(kIndentation | kSpacing | kBlankToken); }

void RuleBlanks() { NoteToken(kSpacing | kBlankToken); }

int RuleLineFeed() { return NoteToken(kLineFeedToken | kSpacing | kEndsLine) ? kTokenPeriod : -1; }

// A single character goes through the label lookup too, so a one-character label is recognized.
int RuleOther() { return NoteToken(kSingleChar) ? ClassifyWord(RuleText()) : -1; }

}  // namespace scrib
