/*
 * Looks through the source ahead of parsing: for the labels that gotos name, for uneven
 * indentation and for a title. ScanLabels belongs before ScanIndentation, because it sets
 * titleLines, the number of lines to skip there, and leaves the source rewound. DetectTitle works
 * from the current position and leaves the source at the body or back where it was. Embedded
 * commands between the two quote characters do not count as text.
 */
#include "scriptlib/pre_scans.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

// Lines longer than this are read in part; the rest of such a line is skipped.
constexpr std::size_t kLineSize = 2048;

void Rewind() {
  if (g_files.source != nullptr) std::rewind(g_files.source);
  ResetScanner();
}

// Removes the embedded commands of a line and trailing blanks.
void DropCommands(char* line) {
  const char open = g_settings.openQuote;
  const char close = g_settings.closeQuote;
  char* out = line;
  int depth = 0;
  for (const char* p = line; *p != '\0'; ++p) {
    // Different quotes nest, so with '{' and '}' the line "{a{b}}c" leaves "c"; when both are the
    // same character, the second one closes.
    if (open != '\0' && *p == open && (depth == 0 || open != close)) {
      ++depth;
      continue;
    }
    if (depth > 0) {
      if (*p == close) --depth;
      continue;
    }
    *out++ = *p;
  }
  *out = '\0';
  TrimTrailingBlanks(line);
}

bool IsCommandOnlyLine(const char* line) {
  char copy[kLineSize];
  FormatInto(copy, sizeof copy, "%s", line);
  DropCommands(copy);
  return IsBlank(copy) && !IsBlank(line);
}

int LeadingIndent(const char* line) {
  // A tab counts as one, the same as a blank.
  int count = 0;
  while (line[count] == ' ' || line[count] == '\t') ++count;
  return count;
}

}  // namespace

int BlankOrCommandLine(const char* line, int* depth) {
  const char open = g_settings.openQuote;
  const char close = g_settings.closeQuote;
  int nesting = depth != nullptr ? *depth : 0;
  bool text = false;
  for (const char* p = line; *p != '\0'; ++p) {
    if (open != '\0' && *p == open && (nesting == 0 || open != close)) {
      ++nesting;
    } else if (nesting > 0) {
      if (*p == close) --nesting;
    } else if (!IsBlankChar(static_cast<unsigned char>(*p))) {
      // The loop goes on after text is found, because the nesting at the end of the line is needed
      // for the next line.
      text = true;
    }
  }
  if (depth != nullptr) *depth = nesting;
  return text ? 0 : 1;
}

void ScanLabels() {
  ClearLabels();
  ClearIncludes();
  if (g_buffers.title != nullptr) g_buffers.title[0] = '\0';
  g_model.titleLines = 0;
  if (g_files.source != nullptr) {
    std::rewind(g_files.source);
    g_model.titleLines = DetectTitle(nullptr, 0);
  }
  BeginSourceScan(g_model.titleLines);

  bool afterGoto = false;
  int previous = kTokenEnd;
  // The loop's step also runs for skipped tokens, so previous is the token scanned just before
  // this one.
  for (int token = ScanToken(); token != kTokenEnd; previous = token, token = ScanToken()) {
    if (g_scan.inComment || g_scan.topicMode) continue;
    if (token == kTokenGoto) {
      afterGoto = previous != kTokenText;  // a ">" right after text is text
    } else if (token == kTokenText) {
      // afterGoto stays set over several text tokens, so each of them is noted until another kind
      // of token comes.
      if (afterGoto && !g_scan.gotoLineActive) AddLabelReference(TokenText());
    } else {
      afterGoto = false;
    }
  }
  Rewind();
  g_model.currentLabel = -1;
  g_model.previousLabel = -1;
  g_scan.line = 1;
}

void ScanIndentation() {
  if (g_files.source == nullptr) return;
  char line[kLineSize];
  for (int skipped = 0; skipped < g_model.titleLines && ReadTextLine(g_files.source, line, sizeof line);) ++skipped;
  bool havePrevious = false;
  int previousIndent = 0;
  char previousEnd = '\0';
  while (ReadTextLine(g_files.source, line, sizeof line)) {
    DropCommands(line);
    if (IsBlank(line)) continue;
    const int indent = LeadingIndent(line);
    if (havePrevious && indent != previousIndent) {
      if (g_model.outlineSetting < 1) g_model.outlineSetting = 1;
      // A step in after "Ready?" or "Steps:" gives 1 like any other change; after a plain "Start"
      // it gives 2, the highest value set here, so the scan can stop.
      if (indent > previousIndent && previousEnd != ':' && previousEnd != '?') {
        g_model.outlineSetting = 2;
        break;
      }
    }
    havePrevious = true;
    previousIndent = indent;
    previousEnd = line[std::strlen(line) - 1];
  }
  Rewind();
}

int DetectTitle(char* title, std::size_t size) {
  std::FILE* source = g_files.source;
  if (source == nullptr) return 0;
  const long start = std::ftell(source);
  char line[kLineSize];
  char candidate[kLineSize];
  int lineIndex = 0;
  int candidateIndex = -1;
  bool haveCandidate = false;
  while (ReadTextLine(source, line, sizeof line)) {
    if (!BlankOrCommandLine(line)) {
      FormatInto(candidate, sizeof candidate, "%s", line);
      candidateIndex = lineIndex;
      haveCandidate = true;
      ++lineIndex;
      break;
    }
    ++lineIndex;
  }
  bool isTitle = false;
  long bodyStart = start;
  if (haveCandidate && !IsCommandOnlyLine(candidate) && ReadTextLine(source, line, sizeof line) &&
      BlankOrCommandLine(line)) {
    bodyStart = std::ftell(source);
    // A line with nothing but blank or command lines after it is body text, not a title.
    while (ReadTextLine(source, line, sizeof line)) {
      if (!BlankOrCommandLine(line)) {
        isTitle = true;
        break;
      }
    }
  }
  // Without a title the lines read above are given back, to be read again as body.
  std::fseek(source, isTitle ? bodyStart : start, SEEK_SET);
  if (!isTitle) return 0;
  if (g_settings.passNumber == 2 && title != nullptr && size > 0) {
    TrimLineEnd(candidate);
    ControlToBlank(candidate);
    CutAtLastChar(candidate, '~');
    FormatInto(title, size, "%s", candidate);
  }
  // With the lines "", "Plan", "", "Start" the index is 1 and the result 3: the lines up to and
  // including the empty one after the title, where the body starts.
  return candidateIndex + 2;
}

}  // namespace scrib
