#pragma once

// The listing of the listing types (script print and format): the script
// again, one line per source line, re-indented with structure bars, into the
// "-o" file, or page by page into the printer sink.

#include <cstddef>

namespace scrib {

// The page bookkeeping and the frame indices of the listing.
struct ListingState {
  int lineNumber = 0;
  int previousFrame = -1;
  int currentFrame = -1;
  int pageLines = 0;
  int pages = 0;
  bool reprint = false;
  long bodyStart = 0;       // where the source body begins, for the reprint
  long sinkCharacters = 0;  // what the printer sink was given
};

extern ListingState g_listing;

void ResetListing();

// Notes where the source body begins (after the title lines).
void NoteSourceBodyStart(long position);

// The end of a conversion: the listing of the listing types, else the diagram.
void RunOutput();

// One source line of the listing types.
void ListLine(const char* line, int lineNumber);

// Writes one listing line with its indentation.
void PrintLine(const char* line);
void EndPrintLine();
void PrintPageHeader();

// The header text of the current page.
void FormatPageHeader(char* text, std::size_t size);

// The indentation of a line with the previous and current frame indices.
void FormatIndentation(char* text, std::size_t size, int previous, int current);

// The printer sink: takes one character and discards it.
int PrinterSink(int c);

}  // namespace scrib
