/*
 * Prints a text by cutting it into runs that each fill one page. The printing loop asks for the
 * length of the run at the current start, draws that run on a new page and advances by its length,
 * until the text is used up or a page fails. Measuring and drawing use the same device context,
 * font and wrapping flags, so the page breaks match what is drawn.
 */
#include "engine/util/plain_text_printing.h"

#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"

namespace vorrel {

namespace {

constexpr int kApplicationTitleId = 0xE000;
constexpr int kTextPoints = 10;
constexpr unsigned kMeasureFormat = kDtCalcRect | kDtNoClip | kDtExpandTabs | kDtWordBreak;
constexpr unsigned kDrawFormat = kDtNoClip | kDtExpandTabs | kDtWordBreak;

bool RunFits(CDC& dc, const QString& text, int start, int length, const Rect& page) {
  // The rectangle starts with no height; kDtCalcRect makes DrawText move the bottom to the end of
  // the wrapped text instead of drawing.
  Rect measured(page.left, page.top, page.right, page.top);
  dc.DrawText(text.mid(start, length), &measured, kMeasureFormat);
  return measured.bottom < page.bottom;
}

}  // namespace

int FindPlainTextPageRun(CDC& dc, const QString& text, int start, const Rect& page) {
  const int remaining = static_cast<int>(text.size()) - start;
  if (remaining <= 0) return 0;
  // The height grows with the run, so the longest run that fits is found by
  // doubling past it and halving back; the runs measured stay near the length
  // of one page however long the text is.
  if (remaining == 1) return 1;
  int fits = 1;
  int tooLong = 0;
  // Comparing with half of remaining keeps the doubling from overflowing or passing the end: with
  // 10 characters left the lengths are 2, 4, 8, 10.
  for (int length = 2;; length = length > remaining / 2 ? remaining : length * 2) {
    if (!RunFits(dc, text, start, length, page)) {
      tooLong = length;
      break;
    }
    fits = length;
    if (length == remaining) return remaining;
  }
  // Between rounds fits is a length that fits, or the minimum of 1, and tooLong one that does not;
  // the search ends when they are neighbours.
  while (tooLong - fits > 1) {
    const int middle = fits + (tooLong - fits) / 2;
    if (RunFits(dc, text, start, middle, page))
      fits = middle;
    else
      tooLong = middle;
  }
  return fits;
}

bool PrintPlainTextOn(PlainTextPrintDevice& device, const QString& text) {
  if (!device.StartDoc(LoadResourceString(kApplicationTitleId))) return false;
  CDC& dc = device.GetDC();
  dc.SetMapMode(MapMode::Text);
  Font font;
  font.faceName = QStringLiteral("Sans Serif");
  // The negative sign asks for a character height: at 600 dots per inch, 10 points give -83.
  font.height = -MulDiv(kTextPoints, dc.GetDeviceCaps(DeviceCap::LogPixelsY), 72);
  const Font oldFont = dc.SelectObject(font);
  const BkMode oldMode = dc.SetBkMode(BkMode::Opaque);
  const Rect page(0, 0, dc.GetDeviceCaps(DeviceCap::HorzRes), dc.GetDeviceCaps(DeviceCap::VertRes));

  bool pagesEnded = true;
  // An empty text starts no page, yet its job is still ended normally.
  for (int start = 0; start < text.size();) {
    if (!device.StartPage()) {
      pagesEnded = false;
      break;
    }
    const int length = FindPlainTextPageRun(dc, text, start, page);
    Rect drawn = page;
    dc.DrawText(text.mid(start, length), &drawn, kDrawFormat);
    start += length;
    if (!device.EndPage()) {
      pagesEnded = false;
      break;
    }
  }
  // The old mode and font go back before the job ends, because the device context is valid only
  // until then.
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
  if (pagesEnded)
    device.EndDoc();
  else
    device.AbortDoc();
  return pagesEnded;
}

}  // namespace vorrel
