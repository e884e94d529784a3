/*
 * Turns source lines into an indented listing, written to the listing file or handed to a printer
 * sink that only counts characters. ListLine cleans a line and PrintLine adds the indentation,
 * which FormatIndentation derives from the frame index of the line before and that of the current
 * one. Both indices and the page counts live in g_listing, so lines must arrive in source order.
 * RunOutput finishes the run and lists the source a second time after errors.
 */
#include "scriptlib/listing_output.h"

#include "scriptlib/diagram_checks.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/string_table.h"
#include "scriptlib/structure_closing.h"
#include "scriptlib/text_routines.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace scrib {

ListingState g_listing;

namespace {

constexpr int kEscapeKey = 27;
constexpr int kFormFeed = 12;
constexpr int kEndOfFileMark = 26;
constexpr int kOverlayEscape = 27;
constexpr std::size_t kIndentLimit = 2000;  // the indentation of one line, whatever the settings
constexpr std::size_t kLineLimit = 12288;
constexpr char kOverlayFile[] = "prt1570.ovl";
constexpr char kOverlayDataFile[] = "psprint.dat";

struct BarCharacters {
  char opening;
  char bar;
  char closing;
};

constexpr BarCharacters kBars[] = {
    {' ', ' ', ' '},
    {'\xDA', '\xB3', '\xC0'},
    {'/', '|', '\\'},
    {'\xC9', '\xBA', '\xC8'},
};

const BarCharacters* BarsOf(int style) {
  // Style 0 and styles outside the table give null, which FormatIndentation takes as indentation
  // without bars.
  if (style <= 0 || style >= static_cast<int>(std::size(kBars))) return nullptr;
  return &kBars[style];
}

bool KeyWaiting() {
  // Only a terminal is asked, so piped input is not eaten by the getchar in PrintLine. The zero
  // timeout keeps the listing from waiting for a key.
  if (!::isatty(STDIN_FILENO)) return false;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0;
}

void SinkText(const char* text) {
  // The cast keeps characters above 127 from reaching the sink as negative numbers.
  for (; *text != '\0'; ++text) PrinterSink(static_cast<unsigned char>(*text));
}

void ReportListingDiskProblem() { ReportMessage(kMsgDiskProblem, -1, g_settings.descriptionPath, kFatal); }

void WriteToListing(const char* text) {
  if (g_files.listing == nullptr) return;
  if (std::fputs(text, g_files.listing) < 0) ReportListingDiskProblem();
}

// Sends a file to the printer sink up to its end or an end-of-file mark.
void SinkFile(const char* name) {
  std::FILE* file = OpenRunFile(name, "rb");
  if (file == nullptr) return;
  for (int c = std::getc(file); c != EOF && c != kEndOfFileMark; c = std::getc(file)) PrinterSink(c);
  std::fclose(file);
}

// After errors the script is listed once more as it stands, from its body on.
void Reprint() {
  CloseOpenStructures();
  g_listing.reprint = true;
  // With both indices at -1 FormatIndentation yields nothing, and the reprint flag makes PrintLine
  // keep each line's own leading blanks.
  g_listing.previousFrame = -1;
  g_listing.currentFrame = -1;
  std::FILE* source = g_files.source;
  if (source == nullptr || std::fseek(source, g_listing.bodyStart, SEEK_SET) != 0) return;
  static char line[kLineLimit];
  // Numbering goes on after the title lines, which lie before bodyStart and are not listed again.
  int number = g_model.titleLines;
  while (ReadTextLine(source, line, sizeof line)) ListLine(line, ++number);
}

}  // namespace

// This also clears bodyStart, so call it before NoteSourceBodyStart.
void ResetListing() { g_listing = ListingState{}; }

void NoteSourceBodyStart(long position) { g_listing.bodyStart = position < 0 ? 0 : position; }

int PrinterSink(int c) {
  (void)c;
  ++g_listing.sinkCharacters;
  return 0;
}

void EndPrintLine() {
  if (!g_settings.printing) return;
  SinkText("\r\n");
  ++g_listing.pageLines;
}

void FormatPageHeader(char* text, std::size_t size) {
  const char* name = g_settings.displayName;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '\\' || *p == ':' || *p == '/') name = p + 1;
  }
  // Half of the width left over goes on each side of the name: page width 80, margin 0 and a name
  // of 5 characters give (80 - 10 - 5) / 2 = 32 blanks. A name too long for the page gets none.
  const long padWidth =
      (static_cast<long>(g_settings.pageWidth) - g_settings.leftMargin - 10 - static_cast<long>(std::strlen(name))) / 2;
  char pad[128] = {};
  const std::size_t blanks =
      padWidth > 0 ? std::min<std::size_t>(static_cast<std::size_t>(padWidth), sizeof pad - 1) : 0;
  std::memset(pad, ' ', blanks);
  char page[kTextSlotSize];
  FormatInto(page, sizeof page, "%s", MessageText(kTextPage, 0, 0));
  FormatInto(text, size, "%s%s%s%s%s: %3d", "", pad, name, pad, page, g_listing.pages + 1);
}

void PrintPageHeader() {
  if (!g_settings.printing) return;
  char header[kPathLimit + 300];
  FormatPageHeader(header, sizeof header);
  for (int i = 0; i < g_settings.leftMargin && i < static_cast<int>(kIndentLimit); ++i) PrinterSink(' ');
  SinkText(header);
  EndPrintLine();
}

void FormatIndentation(char* text, std::size_t size, int previous, int current) {
  text[0] = '\0';
  if (size == 0) return;
  const std::size_t room = std::min(size - 1, kIndentLimit);
  const BarCharacters* bars = BarsOf(g_settings.barStyle);
  const bool cornerMode = g_settings.barMode != 0;  // modes other than 0 read as mode 1
  // In corner mode the deeper of the two frames sets the number of levels, so the line that opens
  // or closes a structure shows its corner. Otherwise only levels common to both lines are drawn.
  const int n = cornerMode ? std::max(previous, current) : std::min(previous, current);
  // d is 0 or less when the line goes deeper, 1 when the level stays and 2 or more when it comes
  // back up.
  const int d = previous - current + 1;
  const int width = g_settings.indentWidth > 0 ? g_settings.indentWidth : 1;
  std::size_t out = 0;
  auto put = [&](char c, long count) {
    for (; count > 0 && out < room; --count) text[out++] = c;
  };
  for (int i = 0; i <= n && out < room; ++i) {
    long used = 0;
    if (cornerMode) {
      put(' ', width - 1);
      used = width - 1;
    }
    if (bars != nullptr) {
      char c = bars->bar;
      // Only the innermost level can get a corner. With width 4 and style 2, going from frame 0 to
      // 1 gives "   |   /", and going back from 1 to 0 gives "   |   \".
      if (cornerMode && i == n) c = d <= 0 ? bars->opening : d >= 2 ? bars->closing : bars->bar;
      put(c, 1);
      ++used;
    }
    put(' ', width - used);
  }
  text[out] = '\0';
}

void PrintLine(const char* line) {
  const bool printing = g_settings.printing;
  // Escape stops the run before the line is printed; another waiting key is read and dropped.
  if (printing && KeyWaiting() && std::getchar() == kEscapeKey) {
    g_messages.stopRun = true;
    return;
  }
  if (!printing && g_files.listing == nullptr) return;
  // Without printing, PrintPageHeader returns at once and pageLines stays 0, so the listing file
  // gets neither headers nor page breaks.
  if ((!printing || !g_settings.overlayPrinting) && g_listing.pageLines == 0) PrintPageHeader();
  if (printing) {
    for (int i = 0; i < g_settings.leftMargin && i < static_cast<int>(kIndentLimit); ++i) PrinterSink(' ');
    if (g_settings.printLineNumbers) {
      char number[16];
      FormatInto(number, sizeof number, "%4d ", g_listing.lineNumber);
      SinkText(number);
    }
  }
  const int current = g_listing.reprint || g_model.frames == nullptr ? -1 : g_model.frameIndex;
  g_listing.currentFrame = current;
  static char indentation[kIndentLimit + 1];
  FormatIndentation(indentation, sizeof indentation, g_listing.previousFrame, current);
  const char* text = line;
  if (!g_listing.reprint) {
    while (*text == ' ' || *text == '\t') ++text;
  }
  if (printing) {
    SinkText(indentation);
    int column = static_cast<int>(std::strlen(indentation));
    // Text beyond the page width is cut off, not wrapped. The column count starts with the
    // indentation and leaves out the margin and the line number.
    for (; *text != '\0' && column < g_settings.pageWidth; ++text, ++column) {
      if (g_settings.overlayPrinting && (*text == '(' || *text == ')')) PrinterSink(kOverlayEscape);
      PrinterSink(static_cast<unsigned char>(*text));
    }
    EndPrintLine();
    // The header counts as a line too, so a page length of 60 ends the page after 59 lines, header
    // included.
    if (g_listing.pageLines >= g_settings.pageLength - 1) {
      ++g_listing.pages;
      g_listing.pageLines = 0;
      if (!g_settings.overlayPrinting) PrinterSink(kFormFeed);
    }
  } else {
    WriteToListing(indentation);
    WriteToListing(text);
    WriteToListing("\n");
  }
  // The next line measures its change of depth from here.
  g_listing.previousFrame = current;
}

void ListLine(const char* line, int lineNumber) {
  if (!IsListingType(g_settings.diagramType)) return;
  static char text[kLineLimit];
  FormatInto(text, sizeof text, "%s", line);
  TrimLineEnd(text);
  g_listing.lineNumber = lineNumber;
  if (!g_listing.reprint && g_settings.dropBlankLines && IsBlank(text) && lineNumber > g_model.titleLines) return;
  PrintLine(text);
}

void RunOutput() {
  NoteToken(-1);
  if (!IsListingType(g_settings.diagramType)) {
    CompleteDiagram();
    return;
  }
  ResolveGotos();
  // Errors are looked at after ResolveGotos, so one that it reports still brings the reprint.
  if (g_messages.lastError != 0 || g_messages.syntaxError || g_settings.reprintOnError) Reprint();
  // PrintLine has already sent the feed for a page that was just filled, and pageLines is 0 then;
  // only a page begun but not full needs one here.
  if (g_settings.diagramType == kFormatListing && !g_settings.overlayPrinting && g_listing.pageLines != 0)
    PrinterSink(kFormFeed);
  if (g_settings.overlayPrinting) {
    char length[32];
    FormatInto(length, sizeof length, "\n%d\n", g_settings.pageLength);
    SinkText(")");
    SinkText(length);
    SinkFile(kOverlayFile);
    SinkFile(kOverlayDataFile);
    SinkText("\ndoprint\n");
  }
}

}  // namespace scrib
