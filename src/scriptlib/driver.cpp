/*
 * Runs one conversion from the argument vector to the result code. RunConversion resets the run,
 * copies the arguments and handles the options one at a time; RunPasses then scans the source,
 * settles the diagram type, decides on the outline pre-pass, parses and produces the output. The
 * steps hand on their findings through g_settings, g_scan, g_files and g_messages, so their order
 * matters. RunConversion leaves through FinishRun on success and failure alike, which closes the
 * files and frees the buffers before the result is read.
 */
#include "scriptlib/driver.h"

#include "scriptlib/diagram_checks.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/format_dispatch.h"
#include "scriptlib/listing_output.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/options.h"
#include "scriptlib/outline_prepass.h"
#include "scriptlib/parser.h"
#include "scriptlib/pass_steps.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/source_reader.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"
#include "scriptlib/tracked_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

constexpr char kTraceFileName[] = "logfile.t";
constexpr int kTextCheckLength = 200;

constexpr int kStructureHeads = kIfBit | kLoopBit | kCaseBit | kTreeBit | kChoiceBit;

// Symbol masks by type: the structure symbols a type does not use read as text.
constexpr int kProcessChartMask = 0x40;
constexpr int kTreeChartMask = 0x19A;
constexpr int kDecisionTreeMask = 0x188;

constexpr int kTreeGuess = 0x103;
constexpr int kProcessWithIfGuess = 0x401;
constexpr int kDecisionGuess = 0x504;
constexpr int kLoopGuess = 0xC01;

bool g_runEnded = false;
bool g_backupMade = false;

void SetProgramDirectory(const char* program) {
  if (!CopyPath(g_settings.programDir, program)) return;
  StripFileName(g_settings.programDir);
  if (g_settings.programDir[0] != '\0') AddPathMark(g_settings.programDir, kPathLimit);
}

void OpenTraceFile(int count) {
  char path[kPathLimit];
  if (JoinPath(path, sizeof path, kTraceFileName, g_settings.programDir) != 0) return;
  // Tracing is on only when the trace file already exists in the program directory; opening it
  // with "wt" then discards its earlier content.
  if (::access(path, F_OK) != 0) return;
  g_files.trace = OpenRunFile(path, "wt");
  if (g_files.trace == nullptr ||
      std::fprintf(g_files.trace, "Progpath: %s Args: %d\n", g_settings.programDir, count) < 0) {
    ReportMessage(kMsgDiskProblem, -1, path, kError);
  }
}

void TraceOption(const char* option) {
  if (g_files.trace == nullptr) return;
  if (std::fprintf(g_files.trace, "%s\n", option) < 0 || std::fflush(g_files.trace) != 0)
    ReportMessage(kMsgDiskProblem, -1, kTraceFileName, kError);
}

void RestoreBackup() {
  if (g_settings.backupPath[0] == '\0' || std::strcmp(g_settings.sourcePath, g_settings.backupPath) != 0) return;
  // The stream is closed before its file is renamed, and the pointer is cleared so that no later
  // step uses it.
  if (g_files.source != nullptr) {
    std::fclose(g_files.source);
    g_files.source = nullptr;
  }
  std::remove(g_settings.givenSourcePath);
  std::rename(g_settings.backupPath, g_settings.givenSourcePath);
}

// Memory that ran out and a token the scanner cannot hold end the run at the
// next step; every other error lets the run go on to its end.
bool RunMustEnd() {
  const int error = g_messages.lastError;
  return error == kMsgOutOfMemory || error == kMsgLexYacc || g_settings.prePassFailed;
}

bool StructureHeadSeen() { return (g_scan.headsSeen & kStructureHeads) != 0; }

// Step 14: runs the outline pre-pass when the script asks for it or needs
// it; true when it could not run because the type is a listing type.
bool DecideOutline() {
  const int type = g_settings.diagramType;
  // At most one branch runs: a pre-pass already due wins over the script's request, and a
  // structure left open counts only when neither applies.
  if (g_settings.prePassDue) {
    RunOutlinePrePass();
  } else if (g_settings.outlineRequest == 1 && (type == kTreeChart || type == kDecisionTree || StructureHeadSeen()) &&
             !g_scan.endSymbolSeen) {
    OutlineCommand("on");
  } else if (g_scan.structureLeftOpen) {
    ReportMessage(kMsgMissingEndSymbol, -1, "", kWarning);
    g_settings.prePassForMissingEnd = true;
    OutlineCommand("on");
  }
  return g_settings.prePassRunning;
}

int GuessFromLoops(int set) {
  if (set & kTreeBit) ReportMessage(kMsgTreeAndFlow, -1, "", kWarning);
  return kLoopGuess;
}

// Runs the steps after the options; returns when the run is to finish.
void RunPasses() {
  if (g_settings.descriptionPath[0] != '\0' && g_files.description == nullptr) {
    g_files.description = OpenRunFile(g_settings.descriptionPath, "wb");
    if (g_files.description == nullptr) ReportMessage(kMsgFileOpening, -1, g_settings.descriptionPath, kFileError);
  }
  g_settings.passNumber = 1;
  if (g_settings.passPause) WaitForKey("Pass = 1");
  if (g_settings.textCheck && g_files.source != nullptr) CheckTextSource();
  if (RunMustEnd()) return;

  ScanLabels();
  if (g_settings.diagramType == kAutoType && !g_scan.endSymbolSeen) ScanIndentation();
  if (g_scan.firstTextChar == 0) {
    CompleteDiagram();
    return;
  }
  if (g_settings.diagramType == kAutoType) {
    // The mask strips the flag bits, so 0x504 becomes type 4; a guess of 0, when nothing points to
    // a type, becomes a process chart.
    const int guess = GuessDiagramType() & 0xFF;
    SetDiagramType(guess == 0 ? kProcessChart : guess);
  }
  if (RunMustEnd()) return;
  const bool outline = DecideOutline();
  if (RunMustEnd()) return;

  g_settings.passNumber = 2;
  if (g_settings.passPause) WaitForKey("Pass = 2");
  if (IsListingType(g_settings.diagramType)) {
    g_settings.listingEcho = true;
    // The listing takes the place of the description file.
    if (g_files.listing == nullptr) {
      // Only one of the two pointers may hold the stream, or it would be used and closed under
      // both names.
      g_files.listing = g_files.description;
      g_files.description = nullptr;
    }
  }
  ResetPassState();

  if (outline && g_settings.diagramType == kScriptPrint) {
    ReportMessage(kMsgCannotFormatWithOutline, -1, "", kWarning);
    RestoreBackup();
    return;
  }
  if (!(outline && g_settings.diagramType == kFormatListing)) ParseScript();
  if (RunMustEnd()) return;
  RunOutput();
  // The given source comes back only if an error was reported, the options left a backup path and
  // bad characters were met.
  if (g_messages.lastError != 0 && g_backupMade && g_scan.badCharacters) RestoreBackup();
}

}  // namespace

int SetDiagramType(int type) {
  if (g_messages.lastError != 0) return -1;
  // These are cleared first so that nothing of a type set earlier survives; a type without a mask
  // of its own keeps 0.
  g_scan.symbolMask = 0;
  g_scan.listingFlag = false;
  g_scan.numberingStyle = 0;
  g_settings.diagramType = type;
  if (type == kProcessChart) g_scan.symbolMask = kProcessChartMask;
  if (type == kTreeChart) g_scan.symbolMask = kTreeChartMask;
  if (type == kDecisionTree) g_scan.symbolMask = kDecisionTreeMask;
  if (type == kTreeChart || type == kDecisionTree) g_model.noEndOfScriptBox = true;
  if (IsListingType(type)) g_scan.listingFlag = true;
  return 0;
}

int GuessDiagramType() {
  if (g_settings.typeFixed && g_settings.diagramType != kAutoType) return g_settings.diagramType;
  if (!g_scan.endSymbolSeen) {
    int heads = g_scan.headsSeen;
    // Without end symbols, if and case heads count only when a choice symbol was seen as well;
    // otherwise they are dropped before the type is chosen.
    if (!(heads & kChoiceBit)) heads &= ~(kIfBit | kCaseBit);
    if (!(heads & (kIfBit | kLoopBit | kCaseBit | kTreeBit)))
      return g_model.outlineSetting == 2 && !(g_scan.headsSeen & kLabelBit) ? kTreeChart : 0;
    if (heads & kLoopBit) return GuessFromLoops(heads);
    if (!(heads & kTreeBit)) return kProcessChart;
    return heads & (kIfBit | kCaseBit) ? kDecisionGuess : kTreeGuess;
  }
  // Once an end symbol was seen, the closed structures decide instead of the heads. Loops come
  // first, then trees: tree and if bits together give 0x504, an if alone 0x401, and neither gives
  // the plain process chart.
  const int ends = g_scan.endsSeen;
  if (ends & kLoopBit) return GuessFromLoops(ends);
  const bool ifOrCase = (ends & (kIfBit | kCaseBit)) != 0;
  if (!(ends & kTreeBit)) return ifOrCase ? kProcessWithIfGuess : kProcessChart;
  return ifOrCase ? kDecisionGuess : kTreeGuess;
}

void WaitForKey(const char* text) {
  // With either stream redirected there is no console to show the prompt and take the answer, so
  // the run goes on without waiting.
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return;
  std::printf("%s", text);
  std::fflush(stdout);
  std::getchar();
}

void ChangeToProgramDirectory() {
  char directory[kPathLimit];
  std::strcpy(directory, g_settings.programDir);
  const std::size_t length = std::strlen(directory);
  if (length > 1 && (directory[length - 1] == '\\' || directory[length - 1] == '/') && directory[length - 2] != ':')
    directory[length - 1] = '\0';
  if (directory[0] != '\0' && ::chdir(directory) != 0) {
    // The program directory may name no folder here; the run goes on where it is.
  }
}

int ConvertSource() {
  if (g_settings.sourceFormat == 0 || g_settings.workFilePath[0] == '\0') return 0;
  std::FILE* probe = OpenRunFile(g_settings.sourcePath, "rb");
  if (probe == nullptr) return 0;
  std::fclose(probe);

  char saved[kPathLimit];
  std::strcpy(saved, g_settings.workFilePath);
  // An included source gets a work file of its own, so that it does not overwrite the one its
  // including source may be read from. At depth 2 the name work becomes work2; with a dot in the
  // file name the number goes in at the last one. A name that would grow to kPathLimit stays
  // unchanged.
  if (g_scan.includeDepth > 0) {
    char* name = FileNamePart(g_settings.workFilePath);
    char* dot = std::strrchr(name, '.');
    char depth[16];
    FormatInto(depth, sizeof depth, "%d", g_scan.includeDepth);
    if (std::strlen(g_settings.workFilePath) + std::strlen(depth) < kPathLimit) {
      if (dot != nullptr) {
        InsertFront(depth, dot, kPathLimit - static_cast<std::size_t>(dot - g_settings.workFilePath));
      } else {
        std::strcat(g_settings.workFilePath, depth);
      }
    }
  }
  const bool contextOff = g_messages.contextOff;
  g_messages.contextOff = true;
  const int format = ConvertByFormat(g_settings.sourcePath, g_settings.workFilePath);
  g_messages.contextOff = contextOff;
  int result = 0;
  // A negative format means that a file could not be opened or that the automatic search found
  // nothing. When the converter of a given format fails, that format number still comes back, so
  // ConversionFailed has to be asked separately.
  if (format < 0) {
    ReportMessage(kMsgCannotConvert, -1, g_settings.sourcePath, kFatal);
    result = -1;
  } else if (ConversionFailed()) {
    result = -1;  // the converter of the given format failed, as reported
  } else if (format != kFormatAscii) {
    // The numbered work file becomes the source, so this copy must come before the name is
    // restored; plain text is read from its own path.
    std::strcpy(g_settings.sourcePath, g_settings.workFilePath);
  }
  std::strcpy(g_settings.workFilePath, saved);
  return result;
}

bool CheckTextSource() {
  std::rewind(g_files.source);
  ResetScanner();
  bool lineEndOrEnd = false;
  long read = 0;
  // The text passes if a line end or the end of the source turns up within the first 200
  // characters and no bad character is among those read.
  for (; read < kTextCheckLength; ++read) {
    const int c = ReadSourceChar(g_files.source);
    if (c < 0 && g_scan.badCharacters) break;
    if (c < 0 || c == '\n') {
      lineEndOrEnd = true;
      if (c < 0) break;
    }
  }
  const int bad = g_scan.badCharacters ? g_scan.badCharacter : 0;
  if (g_files.source != nullptr) std::rewind(g_files.source);
  ResetScanner();
  if (lineEndOrEnd && bad == 0) return true;
  char text[kTextSlotSize + 64];
  // The table text serves as the format and has to take an int and then a long; 200 characters
  // without a line end give 0 and 200.
  FormatInto(text, sizeof text, MessageText(kTextBadAscii, 0, 0), bad, read);
  ReportMessage(kMsgNone, -1, text, kWarning);
  ReportMessage(g_settings.sourceFormat != 0 ? kMsgConvertedNotText : kMsgSourceNotText, -1, g_settings.sourcePath,
                kError);
  return false;
}

void EndRun() {
  // A second call does nothing until RunConversion clears the flag for the next run.
  if (g_runEnded) return;
  g_runEnded = true;
  CloseRunFiles();
  FreeWorkBuffers();
  if (g_settings.parserTrace) {
    std::printf("yydebug @ end\n");
    WaitForKey("");
  }
}

int FinishRun() {
  EndRun();
  return RunResult();
}

int RunConversion(int count, const char* const* arguments) {
  g_runEnded = false;
  g_backupMade = false;
  ResetRun();
  if (!AllocateWorkBuffers()) return FinishRun();

  const char* entries[kArgumentLimit] = {};
  int taken = 0;
  for (; arguments != nullptr && taken < count && taken < kArgumentLimit && arguments[taken] != nullptr; ++taken) {
    entries[taken] = PoolStrdup(arguments[taken]);
    if (entries[taken] == nullptr) return FinishRun();
  }

  // This comes first because the trace file is looked up in the program directory.
  SetProgramDirectory(taken > 0 ? entries[0] : "");
  ReadEnvironment();
  OpenTraceFile(count);

  const char* const* options = entries + 1;
  int optionCount = taken > 1 ? taken - 1 : 0;
  const char* listed[kArgumentLimit - 1] = {};
  // Only the first option can name a response file, and its entries replace the whole list: in
  // prog @list a b the options a and b are not used.
  if (optionCount > 0 && entries[1][0] == '@') {
    optionCount = ReadResponseFile(entries[1] + 1, listed, kArgumentLimit - 1);
    if (optionCount < 0) {
      ReportMessage(kMsgCannotFindSource, -1, MessageText(kTextListFileMissing, 0, 0), kFileError);
      return FinishRun();
    }
    options = listed;
  }
  for (int i = 0; i < optionCount; ++i) {
    TraceOption(options[i]);
    if (ProcessOption(options[i]) == OptionOutcome::kRunEnded) return FinishRun();
  }
  g_backupMade = g_settings.backupPath[0] != '\0';
  RunPasses();
  return FinishRun();
}

}  // namespace scrib
