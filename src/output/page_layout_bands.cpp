// The page body's size and the header and footer bands of page images.

#include "output/page_layout.h"

#include "platform/cdc.h"
#include "platform/draw_text_format.h"
#include "platform/font.h"

namespace vorrel {

namespace {

constexpr int kScreenDpi = 96;

// Converts layout units to 96-dpi pixels, cutting off fractions: 8500 thousandths of an inch give
// 8500 * 96 / 1000 = 816. The 64-bit product keeps large sizes from overflowing. Any other unit
// code, such as the default 0, returns the value as it is.
int ToPixels(int value, int units) {
  if (units == PageLayout::kThousandthsOfInch || units == PageLayout::kHundredthsOfMillimetre)
    return static_cast<int>(qint64(value) * kScreenDpi / units);
  return value;
}

int BandHeight(const HeaderFooter& band, Size line) { return band.GetLineCount() * line.cy; }

void DrawBand(CDC* dc, const HeaderFooter& band, Size line, int width) {
  if (!dc) return;
  // The context belongs to the caller, so its font and background mode are put back at the end.
  const Font oldFont = dc->SelectObject(Font::FromLogFont(band.font));
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  int y = 0;
  for (int i = 0; i < HeaderFooter::kLineCount; ++i) {
    QString left;
    QString centre;
    QString right;
    band.GetLineTexts(i, left, centre, right);
    if (left.isEmpty() && centre.isEmpty() && right.isEmpty()) continue;
    // Without kDtNoPrefix an ampersand in the text would be taken as an underline mark.
    const unsigned format = kDtSingleLine | kDtVCenter | kDtNoPrefix;
    Rect area(0, y, width, y + line.cy);
    dc->DrawText(left, &area, format | kDtLeft);
    dc->DrawText(centre, &area, format | kDtCenter);
    dc->DrawText(right, &area, format | kDtRight);
    y += line.cy;
  }
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

}  // namespace

void PageLayout::GetBodySize(Size* size, int unit) const {
  if (!size) return;
  // Subtracting before converting rounds each dimension once: 8500 thousandths less two margins of
  // 500 are 7500, or 720 pixels.
  const Size body(printableSize.cx - margins.left - margins.right, printableSize.cy - margins.top - margins.bottom);
  *size = unit == 0 ? Size(ToPixels(body.cx, units), ToPixels(body.cy, units)) : body;
}

void PageLayout::GetMarginsPixels(Rect* pixels) const {
  if (!pixels) return;
  *pixels = Rect(ToPixels(margins.left, units), ToPixels(margins.top, units), ToPixels(margins.right, units),
                 ToPixels(margins.bottom, units));
}

int PageLayout::GetHeaderBandHeight() const { return BandHeight(options.header, headerBand); }

int PageLayout::GetFooterBandHeight() const { return BandHeight(options.footer, footerBand); }

void PageLayout::DrawHeaderBand(CDC* dc) const {
  Size body;
  GetBodySize(&body, 0);
  DrawBand(dc, options.header, headerBand, body.cx);
}

void PageLayout::DrawFooterBand(CDC* dc) const {
  Size body;
  GetBodySize(&body, 0);
  DrawBand(dc, options.footer, footerBand, body.cx);
}

}  // namespace vorrel
