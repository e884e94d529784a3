/*
 * Collects the run's reports: ReportMessage records the severity in g_messages, builds the text
 * and writes it to the error file, and errors also go to the listing or the description file. Once
 * an error has been written, g_messages.state is 2 and later reports only update the recorded
 * error and flags. RunResult turns that record into the result of the run. A failed write is
 * itself reported through ReportMessage, so these functions can call each other in a circle.
 */
#include "scriptlib/messages.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/token_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

constexpr char kErrorFileName[] = "error.dat";
constexpr std::size_t kDetailLimit = kPathLimit + 256;
constexpr std::size_t kContextLimit = kErrorContextSize - 1;
constexpr std::size_t kQuotedLength = 40;

bool IsNeverReported(int number) {
  // These numbers are dropped before any state changes, so even with a fatal severity they neither
  // stop the run nor reach RunResult.
  switch (number) {
    case 6:
    case 24:
    case 25:
    case 30:
    case 70:
    case 74:
      return true;
    default:
      return false;
  }
}

bool IsErrorSeverity(int severity) { return (severity & (kError | kFileError | kFatal)) != 0; }

const char* Caption(int severity) {
  // The severity is compared as a whole, so a combination of bits gets an empty caption.
  if (severity == kWarning) return MessageText(kTextWarningCaption, 0, 2);
  if (severity == kError || severity == kFileError || severity == kFatal) return MessageText(kTextErrorCaption, 0, 2);
  return "";
}

// A write that fails while its own failure is written only counts.
void ReportDiskProblem(const char* path) {
  static bool reporting = false;
  // ReportMessage can lead back here through WriteErrorLine. The second entry skips the text but
  // still records a fatal error, so the run stops.
  if (reporting) {
    g_messages.lastError = kMsgDiskProblem;
    g_messages.errorFlags |= kFatal;
    g_messages.stopRun = true;
    return;
  }
  reporting = true;
  ReportMessage(kMsgDiskProblem, -1, path, kFatal);
  reporting = false;
}

void ErrorFilePath(char* path) {
  path[0] = '\0';
  // The name's size includes its closing zero, so the directory may have at most kPathLimit - 10
  // characters; a longer one leaves the path empty. The parts are joined as they are, so workDir
  // must bring its own separator.
  if (std::strlen(g_settings.workDir) + sizeof(kErrorFileName) > kPathLimit) return;
  std::strcpy(path, g_settings.workDir);
  std::strcat(path, kErrorFileName);
}

bool PutLine(std::FILE* file, const char* text) {
  // Flushing each line makes a full disk show up here rather than at closing.
  return std::fputs(text, file) >= 0 && std::fputc('\n', file) != EOF && std::fflush(file) == 0;
}

void ListErrorLine(const char* text) {
  if (g_files.listing == nullptr || text[0] == '\0') return;
  std::fprintf(g_files.listing, "%c %s %c\n", g_settings.openQuote, text, g_settings.closeQuote);
}

void WriteDescriptionErrorLine(int number) {
  if (g_files.description == nullptr && g_settings.descriptionPath[0] == '\0') return;
  if (g_files.description == nullptr) g_files.description = OpenRunFile(g_settings.descriptionPath, "wt");
  // The number is written negative, so message 52 starts the line with " -52".
  if (g_files.description == nullptr ||
      std::fprintf(g_files.description, "%4d %s %s %s\n", -number, g_settings.sourcePath, "", "") < 0 ||
      std::fflush(g_files.description) != 0) {
    ReportDiskProblem(g_settings.descriptionPath);
  }
}

}  // namespace

void WriteErrorLine(const char* text, bool write) {
  if (!write) return;
  char path[kPathLimit];
  ErrorFilePath(path);
  // The file is opened with its first line, so a run without reports does not create it here.
  if (g_files.error == nullptr) g_files.error = OpenRunFile(path, "wt");
  if (g_files.error == nullptr || !PutLine(g_files.error, text)) ReportDiskProblem(path);
}

void ReportMessage(int number, int line, const char* detail, int severity) {
  if (severity == kNoReport || IsNeverReported(number)) return;

  char text[kDetailLimit];
  FormatInto(text, sizeof text, "%s", detail == nullptr ? "" : detail);
  TrimTrailingBlanks(text);

  // This comes before the checks for repeated and silenced reports, so an error that is not
  // written still counts and can stop the run.
  if (IsErrorSeverity(severity)) {
    g_messages.lastError = number;
    g_messages.errorFlags |= severity;
    if (severity & kFatal) g_messages.stopRun = true;
  }
  if (severity & kWarning) g_messages.warningFlags |= severity;

  const std::size_t remembered = sizeof g_messages.lastDetail - 1;
  // Only the report just before is compared, and its line is ignored. The comparison ends at what
  // lastDetail can hold, because a longer text was stored cut.
  if (number == g_messages.lastNumber && std::strncmp(text, g_messages.lastDetail, remembered) == 0) return;
  // If error 52 is followed by error 64, the file shows 52 while RunResult returns 64.
  if (g_messages.state == 2) return;
  g_messages.lastNumber = number;
  g_messages.lastLine = line;
  FormatInto(g_messages.lastDetail, sizeof g_messages.lastDetail, "%s", text);

  const char* fileName =
      g_settings.displayName[0] != '\0' ? g_settings.displayName : MessageText(kTextNoFileSelected, 0, 0);
  char filePart[kPathLimit + 64];
  FormatInto(filePart, sizeof filePart, "%s, %s", fileName, MessageText(kTextTypeNames + g_settings.diagramType, 0, 1));
  char linePart[sizeof filePart + 64];
  // A negative line means that the place is not known.
  if (line >= 0) {
    char lineWord[kTextSlotSize];
    FormatInto(lineWord, sizeof lineWord, "%s", MessageText(kTextLine, 0, 0));
    FormatInto(linePart, sizeof linePart, "%s %d, %s: %s", lineWord, line, MessageText(kTextFile, 0, 1), filePart);
  } else {
    char unknown[kTextSlotSize];
    FormatInto(unknown, sizeof unknown, "%s", MessageText(kTextLineUnknown, 0, 0));
    FormatInto(linePart, sizeof linePart, "%s, %s: %s", unknown, MessageText(kTextFile, 0, 1), filePart);
  }
  char caption[kTextSlotSize];
  FormatInto(caption, sizeof caption, "%s", Caption(severity));
  char messagePart[2 * kTextSlotSize + 16];
  FormatInto(messagePart, sizeof messagePart, "%s %d: %s", caption, number, MessageText(number, 0, 0));

  if (g_messages.anyWritten) WriteErrorLine("", true);
  g_messages.anyWritten = true;
  const char* parts[] = {linePart, messagePart, text};
  for (const char* part : parts) {
    if (part[0] != '\0') WriteErrorLine(part, true);
  }

  // A warning leaves the state alone, so reports after it are still written.
  if (severity == kWarning) return;
  if (IsListingType(g_settings.diagramType)) {
    if (g_settings.errorLinesInListings) {
      for (const char* part : parts) ListErrorLine(part);
    }
  } else if (!g_messages.firstErrorLineWritten) {
    // Set before the write, because a disk problem met there comes back through ReportMessage and
    // must not try this line again.
    g_messages.firstErrorLineWritten = true;
    WriteDescriptionErrorLine(number);
  }
  g_messages.state = 2;
}

const char* QuoteErrorContext() {
  char* context = g_buffers.errorContext;
  char* quoted = g_buffers.quotedContext;
  if (context == nullptr || quoted == nullptr) return "\"\"";
  FormatInto(context, kContextLimit + 1, "%s", TokenText());
  const std::size_t lineEnd = std::strcspn(context, "\r\n");
  const bool reachesLineEnd = context[lineEnd] != '\0';
  context[lineEnd] = '\0';
  // If the token stops short of the line end, the rest of its line is read from the source.
  if (!reachesLineEnd && g_files.source != nullptr) {
    const long position = std::ftell(g_files.source);
    char rest[kContextLimit + 1];
    if (std::fgets(rest, sizeof rest, g_files.source) == nullptr) {
      // At the end of the source this text replaces the token instead of following it.
      FormatInto(context, kContextLimit + 1, "%s", MessageText(kTextEndOfFile, 0, 0));
    } else {
      rest[std::strcspn(rest, "\r\n")] = '\0';
      const std::size_t used = std::strlen(context);
      FormatInto(context + used, kContextLimit + 1 - used, "%s", rest);
    }
    // Puts the source back where the scanner left it; without this the rest of the line would be
    // lost to the scan.
    if (position >= 0) std::fseek(g_files.source, position, SEEK_SET);
  }
  context[std::min(std::strlen(context), kQuotedLength)] = '\0';
  TrimTrailingBlanks(context);
  FormatInto(quoted, kQuotedContextSize, "\"%s\"", context);
  // The result lies in a shared buffer and holds only until the next call.
  return quoted;
}

int RunResult() {
  // An error outranks warnings, and the last one recorded gives the code.
  if (g_messages.lastError != 0) return g_messages.lastError;
  return g_messages.warningFlags != 0 ? kWarningsOnlyResult : 0;
}

}  // namespace scrib
