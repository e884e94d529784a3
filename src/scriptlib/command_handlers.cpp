/*
 * Carries out the commands of a script, with one handler for each command, given its argument
 * text. Many handlers store a value in g_commands, g_settings or g_buffers for later code, such as
 * the font, size and top mark that CreateBox uses up. Those for notes, shapes, rows and columns
 * store first and then call ApplyToCurrentBox to bring the value to the box. ExecCommand and
 * FileCommand replace the open source through SwitchSource, and a flag holds each of them to one
 * use.
 */
#include "scriptlib/command_handlers.h"

#include "scriptlib/commands.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/script_includes.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scrib {

namespace {

constexpr std::size_t kYesNoArgumentLimit = 2048;
constexpr std::size_t kNumberingFormatLimit = 127;
constexpr unsigned char kDefaultEscapeOpen = 169;
constexpr unsigned char kDefaultEscapeClose = 170;
constexpr int kFirstDiagramName = 311;
constexpr int kDiagramNameCount = 9;

// Reads the leading number and ignores the rest: "5 L" gives 5, a text without digits gives 0.
int NumberOf(const char* argument) { return static_cast<int>(std::strtol(argument, nullptr, 10)); }

void CopyTrimmed(char* target, std::size_t size, const char* argument) {
  FormatInto(target, size, "%s", argument);
  TrimLeft(target);
  TrimRight(target);
}

// Other characters are skipped, and one "a" anywhere in the argument sets kAllMarks.
int MarkBits(const char* argument) {
  int bits = 0;
  for (const char* p = argument; *p != '\0'; ++p) {
    switch (*p) {
      case '.':
        bits |= kMarkPeriod;
        break;
      case '?':
        bits |= kMarkQuestion;
        break;
      case '!':
        bits |= kMarkExclamation;
        break;
      case ';':
        bits |= kMarkSemicolon;
        break;
      case ':':
        bits |= kMarkColon;
        break;
      case '\\':
        bits |= kMarkBackslash;
        break;
      case '-':
        bits |= kMarkMinus;
        break;
      case '>':
        bits |= kMarkGoto;
        break;
      case 'a':
      case 'A':
        bits |= kAllMarks;
        break;
      default:
        break;
    }
  }
  return bits;
}

// A note text of the most recent box; its buffer grows to the argument.
void SetNoteText(char*& buffer, std::size_t& size, const char* argument) {
  const std::size_t needed = std::strlen(argument) + 1;
  if (needed > size) {
    char* grown = static_cast<char*>(TrackedAlloc(needed, 1));
    // On failure the old buffer, its size and its text stay in use.
    if (grown == nullptr) return;
    buffer = grown;
    size = needed;
  }
  std::memcpy(buffer, argument, needed);
}

void ReplaceLinkText(char* target, const char* part) {
  // A blank part keeps the text that was set before. The target must have room for kLinkTextLimit
  // + 1 bytes.
  if (target == nullptr || IsBlank(part)) return;
  FormatInto(target, kLinkTextLimit + 1, "%s", part);
}

void AddNames(char** names, int& count, const char* argument) {
  // "A, B,,C" gives "A", "B", "" and "C": an empty name keeps its place, so later names do not
  // move up. Names are added to those of earlier calls, and those past kRowColumnNameLimit are
  // dropped.
  for (const char* p = argument;;) {
    const std::size_t length = std::strcspn(p, ",");
    if (count < kRowColumnNameLimit) {
      char piece[kCommandBufferSize];
      FormatInto(piece, sizeof piece, "%.*s", static_cast<int>(length), p);
      TrimLeft(piece);
      TrimRight(piece);
      if (char* copy = static_cast<char*>(std::malloc(std::strlen(piece) + 1))) {
        std::strcpy(copy, piece);
        names[count++] = copy;
      }
    }
    if (p[length] == '\0') break;
    p += length + 1;
  }
  g_commands.rowsAndColumnsUsed = true;
}

// Reopens the source from a path the script gave; error 56 when it fails.
void SwitchSource(const char* path) {
  // The old file is closed first, also when the same path is opened again. An empty path opens
  // nothing and ends in the error report.
  if (g_files.source != nullptr) std::fclose(g_files.source);
  g_files.source = path[0] != '\0' ? OpenSource(path) : nullptr;
  if (g_files.source == nullptr) ReportMessage(kMsgCannotOpenTemporary, g_scan.line, path, kFileError);
  SourceSwitched();
}

}  // namespace

void FontCommand(const char* argument) {
  if (g_buffers.fontName != nullptr) CopyTrimmed(g_buffers.fontName, kNameSize, argument);
}

void SizeCommand(const char* argument) { g_commands.sizeValue = NumberOf(argument); }

void TitleCommand(const char* argument) {
  if (g_buffers.title != nullptr) FormatInto(g_buffers.title, kTitleSize, "%s", argument);
}

void YesNoCommand(const char* argument) {
  char text[kYesNoArgumentLimit + 1];
  // The first blank parts the two texts: "Yes Not yet" gives "Yes" and "Not yet". With a single
  // word the no text stays as it was.
  FormatInto(text, sizeof text, "%s", argument);
  char* blank = std::strchr(text, ' ');
  const char* no = "";
  if (blank != nullptr) {
    *blank = '\0';
    no = blank + 1;
  }
  ReplaceLinkText(g_buffers.yesText, text);
  ReplaceLinkText(g_buffers.noText, no);
  g_commands.yesNoGiven = true;
}

void IncludeCommand(const char* argument) {
  char name[kPathLimit];
  CopyTrimmed(name, sizeof name, argument);
  IncludeFile(name);
}

void DropCommand(const char*) { g_commands.dropMarks = true; }

void AutoPeriodCommand(const char*) { g_settings.autoPeriod = true; }

void ShowCommand(const char* argument) {
  g_commands.endingMarks |= MarkBits(argument);
  g_commands.markSetChosen = true;
}

void HideCommand(const char* argument) {
  g_commands.endingMarks &= ~MarkBits(argument);
  g_commands.markSetChosen = true;
}

// The reverse of AutoPeriodCommand: an argument that counts as on switches the automatic period
// off.
void ParagraphCommand(const char* argument) { g_settings.autoPeriod = !IsOn(argument); }

void MessageCommand(const char* argument) { WaitForKey(argument); }

void ExecCommand(const char*) {
  if (g_settings.execDone) return;
  // Set before the switch, because rereading the source can meet this command again and would
  // otherwise restart without end.
  g_settings.execDone = true;
  char path[kPathLimit];
  std::strcpy(path, g_settings.sourcePath);
  SwitchSource(path);
}

void FileCommand(const char* argument) {
  if (g_settings.fileDone) return;
  g_settings.fileDone = true;
  char name[kPathLimit];
  CopyTrimmed(name, sizeof name, argument);
  char path[kPathLimit];
  ResolveInSourceFolder(name, path);
  // An empty result must not overwrite sourcePath, which ExecCommand reopens; SwitchSource then
  // reports the failure.
  if (path[0] != '\0') std::strcpy(g_settings.sourcePath, path);
  SwitchSource(path);
}

void ShapeCommand(const char* argument) {
  g_commands.shapeNumber = NumberOf(argument);
  g_commands.shapeLasting = HasLetterAnyCase(argument, 'l') != 0;
  ApplyToCurrentBox(kApplyShape | kAfterStatementText);
}

void EscapeCommand(const char* argument) {
  // Each character has its own default: an argument of "[" sets the opening one and leaves the
  // closing one at kDefaultEscapeClose.
  g_commands.escapeOpen = static_cast<char>(argument[0] != '\0' ? argument[0] : kDefaultEscapeOpen);
  g_commands.escapeClose =
      static_cast<char>(argument[0] != '\0' && argument[1] != '\0' ? argument[1] : kDefaultEscapeClose);
}

void AttachCommand(const char* argument) {
  SetNoteText(g_buffers.attachmentText, g_buffers.attachmentSize, argument);
  ApplyToCurrentBox(kApplyAttachment | kBeforeStatementText);
}

void StyleCommand(const char* argument) {
  char name[kPathLimit];
  CopyTrimmed(name, sizeof name, argument);
  // Only a plain name in the work folder: a script must not create or
  // truncate a file anywhere else.
  if (name[0] == '\0' || std::strpbrk(name, "/\\:") != nullptr || std::strcmp(name, "..") == 0) return;
  char path[kPathLimit];
  if (JoinPath(path, sizeof path, name, g_settings.workDir) == -2) return;
  std::FILE* file = OpenRunFile(path, "wt");
  if (file == nullptr) return;
  std::fprintf(file, "%s\n", path);
  std::fclose(file);
}

void DiagramCommand(const char* argument) {
  char text[kCommandBufferSize];
  CopyTrimmed(text, sizeof text, argument);
  int number = 0;
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    // The first digit alone counts, so "12" means 1.
    number = text[0] - '0';
  } else if (std::isalpha(static_cast<unsigned char>(text[0]))) {
    for (int i = 0; i < kDiagramNameCount; ++i) {
      // The names sit at consecutive string ids: a match at 313 gives number 3.
      if (SameName(text, MessageText(kFirstDiagramName + i, 0, 0))) number = i + 1;
    }
  }
  if (number < 1 || number > 9) return;
  if (number == kProcessChart || number == kTreeChart || number == kDecisionTree) {
    g_settings.diagramType = number;
    g_settings.typeFixed = true;
    return;
  }
  // The remaining numbers pick a style and leave diagramType alone, except that kFishbone also
  // fixes it to kTreeChart.
  g_settings.styleNumber = number;
  if (number == kFishbone) {
    g_settings.diagramType = kTreeChart;
    g_settings.typeFixed = true;
  }
}

void FirstCommand(const char* argument) { g_settings.outlineNumbersFirst = IsOn(argument); }

void TopCommand(const char*) { g_commands.topMark = true; }

void LineCommand(const char* argument) { g_commands.lineOverride = NumberOf(argument); }

void RowNamesCommand(const char* argument) {
  if (g_buffers.rowNames != nullptr) AddNames(g_buffers.rowNames, g_buffers.rowNameCount, argument);
}

void ColumnNamesCommand(const char* argument) {
  if (g_buffers.columnNames != nullptr) AddNames(g_buffers.columnNames, g_buffers.columnNameCount, argument);
}

void DataCommand(const char* argument) {
  SetNoteText(g_buffers.dataText, g_buffers.dataSize, argument);
  ApplyToCurrentBox(kApplyData | kBeforeStatementText);
}

void RowCommand(const char* argument) {
  // "3, 5" sets row 3 and column 5, while "3" leaves the column as it was. An empty argument sets
  // nothing but rowsAndColumnsUsed.
  const char* p = argument + std::strspn(argument, " ,\t");
  if (*p != '\0') {
    g_commands.row = NumberOf(p);
    ApplyToCurrentBox(kApplyRow | kBeforeStatementText);
    p += std::strcspn(p, " ,\t");
    p += std::strspn(p, " ,\t");
    if (*p != '\0') {
      g_commands.column = NumberOf(p);
      ApplyToCurrentBox(kApplyColumn | kBeforeStatementText);
    }
  }
  g_commands.rowsAndColumnsUsed = true;
}

void ColumnCommand(const char* argument) {
  g_commands.column = NumberOf(argument);
  ApplyToCurrentBox(kApplyColumn | kBeforeStatementText);
  g_commands.rowsAndColumnsUsed = true;
}

void NumbersCommand(const char* argument) {
  g_commands.numbering = true;
  // An empty argument stores an empty format, with which CreateBox writes the bare number.
  if (g_buffers.numberingFormat != nullptr) CopyTrimmed(g_buffers.numberingFormat, kNumberingFormatLimit + 1, argument);
}

void HeadsCommand(const char* argument) {
  if (g_buffers.headingNames == nullptr) return;
  char text[kCommandBufferSize];
  CopyTrimmed(text, sizeof text, argument);
  int count = 0;
  // Who "Due date" gives two names, since quotes hold blanks together. A quote without a partner
  // is taken as part of a plain word.
  for (char* p = text; *p != '\0' && count < kHeadingLimit;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    char* end;
    if (*p == '"' && (end = std::strchr(p + 1, '"')) != nullptr) {
      ++p;
    } else {
      end = p + std::strcspn(p, " ");
    }
    // This must be read before the zero is written at end, or the loop would stop after the first
    // name.
    const bool last = *end == '\0';
    *end = '\0';
    if (char* name = PoolStrdup(p)) g_buffers.headingNames[count++] = name;
    if (last) break;
    p = end + 1;
  }
  // The count never shrinks: if three names were set and one is given now, the first is replaced
  // and the other two remain.
  if (count > g_commands.headingCount) g_commands.headingCount = count;
}

}  // namespace scrib
