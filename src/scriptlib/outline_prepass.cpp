/*
 * Rewrites an outline, whose structure lies in its indentation, as a script with head symbols and
 * "end" lines, and makes that work file the new source. RunOutlinePrePass drives it: it rewinds
 * the source, lets ConvertOutline write the file, then reopens it and scans its labels.
 * ConvertOutline stays one line behind its reading, since only the level of the next line tells
 * whether a line is a head and which open heads end. Include files are read by exchanging
 * g_files.source, with a stack of frames for the way back. Exceeding a limit sets beyondLimits,
 * which fails the whole conversion.
 */
#include "scriptlib/outline_prepass.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/scanner_rules.h"
#include "scriptlib/script_includes.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <cctype>
#include <cstring>

namespace scrib {

namespace {

constexpr char kPrePassFileName[] = "pre.tmp";
// Twice the raw line limit leaves room for tabs that grow when expanded; it is also at least as
// long as a path.
constexpr std::size_t kLineBuffer = kPathLimit > kOutlineLineLimit * 2 ? kPathLimit : kOutlineLineLimit * 2;
constexpr int kOutlineNumberWindow = 10;

struct OutlineLine {
  char text[kLineBuffer];
  int number;
  int base;  // the base indentation of the file the line came from
};

// What is needed to resume the including file behind its "#" line: name, position, indentation and
// line count.
struct IncludeFrame {
  char path[kPathLimit];
  long offset;
  int base;
  int line;
};

// An open head waiting for its end. The level is the full column from OutlineLevel, with include
// base and outline number counted in.
struct Head {
  int level;
  char symbol;  // 0: closed without an end marker
};

// Where the pre-pass reads: the source and the outline files it includes.
struct OutlineInput {
  char path[kPathLimit];
  IncludeFrame frames[kOutlineIncludeLimit];
  int depth = 0;
  int base = 0;
  int line = 0;
  // Once set it stays set for the conversion. Since ReadLine returns false both at the end and on
  // failure, callers look here to tell the two apart.
  bool beyondLimits = false;
  int commandDepth = 0;  // quote nesting carried from line to line
  bool havePutBack = false;
  OutlineLine putBack;
};

struct OutlineOutput {
  std::FILE* file = nullptr;
  Head heads[kOpenOutlineHeadLimit];
  int headCount = 0;
  // Label lines read ahead of their turn, kept until the line before them has been written.
  char held[kHeldLabelLimit + 1] = {};
};

// An empty line is returned with empty text; only the end of the file gives false, and a last line
// without newline still counts. The rest of an overlong line is consumed but not stored.
bool ReadRawLine(OutlineInput& in, OutlineLine& line) {
  std::FILE* source = g_files.source;
  if (source == nullptr) return false;
  int c = ReadTextChar(source);
  if (c < 0) return false;
  std::size_t length = 0;
  for (; c >= 0 && c != '\n'; c = ReadTextChar(source)) {
    if (length >= kOutlineLineLimit) {
      in.beyondLimits = true;
      continue;
    }
    line.text[length++] = static_cast<char>(c);
  }
  line.text[length] = '\0';
  line.number = ++in.line;
  // Stored with the line because in.base may already belong to another file by the time the line
  // is written.
  line.base = in.base;
  return true;
}

// Closes the finished include and continues its parent at the saved offset. If the parent does not
// reopen, the source is null, the next read fails and ReadLine moves on to the next outer file, so
// its loop still ends.
void ReopenIncluding(OutlineInput& in) {
  const IncludeFrame& frame = in.frames[--in.depth];
  if (g_files.source != nullptr) std::fclose(g_files.source);
  std::strcpy(in.path, frame.path);
  g_files.source = OpenSource(in.path);
  if (g_files.source != nullptr) std::fseek(g_files.source, frame.offset, SEEK_SET);
  in.base = frame.base;
  in.line = frame.line;
}

// The next line of the outline; an included file's end returns to the file
// that included it.
bool ReadLine(OutlineInput& in, OutlineLine& line) {
  if (in.havePutBack) {
    in.havePutBack = false;
    line = in.putBack;
    return true;
  }
  for (;;) {
    if (ReadRawLine(in, line)) return !in.beyondLimits;
    if (in.depth == 0 || in.beyondLimits) return false;
    ReopenIncluding(in);
  }
}

// There is a single slot, so a second call before the next ReadLine would lose the first line.
void PutBack(OutlineInput& in, const OutlineLine& line) {
  in.putBack = line;
  in.havePutBack = true;
}

bool IsIncludeLine(const char* line) { return line[LeadingBlanks(line)] == '#'; }

// The title line loses its surrounding blanks; a form feed that keeps a "#"
// of converted data from reading as an include stays in front of it.
void TrimTitle(char* text) {
  // Looked up before trimming, because a form feed counts as a blank here and TrimLeft would take
  // it away.
  std::size_t start = 0;
  while (text[start] != '\0' && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  const bool guarded = text[start] == '#' && start > 0 && text[start - 1] == '\f';
  TrimLeft(text);
  TrimRight(text);
  if (guarded) InsertFront("\f", text, kLineBuffer);
}

// The column of the "#" is added to the base of all lines in the included file, and nested
// includes add up: "   #part" shifts the lines of "part.vrl" by 3.
void OpenOutlineInclude(OutlineInput& in, const char* line) {
  const int column = LeadingBlanks(line);
  char name[kPathLimit];
  FormatInto(name, sizeof name, "%s", line + column + 1);
  TrimLeft(name);
  TrimRight(name);
  // The 4 is the length of ".vrl"; the comparison with less-than keeps room for the terminator.
  if (std::strchr(name, '.') == nullptr && std::strlen(name) + 4 < sizeof name) std::strcat(name, ".vrl");
  if (in.depth >= kOutlineIncludeLimit) {
    in.beyondLimits = true;
    return;
  }
  IncludeFrame& frame = in.frames[in.depth++];
  std::strcpy(frame.path, in.path);
  // Must be taken while the including file is still open; it already points behind the "#" line.
  frame.offset = g_files.source != nullptr ? std::ftell(g_files.source) : 0;
  frame.base = in.base;
  frame.line = in.line;
  char path[kPathLimit];
  std::FILE* included = ResolveInSourceFolder(name, path) ? OpenSource(path) : nullptr;
  if (included == nullptr) {
    --in.depth;  // skipped without a message; reading goes on after the "#" line
    return;
  }
  if (g_files.source != nullptr) std::fclose(g_files.source);
  g_files.source = included;
  std::strcpy(in.path, path);
  in.base += column;
  in.line = 0;
}

// Call it once per line and in reading order, since it updates the quote nesting that the next
// line depends on.
bool BlankOrCommands(OutlineInput& in, const char* line) { return BlankOrCommandLine(line, &in.commandDepth) != 0; }

bool IsEndMarkerLine(const char* line) {
  const char* p = line + LeadingBlanks(line);
  // strchr also finds the terminating '\0', so an empty line needs the second test. Only the
  // prefix is compared, in either case: "\End" and "?end loop" both match.
  if (std::strchr(";\\:?", *p) == nullptr || *p == '\0') return false;
  return std::tolower(static_cast<unsigned char>(p[1])) == 'e' &&
         std::tolower(static_cast<unsigned char>(p[2])) == 'n' && std::tolower(static_cast<unsigned char>(p[3])) == 'd';
}

// The length a leading outline number adds to the level ("1.2.3 Text" adds 5).
int OutlineNumberWidth(const char* line) {
  const char* start = line + LeadingBlanks(line);
  bool marked = false;
  // Without a mark among the first ten characters the line cannot start with an outline number.
  for (int i = 0; i < kOutlineNumberWindow && start[i] != '\0'; ++i) marked |= std::strchr(".:)", start[i]) != nullptr;
  if (!marked) return 0;
  auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  int length = 0;
  bool hasAlnum = false;
  bool hasMark = false;
  for (; start[length] != '\0' && (alnum(start[length]) || std::strchr(".:()", start[length]) != nullptr); ++length) {
    // Three letters or digits in a row begin a word, not a number part, so "Note: x" stops at
    // length 0 and adds nothing.
    if (alnum(start[length]) && alnum(start[length + 1]) && alnum(start[length + 2])) break;
    hasAlnum |= alnum(start[length]);
    hasMark |= std::strchr(".:)", start[length]) != nullptr;
  }
  if (!hasAlnum || !hasMark) return 0;
  int width = length;
  // A neighbouring pair of digits or letters counts once, so long and short numbers of one rank
  // get the same width: "1.10" has length 4 and width 3, just as "1.9" has 3.
  for (int i = 0; i + 1 < length; ++i) {
    const bool digits =
        std::isdigit(static_cast<unsigned char>(start[i])) && std::isdigit(static_cast<unsigned char>(start[i + 1]));
    const bool letters =
        std::isalpha(static_cast<unsigned char>(start[i])) && std::isalpha(static_cast<unsigned char>(start[i + 1]));
    if (digits || letters) --width;
  }
  return width;
}

// Tabs are expanded in a copy, so the line itself is written as it was read. With tab width 4 and
// base 3, a line indented by one tab has level 7.
int OutlineLevel(const OutlineInput& in, const char* line) {
  char expanded[kLineBuffer];
  FormatInto(expanded, sizeof expanded, "%s", line);
  ExpandTabs(expanded, sizeof expanded);
  int level = 0;
  while (expanded[level] != '\0' && static_cast<unsigned char>(expanded[level]) <= ' ') ++level;
  const int type = g_settings.diagramType;
  // For the tree types a longer number means a deeper level even without indentation: "1. Text"
  // gives 2 and "1.2 Text" gives 3, which places it below.
  if (g_settings.outlineNumbersFirst && (type == kTreeChart || type == kDecisionTree))
    level += OutlineNumberWidth(expanded);
  return level + in.base;
}

const char* HeadSymbols() {
  switch (g_settings.diagramType) {
    case kProcessChart:
      return ";?:";
    case kTreeChart:
      return "\\";
    case kDecisionTree:
      return "\\?:";
    default:
      return "";
  }
}

char LastChar(const char* text) {
  const std::size_t length = std::strlen(text);
  return length > 0 ? text[length - 1] : '\0';
}

// The include base is written as leading blanks, in front of the marker, so that lines of an
// included file stay indented below the place of their "#" line.
void WriteLine(OutlineOutput& out, const OutlineLine& line, const char* suffix) {
  std::fprintf(out.file, "%*s%s%s%s\n", line.base, "", LineMarker(line.number), line.text, suffix);
}

// Pops from the innermost head outward, so the end lines nest properly. Heads of the same level
// close too: with heads at 0, 3 and 6 and a next line at 3, those at 6 and 3 end. A head with
// symbol 0 is popped without writing anything.
void CloseHeads(OutlineOutput& out, int level) {
  while (out.headCount > 0 && out.heads[out.headCount - 1].level >= level) {
    const Head& head = out.heads[--out.headCount];
    if (head.symbol != '\0') std::fprintf(out.file, "%*s%cend\n", head.level, "", head.symbol);
  }
}

// The caller may ignore the result, since the flag in the input is what ConvertOutline checks
// after each line.
bool PushHead(OutlineOutput& out, OutlineInput& in, int level, char symbol) {
  if (out.headCount >= kOpenOutlineHeadLimit) {
    in.beyondLimits = true;
    return false;
  }
  out.heads[out.headCount++] = Head{level, symbol};
  return true;
}

// Command lines are written without marker and base indentation. Empty lines are dropped
// altogether.
void WritePlain(OutlineOutput& out, const OutlineLine& a, bool commandOnly) {
  if (IsBlank(a.text)) {
    if (commandOnly && a.text[0] != '\0') std::fprintf(out.file, "%s\n", a.text);
    return;
  }
  if (commandOnly) {
    std::fprintf(out.file, "%s\n", a.text);
    return;
  }
  WriteLine(out, a, "");
}

// Writes line A, which line B (of the given level) follows.
void ProcessLine(OutlineOutput& out, OutlineInput& in, const OutlineLine& a, int levelA, bool aCommandOnly,
                 int levelB) {
  // Example for a tree chart: "A" at 0, "B" at 2, "C" at 0. B lies deeper, so A is written with a
  // "\" added and pushed with level 0. C falls back to 0, so B is written plain and "\end" follows
  // it.
  const int type = g_settings.diagramType;
  const char last = LastChar(a.text);
  const bool tree = type == kTreeChart || type == kDecisionTree;
  // A closing head symbol is enough for any chart type; deeper indentation of the next line makes
  // a head only in the tree types.
  const bool head = !aCommandOnly && !IsBlank(a.text) &&
                    ((last != '\0' && std::strchr(HeadSymbols(), last) != nullptr) || (tree && levelB > levelA));
  if (!head) {
    WritePlain(out, a, aCommandOnly);
    if (levelB < levelA) CloseHeads(out, levelB);
    return;
  }
  char symbol = last;
  if (type == kProcessChart) {
    WriteLine(out, a, "");
  } else if (type == kDecisionTree && (last == '\\' || last == '?' || last == ':')) {
    WriteLine(out, a, "");
  } else if (type == kDecisionTree && last == '!') {
    WriteLine(out, a, "");
    // A "!" head still takes its place on the stack, but its closing writes no end line.
    symbol = '\0';
  } else {
    // Reached by tree charts and by decision tree lines without a symbol of their own; the "\" is
    // added only where it is not there yet.
    WriteLine(out, a, last == '\\' ? "" : "\\");
    symbol = '\\';
  }
  if (levelB < levelA) CloseHeads(out, levelB);
  PushHead(out, in, levelA, symbol);
}

void HoldLabel(OutlineOutput& out, OutlineInput& in, OutlineLine& line) {
  ExpandTabs(line.text, sizeof line.text);
  const std::size_t used = std::strlen(out.held);
  char entry[kLineBuffer + 32];
  FormatInto(entry, sizeof entry, "%s%s\n", LineMarker(line.number), line.text);
  // A label that does not fit ends the conversion rather than being cut.
  if (used + std::strlen(entry) > kHeldLabelLimit) {
    in.beyondLimits = true;
    return;
  }
  std::strcat(out.held, entry);
}

// Called after ProcessLine, so held labels land behind the previous line and its end lines, but
// before the line they precede.
void WriteHeld(OutlineOutput& out) {
  std::fputs(out.held, out.file);
  out.held[0] = '\0';
}

}  // namespace

// An empty line also gives 1, so callers that want a real label must test for blanks first.
// Otherwise "-name" must stand alone: "-name text" and a bare "-" give 0.
int IsLabelLine(const char* line) {
  const char* p = line + LeadingBlanks(line);
  if (*p == '\0') return 1;
  if (g_scan.symbolMask >= kLabelBit || *p != '-') return 0;
  ++p;
  const char* word = p;
  while (*p != '\0' && !IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  if (p == word) return 0;
  while (*p != '\0' && IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0' ? 1 : 0;
}

const char* LineMarker(int line) {
  static char marker[64];
  marker[0] = '\0';
  if (g_settings.lineMarkers && g_settings.openQuote != '\0' && g_settings.closeQuote != '\0')
    FormatInto(marker, sizeof marker, "%c*LINE %d%c ", g_settings.openQuote, line, g_settings.closeQuote);
  return marker;
}

// A tab becomes at least one blank and fills up to the next multiple of the tab width: at width 4,
// "ab", tab, "c" puts two blanks before the "c". A width of 0 or less is taken as 1, which avoids
// a division by zero.
void ExpandTabs(char* line, std::size_t size) {
  if (std::strchr(line, '\t') == nullptr) return;
  const int tab = g_settings.tabWidth > 0 ? g_settings.tabWidth : 1;
  char expanded[kLineBuffer * 2];
  std::size_t at = 0;
  for (const char* p = line; *p != '\0' && at + 1 < sizeof expanded; ++p) {
    if (*p != '\t') {
      expanded[at++] = *p;
      continue;
    }
    do expanded[at++] = ' ';
    while (at % static_cast<std::size_t>(tab) != 0 && at + 1 < sizeof expanded);
  }
  expanded[at] = '\0';
  FormatInto(line, size, "%s", expanded);
}

// Returns false only when a limit was exceeded; the file then holds a partial script that must not
// be used. The static buffers are reset or overwritten on each call, so calls must not overlap.
bool ConvertOutline(std::FILE* file) {
  static OutlineInput in;
  static OutlineOutput out;
  in = OutlineInput{};
  out = OutlineOutput{};
  out.file = file;
  CopyPath(in.path, g_settings.sourcePath);
  static OutlineLine a;
  static OutlineLine b;

  bool pending = false;
  // Leading blank and command lines are copied unchanged, before the title rule looks at the first
  // text line.
  while (ReadLine(in, a)) {
    if (!BlankOrCommands(in, a.text)) {
      pending = true;
      break;
    }
    std::fprintf(file, "%s\n", a.text);
  }
  if (in.beyondLimits) return false;
  // No newline follows, so the command shares its line with the first text and adds no line that
  // could be taken for the title.
  if (!g_commands.markSetChosen) std::fprintf(file, "%c*HIDE ALL%c", g_settings.openQuote, g_settings.closeQuote);
  if (g_settings.paragraphSetting == 2)
    std::fprintf(file, "%c*PARAGRAPH OFF%c", g_settings.openQuote, g_settings.closeQuote);
  if (!pending) return true;

  // The title rule: a first line followed by a blank one is the title.
  if (ReadLine(in, b)) {
    if (BlankOrCommands(in, b.text)) {
      TrimTitle(a.text);
      std::fprintf(file, "%s\n%s\n", a.text, b.text);
      pending = false;
      while (ReadLine(in, a)) {
        if (!BlankOrCommands(in, a.text)) {
          pending = true;
          break;
        }
        std::fprintf(file, "%s\n", a.text);
      }
      if (!pending) return !in.beyondLimits;
    } else {
      PutBack(in, b);
    }
  }
  // A first text line that is an include must be replaced by a real line, since the loop below
  // needs one to start from.
  while (IsIncludeLine(a.text)) {
    OpenOutlineInclude(in, a.text);
    if (in.beyondLimits) return false;
    if (!ReadLine(in, a)) return !in.beyondLimits;
  }
  bool aCommandOnly = false;
  int levelA = OutlineLevel(in, a.text);

  while (ReadLine(in, b)) {
    // Trailing blanks would hide the head symbol from LastChar once this line becomes line A.
    TrimTrailingBlanks(b.text);
    if (IsIncludeLine(b.text)) {
      OpenOutlineInclude(in, b.text);
      if (in.beyondLimits) return false;
      // Line A keeps waiting, so it is compared with the first usable line of the included file.
      continue;
    }
    // The end lines come from the head stack here, so those already in the outline would be
    // doubled.
    if (g_settings.prePassForMissingEnd && IsEndMarkerLine(b.text)) continue;
    if (!IsBlank(b.text) && IsLabelLine(b.text)) {
      HoldLabel(out, in, b);
      if (in.beyondLimits) return false;
      continue;
    }
    const bool bCommandOnly = BlankOrCommands(in, b.text);
    // A command line takes over the level before it, so it neither closes a head nor makes line A
    // one by indentation.
    const int levelB = bCommandOnly ? levelA : OutlineLevel(in, b.text);
    ProcessLine(out, in, a, levelA, aCommandOnly, levelB);
    if (in.beyondLimits) return false;
    a = b;
    levelA = levelB;
    aCommandOnly = bCommandOnly;
    WriteHeld(out);
  }
  if (in.beyondLimits) return false;
  // Nothing follows the last line, so it cannot become a head.
  WritePlain(out, a, aCommandOnly);
  while (out.headCount > 0) {
    const Head head = out.heads[--out.headCount];
    // These end lines are indented like the next outer head, and the outermost like column 0,
    // whereas CloseHeads uses the level of the head itself.
    const int blanks = out.headCount > 0 ? out.heads[out.headCount - 1].level : 0;
    if (head.symbol != '\0') std::fprintf(file, "%*s%cend\n", blanks, "", head.symbol);
  }
  WriteHeld(out);
  return true;
}

void OutlineCommand(const char* argument) {
  const int pass = g_settings.passNumber;
  const int previousPass = g_settings.outlineCommandPass;
  g_settings.outlineCommandPass = pass;
  if (HasLetterAnyCase(argument, 'f')) {
    // The request is withdrawn only by the first outline command of a pass; a later "f" in the
    // same pass leaves it standing.
    if (previousPass != pass) g_settings.outlineRequest = 0;
    g_commands.outlineDecided = true;
    return;
  }
  if (g_commands.outlineDecided) return;
  // The type is still open, and the conversion depends on it, so only the request is noted.
  if (g_settings.diagramType == kAutoType) {
    g_settings.outlineRequest = 1;
  } else if (FeedingAutomaton()) {
    // The scanner is in the middle of the source: the pre-pass runs as
    // soon as this pass has read it.
    g_settings.prePassDue = true;
  } else {
    RunOutlinePrePass();
  }
}

void RunOutlinePrePass() {
  g_settings.prePassRunning = true;
  g_settings.prePassDue = false;
  if (IsListingType(g_settings.diagramType)) return;
  // The scanner may have read part of the source already, but the conversion has to start from its
  // first line.
  if (g_files.source != nullptr) std::rewind(g_files.source);
  ResetScanner();
  const int savedParagraph = g_settings.paragraphSetting;
  if (g_settings.paragraphSetting != 0) {
    const int type = g_settings.diagramType;
    // The value 2 makes ConvertOutline write the "PARAGRAPH OFF" command; the user's own setting
    // comes back at the end.
    g_settings.paragraphSetting = type == kProcessChart || type == kAutoType ? 0 : 2;
  }
  // On only during the conversion, so that the written lines carry the numbers they had in the
  // outline files.
  g_settings.lineMarkers = true;

  char path[kPathLimit];
  std::FILE* out =
      JoinPath(path, sizeof path, kPrePassFileName, g_settings.workDir) == -2 ? nullptr : OpenRunFile(path, "wt");
  bool converted = false;
  if (out == nullptr) {
    ReportMessage(kMsgCannotOpenTemporary, -1, MessageText(kTextCannotComplete, 0, 0), kFileError);
  } else {
    converted = ConvertOutline(out);
    // Closing flushes the output and has to happen before the same file is opened for reading
    // below.
    std::fclose(out);
    if (!converted) {
      // The outline is beyond what the pre-pass can write: no half-written
      // script is used, and the run ends here.
      g_settings.prePassFailed = true;
      ReportMessage(kMsgCannotConvert, -1, MessageText(kTextCannotComplete, 0, 0), kError);
    } else {
      if (g_files.source != nullptr) std::fclose(g_files.source);
      g_files.source = OpenSource(path);
      if (g_files.source == nullptr)
        ReportMessage(kMsgCannotOpenTemporary, -1, MessageText(kTextCannotComplete, 0, 0), kFileError);
      // From here on the work file counts as the source, so anything that opens sourcePath reads
      // the converted script.
      std::strcpy(g_settings.sourcePath, path);
      std::strcpy(g_settings.prePassPath, path);
    }
  }
  g_commands.outlineDecided = true;
  // The counts were taken from the outline, where heads and ends need not match, and do not hold
  // for the converted script.
  g_scan.headsSeen = 0;
  g_scan.endsSeen = 0;
  g_model.outlineSetting = 0;
  g_settings.lineMarkers = false;
  // Label positions must come from the new file, so the scan waits until the source has been
  // exchanged.
  if (converted && g_files.source != nullptr) ScanLabels();
  g_settings.prePassRunning = false;
  ClearIncludeStack();
  g_settings.paragraphSetting = savedParagraph;
  g_settings.outlineRequest = 2;
}

}  // namespace scrib
