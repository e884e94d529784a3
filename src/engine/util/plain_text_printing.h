#pragma once

// Plain text printed page by page: the warnings of the Warning panel and the
// other texts that are printed as they stand, without a layout of their own.

#include <QString>

namespace vorrel {

class CDC;
struct Rect;

// The pages of one print job, with the device context they are drawn on.
// The printer of the user's choice implements it in the windows; tests
// record the pages.
class PlainTextPrintDevice {
 public:
  virtual ~PlainTextPrintDevice() = default;
  // Starts the job under the name; false when it could not be started. The
  // device context is valid from here to the end of the job.
  virtual bool StartDoc(const QString& name) = 0;
  virtual CDC& GetDC() = 0;
  virtual bool StartPage() = 0;
  // False when the page could not be finished; the job then ends.
  virtual bool EndPage() = 0;
  virtual void EndDoc() = 0;
  virtual void AbortDoc() = 0;
  // The orientation of the pages started from now on: 1 portrait, 2
  // landscape. A device that cannot turn its sheets keeps them.
  virtual void SetOrientation(int /*orientation*/) {}
};

// The number of characters of text, from start on, that one page holds: the
// longest run whose height, word-wrapped to the page's width, ends above the
// page's bottom, but at least one character, so that every page moves on.
// The device context's font and mapping are those of the printed text.
int FindPlainTextPageRun(CDC& dc, const QString& text, int start, const Rect& page);

// Prints the text on the device in a sans-serif face of 10 points, one page
// after another, each starting with the character after the last one drawn
// on the page before. The job is named by the application title. True when
// every page ended well; otherwise the job is aborted.
bool PrintPlainTextOn(PlainTextPrintDevice& device, const QString& text);

}  // namespace vorrel
