#include "scriptlib/source_reader.h"

#include "scriptlib/commands.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/script_includes.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

namespace {

constexpr int kFormFeed = 12;
constexpr int kEndOfFileMark = 26;
constexpr int kZeroByte = 256;

struct ReaderState {
  int pushed[kPushBackLimit];
  int pushedCount = 0;
  bool endReported = false;
  bool extraLineFeedDue = false;
  bool commandOpen = false;
  int commandDepth = 0;
  int budget = 0;
  std::size_t commandLength = 0;
};

ReaderState g_reader;

void Echo(int c) {
  if (c < 32)
    std::printf(" %d ", c);
  else
    std::printf("%c", c);
}

// What the reader gives at the end of a file: a line feed, and one more at
// the end of the main source. The period that closes a last statement
// without its ending mark comes from the scanner when it meets the end.
int EndOfFileChar() {
  // The main source gives a line feed, a second line feed and then -1; an included file gives one
  // line feed and then -1.
  if (g_reader.endReported) {
    if (!g_reader.extraLineFeedDue) return -1;
    g_reader.extraLineFeedDue = false;
    return '\n';
  }
  g_reader.endReported = true;
  if (IncludeDepth() == 0) g_reader.extraLineFeedDue = true;
  return '\n';
}

int BadCharacter(int c) {
  // A zero byte is recorded as 256, so that the field is nonzero for every refused byte. Pass 0
  // records the byte without a message.
  g_scan.badCharacter = c == 0 ? kZeroByte : c;
  g_scan.badCharacters = true;
  if (g_settings.passNumber == 0) return -1;
  char text[64];
  FormatInto(text, sizeof text, "Bad Character ASCII %d ", g_scan.badCharacter);
  ReportMessage(kMsgNone, g_scan.line, text, kWarning);
  ReportMessage(kMsgSourceNotText, g_scan.line, g_settings.sourcePath, kError);
  return -1;
}

void OpenCommand() {
  g_reader.commandOpen = true;
  g_reader.commandDepth = 0;
  g_reader.budget = kCommandBudget;
  g_reader.commandLength = 0;
  if (g_buffers.commandBuffer != nullptr) g_buffers.commandBuffer[0] = '\0';
}

void CloseCommand() {
  // The command counts as closed before it is dispatched, because running it may switch the
  // source.
  g_reader.commandOpen = false;
  char* buffer = g_buffers.commandBuffer;
  // A command that used up its budget, or that ends while lines are being skipped, is dropped
  // without running.
  if (buffer == nullptr || g_reader.budget <= 0 || ReaderSkippingLines()) return;
  DispatchCommand(buffer);
  if (g_settings.passNumber == 2 && IsListingType(g_settings.diagramType)) NoteTokenText(buffer, 0);
}

// Takes one character of an open command; the command never reaches the scanner.
void TakeCommandChar(int c) {
  const int open = static_cast<unsigned char>(g_settings.openQuote);
  const int close = static_cast<unsigned char>(g_settings.closeQuote);
  if (c == '\n') {
    ++g_scan.line;
    if (g_settings.passNumber == 2 && !IsListingType(g_settings.diagramType)) NoteTokenText("", kEndsLine);
  } else if (g_reader.budget > 0) {
    // Line feeds are neither stored nor charged to the budget. The 3000th other character, quotes
    // included, empties the buffer, but the command is still read up to its closing quote.
    if (g_buffers.commandBuffer != nullptr && g_reader.commandLength + 1 < kCommandBufferSize) {
      g_buffers.commandBuffer[g_reader.commandLength++] = static_cast<char>(c);
      g_buffers.commandBuffer[g_reader.commandLength] = '\0';
    }
    if (--g_reader.budget == 0 && g_buffers.commandBuffer != nullptr) g_buffers.commandBuffer[0] = '\0';
  }
  // With different quotes commands nest, and the depth runs 1, 2, 1, 0. With the same character
  // for both, the first one opens at depth 0 and the second one closes.
  if (c == open && (open != close || g_reader.commandDepth == 0)) {
    ++g_reader.commandDepth;
  } else if (c == close && --g_reader.commandDepth <= 0) {
    CloseCommand();
  }
}

}  // namespace

bool IsBadCharacter(int c) {
  // Negative values pass this test as well, so the reader checks for the end of the file before it
  // asks.
  return c < 32 && c != '\t' && c != '\n' && c != '\r' && c != kFormFeed && c != kEndOfFileMark;
}

int ReadSourceChar(std::FILE* source) {
  for (;;) {
    // Pushed characters come back as they are, without echo, byte check or command detection.
    if (g_reader.pushedCount > 0) return g_reader.pushed[--g_reader.pushedCount];
    int c = source != nullptr ? ReadTextChar(source) : -1;
    if (c >= 0 && g_settings.characterEcho) Echo(c);
    if (c < 0) return EndOfFileChar();
    if (IsBadCharacter(c)) return BadCharacter(c);
    if (g_settings.passNumber >= 1) {
      if (!g_reader.commandOpen && g_settings.openQuote != '\0' &&
          c == static_cast<unsigned char>(g_settings.openQuote))
        OpenCommand();
      // The opening quote itself goes through here too, which raises the depth to 1.
      if (g_reader.commandOpen) {
        TakeCommandChar(c);
        source = g_files.source;  // a command may have switched the source
        continue;
      }
    }
    if (c > ' ') {
      if (g_scan.firstTextChar == 0) g_scan.firstTextChar = c;
      g_scan.textSincePendingCleared = true;
    }
    return c;
  }
}

int PushBackChar(int c) {
  if (g_reader.pushedCount >= kPushBackLimit) return -1;
  g_reader.pushed[g_reader.pushedCount++] = c;
  return 0;
}

int PushBackText(const char* text) {
  // The last character is pushed first so that the text reads back in order: for "ab", 'b' goes in
  // before 'a'. When the stack fills up, the tail already pushed stays there.
  for (std::size_t i = std::strlen(text); i > 0; --i) {
    if (PushBackChar(static_cast<unsigned char>(text[i - 1])) < 0) return -1;
  }
  return 0;
}

void ResetReader() {
  g_reader.pushedCount = 0;
  g_reader.endReported = false;
  g_reader.extraLineFeedDue = false;
  g_reader.commandOpen = false;
  g_reader.commandDepth = 0;
  g_reader.budget = 0;
  g_reader.commandLength = 0;
}

void ClearEndOfFile() {
  g_reader.endReported = false;
  g_reader.extraLineFeedDue = false;
}

bool CommandOpen() { return g_reader.commandOpen; }

}  // namespace scrib
