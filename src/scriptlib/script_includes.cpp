/*
 * Switches the source to an included file or to a section of the current one and returns when that
 * input ends. Both ways push a frame with the position, line and look-ahead of the including
 * source; EndOfInput pops it and restores them. The stack works together with the global source
 * file, path and line settings, so a frame has to be pushed before any of these change. After a
 * switch the calling rule restarts the automaton.
 */
#include "scriptlib/script_includes.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/scanner_rules.h"
#include "scriptlib/source_reader.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

constexpr int kLookaheadSize = 16;

// What is needed to resume the including source. An internal frame stands for a section of the
// same file, so no file is reopened for it.
struct OpenIncludeFrame {
  char path[kPathLimit];
  char lookahead[kLookaheadSize];  // read past the include line before it was acted on
  char displayName[kPathLimit];
  long offset;
  int line;
  int firstLine;
  bool internal;
};

OpenIncludeFrame g_frames[kIncludeStackLimit];
int g_depth = 0;

// The caller must have checked StackFull, and the source must still be open at its old position
// for ftell.
void Push(bool internal) {
  OpenIncludeFrame& frame = g_frames[g_depth++];
  std::strcpy(frame.path, g_settings.sourcePath);
  std::strcpy(frame.displayName, g_settings.displayName);
  frame.offset = g_files.source != nullptr ? std::ftell(g_files.source) : 0;
  frame.line = g_scan.line;
  frame.firstLine = g_scan.firstLineToDeliver;
  frame.internal = internal;
  frame.lookahead[0] = '\0';
  // These characters were already taken from the file, so the saved offset lies behind them and
  // they would be lost on return.
  if (!FeedingAutomaton()) AutomatonLookahead(frame.lookahead, kLookaheadSize);
  g_scan.includeDepth = g_depth;
}

bool StackFull(const char* name) {
  if (g_depth < kIncludeStackLimit) return false;
  ReportMessage(kMsgTooManyIncludes, g_scan.line, name, kFileError);
  return true;
}

void CloseSource() {
  if (g_files.source != nullptr) std::fclose(g_files.source);
  g_files.source = nullptr;
}

// Looks for a whole path part "..": "a/../b" and "..\b" match, "a..b" does not.
bool ClimbsOut(const char* name) {
  for (const char* p = name; *p != '\0';) {
    const std::size_t length = std::strcspn(p, "/\\");
    if (length == 2 && p[0] == '.' && p[1] == '.') return true;
    p += length;
    if (*p != '\0') ++p;
  }
  return false;
}

}  // namespace

// Accepts only relative names that stay below the source folder. On refusal the path is left
// empty; it must hold kPathLimit bytes.
bool ResolveInSourceFolder(const char* name, char* path) {
  path[0] = '\0';
  const bool absolute = name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr;
  if (name[0] == '\0' || absolute || ClimbsOut(name)) return false;
  const char* folder = g_settings.sourceDir;
  if (folder[0] == '\0') return CopyPath(path, name);
  const bool mark = EndsWithPathMark(folder);
  // Folder "/home/x" and name "part.vrl" need 7 + 1 + 8 = 16 characters, plus the terminating null
  // that the >= test leaves room for.
  const std::size_t length = std::strlen(folder) + (mark ? 0 : 1) + std::strlen(name);
  if (length >= kPathLimit) return false;
  FormatInto(path, kPathLimit, "%s%s%s", folder, mark ? "" : "/", name);
  return true;
}

// True means that the source was switched and the automaton must be restarted, even when the file
// could not be opened. False leaves the source as it was.
bool IncludeFile(const char* name) {
  char file[kPathLimit];
  if (!CopyPath(file, name)) return false;
  if (std::strchr(file, '.') == nullptr && std::strlen(file) + 4 < kPathLimit) std::strcat(file, ".vrl");
  // Only the file name parts are compared, so a file of the same name in another folder is refused
  // as well.
  if (SameName(FileNamePart(file), FileNamePart(g_settings.sourcePath))) {
    // Reading the file again from inside itself would only repeat it until
    // the include stack is full.
    ReportMessage(kMsgFileIncludesItself, g_scan.line, file, kError);
    return false;
  }
  if (StackFull(file)) return false;
  Push(false);

  char path[kPathLimit];
  const bool inside = ResolveInSourceFolder(file, path);
  CloseSource();
  std::strcpy(g_settings.sourcePath, path);
  std::strcpy(g_settings.displayName, path);
  if (inside && ConvertSource() >= 0) g_files.source = OpenSource(g_settings.sourcePath);
  if (g_files.source == nullptr) {
    if (g_settings.passNumber == 2) ReportMessage(kMsgCannotFindInclude, g_scan.line, file, kWarning);
    // Pops the frame pushed above, which reopens the including source just behind the include
    // line.
    EndOfInput();
    return true;
  }
  const int titleLines = DetectTitle(nullptr, 0);
  std::rewind(g_files.source);
  ResetScanner();
  g_scan.firstLineToDeliver = titleLines > 0 ? titleLines + 1 : 0;
  return true;
}

bool IncludeSection(int section) {
  const IncludeEntry& entry = g_model.includes[section];
  if (StackFull(entry.name)) return false;
  Push(true);
  if (g_files.source != nullptr) std::rewind(g_files.source);
  ResetScanner();
  // Reads the same file from the top, with the lines before the section scanned but not delivered.
  g_scan.firstLineToDeliver = entry.line;
  return true;
}

// Returns 1 when no include is open and the script has ended, 0 when reading goes on in the
// including source.
int EndOfInput() {
  if (g_depth == 0) {
    if (g_settings.passNumber == 2) g_scan.endOfInput = true;
    return 1;
  }
  const OpenIncludeFrame& frame = g_frames[--g_depth];
  g_scan.includeDepth = g_depth;
  if (!frame.internal && std::strcmp(frame.path, g_settings.sourcePath) != 0) {
    CloseSource();
    std::strcpy(g_settings.sourcePath, frame.path);
    std::strcpy(g_settings.displayName, frame.displayName);
    g_files.source = OpenSource(g_settings.sourcePath);
  }
  if (g_files.source != nullptr) std::fseek(g_files.source, frame.offset, SEEK_SET);
  ResetReader();
  SetScanLine(frame.line);
  // The saved look-ahead has to be given back after the seek, since it precedes the restored
  // offset.
  PushBackText(frame.lookahead);
  PushBackChar('\n');
  g_scan.firstLineToDeliver = frame.firstLine;
  return 0;
}

int IncludeDepth() { return g_depth; }

// Only forgets the frames; the source file and its path stay as they are.
void ClearIncludeStack() {
  g_depth = 0;
  g_scan.includeDepth = 0;
}

}  // namespace scrib
