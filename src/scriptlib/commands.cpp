/*
 * Turns the text of one embedded command into a handler call, and moves pending command values
 * onto the newest box. DispatchCommand takes the first word, looks it up in the table, tests it
 * against the current pass and diagram type, and passes the remaining text as the argument.
 * ApplyToCurrentBox works apart from that path: it takes its values from g_buffers and g_commands
 * and uses up some of them as it goes.
 */
#include "scriptlib/commands.h"

#include "scriptlib/command_handlers.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/outline_prepass.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cctype>
#include <cstring>

namespace scrib {

namespace {

// The first two bits name the passes a command runs in. kInListings is an added condition and not
// a pass, so an entry with that bit alone would not run.
enum CommandPass : int {
  kPassOne = 1,
  kPassTwo = 2,
  kInListings = 4,
};

struct CommandEntry {
  const char* name;
  void (*handler)(const char* argument);
  int passes;
};

void NoEffect(const char*) {}

// Searched in this order; names must be given in full.
constexpr CommandEntry kCommands[] = {
    {"*FONT", FontCommand, kPassTwo},
    {"*SIZE", SizeCommand, kPassTwo},
    {"*TITLE", TitleCommand, kPassTwo},
    {"*YESNO", YesNoCommand, kPassTwo},
    {"*INCLUDE", IncludeCommand, kPassTwo},
    {"*DROP", DropCommand, kPassTwo},
    {"*AUTOPERIOD", AutoPeriodCommand, kPassTwo},
    {"*SHOW", ShowCommand, kPassOne | kPassTwo},
    {"*HIDE", HideCommand, kPassOne | kPassTwo},
    {"*PARAGRAPH", ParagraphCommand, kPassOne | kPassTwo},
    {"*OUTLINE", OutlineCommand, kPassOne | kInListings},
    {"*MSG", MessageCommand, kPassOne | kPassTwo},
    {"*EXEC", ExecCommand, kPassOne},
    {"*FILE", FileCommand, kPassOne},
    {"*PAUSE", NoEffect, kPassTwo},
    {"*SHAPE", ShapeCommand, kPassTwo},
    {"*ESCCOMMENT", EscapeCommand, kPassOne | kPassTwo},
    {"*ATTACH", AttachCommand, kPassTwo},
    {"*STYLE", StyleCommand, kPassTwo},
    {"*DIAGRAM", DiagramCommand, kPassOne},
    {"*TRACE", NoEffect, kPassOne | kPassTwo},
    {"*FIRST", FirstCommand, kPassOne},
    {"*TOP", TopCommand, kPassTwo},
    {"*LINE", LineCommand, kPassTwo},
    {"*ROWNAMES", RowNamesCommand, kPassTwo},
    {"*COLNAMES", ColumnNamesCommand, kPassTwo},
    {"*DATA", DataCommand, kPassTwo},
    {"*R", RowCommand, kPassTwo},
    {"*C", ColumnCommand, kPassTwo},
    {"*NUMBERS", NumbersCommand, kPassTwo},
    {"*HEADS", HeadsCommand, kPassTwo},
};

bool IsWordDelimiter(char c) {
  // An unset quote is a zero byte, so without the test on c the end of the text would count as a
  // delimiter.
  return c == ' ' || c == '\t' || c == '\n' || (c != '\0' && (c == g_settings.openQuote || c == g_settings.closeQuote));
}

const CommandEntry* FindCommand(const char* word, std::size_t length) {
  for (const CommandEntry& entry : kCommands) {
    // Equal lengths come first: "*R" must not match "*ROWNAMES", and the loop below reads length
    // characters of both texts.
    if (std::strlen(entry.name) != length) continue;
    std::size_t i = 0;
    while (i < length && std::toupper(static_cast<unsigned char>(word[i])) == entry.name[i]) ++i;
    if (i == length) return &entry;
  }
  return nullptr;
}

}  // namespace

void DispatchCommand(const char* command) {
  const char* word = command;
  while (*word != '\0' && IsWordDelimiter(*word)) ++word;
  if (*word == '\0') return;
  std::size_t length = 0;
  while (word[length] != '\0' && !IsWordDelimiter(word[length])) ++length;
  const CommandEntry* entry = FindCommand(word, length);
  if (entry == nullptr) return;
  const int pass = g_settings.passNumber;
  if (!((pass == 1 && (entry->passes & kPassOne)) || (pass == 2 && (entry->passes & kPassTwo)))) return;
  // For a listing type only "*OUTLINE" gets past this line, and as it is a pass-one command,
  // nothing is dispatched in pass two.
  if (IsListingType(g_settings.diagramType) && !(entry->passes & kInListings)) return;

  char argument[kCommandBufferSize];
  // One delimiter is skipped and further blanks stay in the argument. With double quotes set,
  // "*SIZE 12" in quotes leaves 12 and a quote here, and the cut below makes it 12.
  const char* rest = word[length] != '\0' ? word + length + 1 : word + length;
  FormatInto(argument, sizeof argument, "%s", rest);
  if (g_settings.closeQuote != '\0') {
    if (char* close = std::strrchr(argument, g_settings.closeQuote)) *close = '\0';
  }
  entry->handler(argument);
}

bool IsOn(const char* argument) { return HasLetterAnyCase(argument, 'n') != 0; }

// The two statement-text bits are guards, not values: given together they rule each other out and
// nothing is applied. Past the guards the result is 1 even if no value was pending.
int ApplyToCurrentBox(int bits) {
  if ((bits & kAfterStatementText) && !g_scan.textSincePendingCleared) return 0;
  if ((bits & kBeforeStatementText) && g_scan.textSincePendingCleared) return 0;
  if (g_model.boxCount == 0) return 0;
  DiagramBox& box = *g_model.boxes[g_model.boxCount - 1];
  WorkBuffers& buffers = g_buffers;
  // Emptying the buffer after the copy keeps one attachment from reaching the next box too; the
  // data text works the same way.
  if ((bits & kApplyAttachment) && buffers.attachmentText != nullptr && buffers.attachmentText[0] != '\0') {
    box.attachmentText = PoolStrdup(buffers.attachmentText);
    buffers.attachmentText[0] = '\0';
  }
  if ((bits & kApplyData) && buffers.dataText != nullptr && buffers.dataText[0] != '\0') {
    box.dataText = PoolStrdup(buffers.dataText);
    buffers.dataText[0] = '\0';
  }
  // A shape number of -1 means none is pending. A lasting shape is kept for later boxes, any other
  // is used once.
  if ((bits & kApplyShape) && g_commands.shapeNumber >= 0) {
    box.shape = g_commands.shapeNumber;
    if (!g_commands.shapeLasting) g_commands.shapeNumber = -1;
  }
  if (bits & kApplyRow) box.row = g_commands.row;
  if (bits & kApplyColumn) box.column = g_commands.column;
  return 1;
}

}  // namespace scrib
