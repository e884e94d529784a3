/*
 * Runs the generated parser over the source for pass 2 and holds the small state that it shares
 * with the statement actions. ParserNextToken supplies one token at a time, and TakeTokenText
 * gathers the token texts into the pending statement text, from which ChoiceText cuts a choice.
 * Marks about gotos are set by one call and cleared by the call that takes them. A syntax error is
 * only remembered while parsing; ReportSyntaxError later decides from the source line and the open
 * structures whether it is reported.
 */
#include "scriptlib/parser.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/listing_output.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/statement_actions.h"
#include "scriptlib/string_table.h"
#include "scriptlib/structure_closing.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"
#include "scriptlib/tracked_memory.h"

#include <cstdio>
#include <cstring>

namespace scrib {

// The generated parser (old_script.y).
int RunGeneratedParser(bool trace);

namespace {

constexpr std::size_t kSourceLineLimit = 80;

struct ParserState {
  bool forceEnd = false;      // the stop state ends the input at the next token
  bool gotoBoxArmed = false;  // the next statement action is a goto
  int innerGotoMarks = 0;     // '>' between the names of the goto being parsed
  bool syntaxErrorMet = false;
  ReductionObserver observer = nullptr;
};

ParserState g_parser;

// The source line of the current line number, cut to 80 characters and
// trimmed; empty when the source is closed or context reading is off.
void ReadCurrentSourceLine(char* line, std::size_t size) {
  line[0] = '\0';
  std::FILE* source = g_files.source;
  if (source == nullptr || g_messages.contextOff) return;
  const long position = std::ftell(source);
  std::rewind(source);
  char buffer[kSourceLineLimit + 1];
  bool found = true;
  // Each call overwrites the buffer, so for line number 3 it ends up holding the third line; a
  // source that ends sooner leaves the result empty.
  for (int number = 1; number <= g_scan.line && found; ++number) found = ReadTextLine(source, buffer, sizeof buffer);
  if (found) {
    FormatInto(line, size, "%s", buffer);
    TrimLeft(line);
    TrimRight(line);
  }
  // Puts the shared stream back where it stood before the rewind; ftell gives -1 when the position
  // cannot be told.
  if (position >= 0) std::fseek(source, position, SEEK_SET);
}

int EndMarkerKind(char symbol) {
  switch (symbol) {
    case ':':
      return kKindCase;
    case ';':
      return kKindLoop;
    case '?':
      return kKindIf;
    case '\\':
      return kKindTree;
    default:
      return -1;
  }
}

bool IsEndWord(const char* text) {
  // Setting bit 0x20 folds ASCII capitals, so "END", "End" and "end" pass; what follows the third
  // character is not looked at.
  return std::strlen(text) >= 3 && (text[0] | 0x20) == 'e' && (text[1] | 0x20) == 'n' && (text[2] | 0x20) == 'd';
}

// Closes every open structure after the input ended inside them; true when
// all of them closed.
bool CloseStructuresAtEnd() {
  // Innermost first; the loop can only finish if each successful CloseStructure lowers frameIndex.
  while (g_model.frameIndex >= 0) {
    if (CloseStructure(g_model.frameIndex, -1) <= 0) return false;
  }
  return true;
}

}  // namespace

int ParserNextToken() {
  // The stop state is noticed in TakeTokenText, after a scan, so the token just read still reaches
  // the parser and the next call returns the end without scanning.
  if (g_parser.forceEnd) return kTokenEnd;
  int token = ScanToken();
  if (token < 0) token = kTokenEnd;
  TakeTokenText();
  return token;
}

int ParseScript() {
  const ReductionObserver observer = g_parser.observer;
  g_parser = ParserState{};
  g_parser.observer = observer;
  ResetStatementActions();
  ResetStructureClosing();
  // Pass 2 reads the script from its start; the title lines give the title.
  if (g_files.source != nullptr) {
    std::rewind(g_files.source);
    // DetectTitle leaves the source at the start of the body, so it must run before ftell takes
    // the body's offset and before BeginSourceScan gets the line count.
    g_model.titleLines = DetectTitle(g_buffers.title, kTitleSize);
    NoteSourceBodyStart(std::ftell(g_files.source));
  }
  BeginSourceScan(g_model.titleLines);
  const int result = RunGeneratedParser(g_settings.parserTrace);
  if (result != 0) {
    // The stack ran out: the generator reports it as its own result.
    if (!g_parser.syntaxErrorMet) NoteSyntaxError();
    return 1;
  }
  return 0;
}

void TakeTokenText() {
  if (StopStateSet()) g_parser.forceEnd = true;
  char* pending = g_buffers.pendingText;
  const char* text = TokenText();
  if (text == nullptr) text = "";
  if (pending != nullptr) {
    // An empty pending text means that this token begins a statement, so its line is kept as the
    // statement's line.
    if (pending[0] == '\0') g_scan.statementLine = g_scan.line;
    const std::size_t used = std::strlen(pending);
    const std::size_t length = std::strlen(text);
    // A token that would not fit with its terminator is left out whole; the token ring still gets
    // it.
    if (used + length < kStatementTextSize) std::memcpy(pending + used, text, length + 1);
  }
  RememberToken(text);
}

void OpenEmptyIfBranch() {
  const int top = g_model.frameIndex;
  if (top < 0 || g_model.frames[top].kind != kKindIf) return;
  const int head = g_model.frames[top].headBox;
  // The branch counts as empty only while the head is still the last box.
  if (head != g_model.boxCount - 1) return;
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    if (link.from != head) continue;
    // Only the head's first link is looked at; if it is an unresolved goto, it keeps its target.
    if (link.to != kUnresolvedGoto) {
      link.to = kAfterStructureEnd;
      link.spare = 1;
      link.waitingHead = g_model.boxCount - 1;
    }
    return;
  }
}

void ChoiceText(char* buffer, std::size_t size) {
  const char* pending = g_buffers.pendingText != nullptr ? g_buffers.pendingText : "";
  const char* open = std::strchr(pending, '(');
  const char* start = open != nullptr ? open + 1 : pending;
  // For "(a (b) c)" the last ')' gives "a (b) c", while the choiceEndsAtFirstParen setting gives
  // "a (b"; without a '(' the text counts from its start.
  const char* end = g_settings.choiceEndsAtFirstParen ? std::strchr(start, ')') : std::strrchr(start, ')');
  const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
  FormatInto(buffer, size, "%.*s", static_cast<int>(length), start);
}

void SetChoiceTexts(const char* yesText, const char* noText) {
  const int top = g_model.frameIndex;
  if (top < 0) return;
  StructureFrame& frame = g_model.frames[top];
  if (g_commands.yesNoGiven) {
    yesText = g_buffers.yesText;
    noText = g_buffers.noText;
  }
  const struct {
    const char* text;
    char letter;
  } branches[] = {{yesText, 'Y'}, {noText, 'N'}};
  for (const auto& branch : branches) {
    if (branch.text == nullptr || IsBlank(branch.text)) continue;
    char text[kStatementTextSize];
    FormatInto(text, sizeof text, "%s", branch.text);
    ApplyBracketRule(text);
    if (text[0] == '\0') std::strcpy(text, " ");
    text[kLinkTextLimit] = '\0';
    char* copy = nullptr;
    for (int i = 0; i < g_model.linkCount; ++i) {
      DiagramLink& link = *g_model.links[i];
      if (link.from != frame.headBox || link.letter != branch.letter) continue;
      // The exits with this letter share one pooled copy, made only when such an exit is found.
      if (copy == nullptr) copy = PoolStrdup(text);
      link.text = copy;
    }
  }
  ++frame.branchCount;
  NoteBranchTexts();
}

void SealInnermostFrame() {
  const int top = g_model.frameIndex;
  if (top >= 0 && g_model.frames[top].sealedDepth < 0) g_model.frames[top].sealedDepth = top;
}

void MarkNextBoxAsGoto() { g_parser.gotoBoxArmed = true; }

bool TakeGotoBoxMark() {
  const bool armed = g_parser.gotoBoxArmed;
  g_parser.gotoBoxArmed = false;
  return armed;
}

void NoteInnerGotoMark() { ++g_parser.innerGotoMarks; }

int TakeInnerGotoMarks() {
  const int marks = g_parser.innerGotoMarks;
  g_parser.innerGotoMarks = 0;
  return marks;
}

void ClearGotoMarker() { g_scan.gotoMarker = false; }

void NoteSyntaxError() {
  g_parser.syntaxErrorMet = true;
  g_messages.syntaxError = true;
  // State 2 is kept, and it makes ReportSyntaxError return 0 without a report.
  if (g_messages.state != 2) g_messages.state = 1;
}

bool SyntaxErrorMet() { return g_parser.syntaxErrorMet; }

int ReportSyntaxError() {
  if (g_messages.state == 2) return 0;
  char line[kSourceLineLimit + 1];
  ReadCurrentSourceLine(line, sizeof line);
  // A line such as "?END" is first checked as an end marker, since a pairing message is more exact
  // than the general one; -1 means that it was already reported.
  if (line[0] != '\0' && IsEndWord(line + 1)) {
    const int kind = EndMarkerKind(line[0]);
    if (kind >= 0 && CheckEndPairing(kind) == -1) return -1;
  }
  // CloseStructuresAtEnd changes the model, so it comes last in the test and runs only when the
  // input ended with structures open.
  if (g_scan.endOfInput && g_model.frameIndex >= 0 && CloseStructuresAtEnd()) {
    // Every statement was read and the open structures are closed: the
    // diagram is whole, so the syntax error no longer stops the conversion.
    g_messages.syntaxError = false;
    return 0;
  }
  ReportMessage(kMsgImproperConstruction, g_scan.line, MessageText(kTextLanguageMistake, 0, 0), kError);
  return -1;
}

int CheckEndPairing(int kind) {
  const char* symbol = StatementKindNames[kind];
  char detail[kTextSlotSize * 2];
  const int top = g_model.frameIndex;
  if (top < 0) {
    // The message text is the format here, so its placeholders must match these arguments in order
    // and type.
    FormatInto(detail, sizeof detail, MessageText(kTextPairingNoOpen, 0, 0), symbol, symbol, g_scan.line);
  } else {
    const StructureFrame& frame = g_model.frames[top];
    if (frame.kind == kind) return 0;
    FormatInto(detail, sizeof detail, MessageText(kTextPairingOpen, 0, 0), StatementKindNames[frame.kind], frame.line,
               symbol, g_scan.line + 1);
  }
  int message = kMsgIfEndWithoutBegin;
  if (kind == kKindCase) message = kMsgCaseEndWithoutBegin;
  if (kind == kKindLoop) message = kMsgLoopEndWithoutBegin;
  if (kind == kKindTree) message = kMsgTreeEndWithoutBegin;
  ReportMessage(message, g_scan.line, detail, kError);
  return -1;
}

void SetReductionObserver(ReductionObserver observer) { g_parser.observer = observer; }

void NoteReduction(int rule) {
  if (g_parser.observer != nullptr) g_parser.observer(rule);
}

}  // namespace scrib
