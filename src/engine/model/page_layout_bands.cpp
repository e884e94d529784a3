// The page body's size, the header and footer bands and the page frame.

#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/brush.h"
#include "engine/platform/cdc.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/font.h"
#include "engine/platform/memory_dc.h"
#include "engine/platform/pen.h"
#include "engine/platform/string_table.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"

#include <algorithm>
#include <array>

namespace vorrel {

namespace {

// Room round the text of a band line, added to the text height.
constexpr int kBandLinePadding = 4;
// The band's texts stand this far inside its frame.
constexpr int kBandTextInset = 4;
// Vertical centring works only together with the single-line flag; without the no-prefix flag an
// ampersand in a text would turn into an underline.
constexpr unsigned kBandLineFormat = kDtSingleLine | kDtVCenter | kDtNoPrefix;
constexpr int kMapLeftId = 6083;
constexpr int kMapRightId = 6084;
constexpr int kMapTopId = 6085;
constexpr int kMapBottomId = 6086;

// Falls back to 96 without a context or when the context reports no positive value.
int DeviceDpi(const CDC* dc, DeviceCap cap) {
  const int dpi = dc ? dc->GetDeviceCaps(cap) : PageLayout::kScreenDpi;
  return dpi > 0 ? dpi : PageLayout::kScreenDpi;
}

// A * b / c for sizes that may not be divided by 0: 0 then.
int ScaleLength(int value, int to, int from) { return from > 0 ? std::max(MulDiv(value, to, from), 0) : 0; }

}  // namespace

// Units other than 1000 or 2540, such as the initial 0, count as pixels: the default printable
// size of 816 by 1056 then stands for 8.5 by 11 inches.
int PageLayout::ConversionUnits() const {
  return units == kThousandthsOfInch || units == kHundredthsOfMillimetre ? units : kScreenDpi;
}

void PageLayout::MeasureBand(const HeaderFooter& band, Size* size) const {
  if (!m_layer || band.GetLineCount() == 0) return;
  MemoryDC dc;
  // The band's own font stands in when the table has no entry for the index.
  const LogFont* font = m_layer->GetFontTable().GetFont(band.fontIndex);
  const Font old = dc.SelectObject(Font::FromLogFont(font ? *font : band.font));
  const Size extent = dc.GetTextExtent(QStringLiteral("S"));
  dc.SelectObject(old);
  // With text 16 pixels high and a border field of 1, a line takes 16 + 4 + 1 = 21 pixels, so
  // three lines make a band of 63.
  const int line = extent.cy + kBandLinePadding + options.GetBorderWidthField();
  *size = Size(extent.cx, line * band.GetLineCount());
}

void PageLayout::MeasureHeaderBand() { MeasureBand(options.header, &headerBand); }

void PageLayout::MeasureFooterBand() { MeasureBand(options.footer, &footerBand); }

Size PageLayout::GetHeaderBandSize(const CDC* dc, bool device) const {
  if (!device) return headerBand;
  // MulDiv rounds to the nearest unit: a band 14 pixels high becomes 44 at 300 dpi (43.75).
  return Size(ScaleLength(headerBand.cx, DeviceDpi(dc, DeviceCap::LogPixelsX), kScreenDpi),
              ScaleLength(headerBand.cy, DeviceDpi(dc, DeviceCap::LogPixelsY), kScreenDpi));
}

Size PageLayout::GetFooterBandSize(const CDC* dc, bool device) const {
  if (!device) return footerBand;
  return Size(ScaleLength(footerBand.cx, DeviceDpi(dc, DeviceCap::LogPixelsX), kScreenDpi),
              ScaleLength(footerBand.cy, DeviceDpi(dc, DeviceCap::LogPixelsY), kScreenDpi));
}

// The line count decides, not the band size, because headerBand keeps its last height after the
// lines are gone.
int PageLayout::GetHeaderBandHeight() const { return options.header.GetLineCount() > 0 ? headerBand.cy : 0; }

int PageLayout::GetFooterBandHeight() const { return options.footer.GetLineCount() > 0 ? footerBand.cy : 0; }

// Measures both bands anew, so each call with a target may change headerBand and footerBand.
// Example: a printable size of 8000 by 10500 thousandths, a 48-pixel header and no footer give 768
// by 960 pixels (1008 - 48), or 8000 by 10000 layout units (10500 - 500).
void PageLayout::GetBodySize(Size* size, int unit) {
  if (!size) return;
  MeasureHeaderBand();
  MeasureFooterBand();
  const int u = ConversionUnits();
  Size body = printableSize;
  int header = GetHeaderBandHeight();
  int footer = GetFooterBandHeight();
  if (unit == 1) {
    header = ScaleLength(header, u, kScreenDpi);
    footer = ScaleLength(footer, u, kScreenDpi);
  } else {
    body = Size(ScaleLength(body.cx, kScreenDpi, u), ScaleLength(body.cy, kScreenDpi, u));
  }
  // Goes to 0 or below when the bands are taller than the page, so callers have to clamp or test
  // the height before using it as an extent or divisor.
  body.cy -= header + footer;
  *size = body;
}

Size PageLayout::GetPrintableSizeDevice(const CDC* dc) const {
  const int u = ConversionUnits();
  return Size(ScaleLength(printableSize.cx, DeviceDpi(dc, DeviceCap::LogPixelsX), u),
              ScaleLength(printableSize.cy, DeviceDpi(dc, DeviceCap::LogPixelsY), u));
}

void PageLayout::GetMarginsPixels(Rect* pixels) const {
  if (!pixels) return;
  const int u = ConversionUnits();
  *pixels = Rect(ScaleLength(margins.left, kScreenDpi, u), ScaleLength(margins.top, kScreenDpi, u),
                 ScaleLength(margins.right, kScreenDpi, u), ScaleLength(margins.bottom, kScreenDpi, u));
}

Point PageLayout::MarginOffsetDevice(const CDC* dc) const {
  const int u = ConversionUnits();
  // A margin below the printer's minimum gives 0, since ScaleLength returns nothing negative. A
  // left margin of 750 with a minimum of 250 thousandths gives 150 device units at 300 dpi.
  return Point(ScaleLength(margins.left - minimumMargins.left, DeviceDpi(dc, DeviceCap::LogPixelsX), u),
               ScaleLength(margins.top - minimumMargins.top, DeviceDpi(dc, DeviceCap::LogPixelsY), u));
}

// Leaves the viewport origin to the caller and must run inside a SaveDC and RestoreDC pair if the
// old mapping is still needed. A body of 768 by 960 pixels, or 8000 by 10000 thousandths, maps
// onto 2400 by 3000 device units at 300 dpi.
void PageLayout::MapBodyPixels(CDC* dc) {
  Size pixels;
  GetBodySize(&pixels, 0);
  Size units;
  GetBodySize(&units, 1);
  const int u = ConversionUnits();
  // The mode comes first because the fixed mapping modes ignore extents; the extents are held to
  // at least 1 because an extent of 0 is not valid.
  dc->SetMapMode(MapMode::Anisotropic);
  dc->SetWindowOrg(0, 0);
  dc->SetWindowExt(std::max(pixels.cx, 1), std::max(pixels.cy, 1));
  dc->SetViewportExt(std::max(ScaleLength(units.cx, DeviceDpi(dc, DeviceCap::LogPixelsX), u), 1),
                     std::max(ScaleLength(units.cy, DeviceDpi(dc, DeviceCap::LogPixelsY), u), 1));
}

bool PageLayout::ShowsOnCurrentPage(int location) const {
  if (location != HeaderFooter::kFirstPage && location != HeaderFooter::kLastPage) return true;
  // The printed page's number when a page map is in force, else the tile's
  // position among all tiles.
  int page = currentPage;
  int last = pageCount;
  // The range test guards the index below. With a map of 1, -1, 2 and currentPage 3, the page is 2
  // and so is the highest entry, so a last-page band shows there; skipped tiles never raise that
  // maximum.
  if (!pageMap.empty() && currentPage >= 1 && currentPage <= static_cast<int>(pageMap.size())) {
    page = pageMap[static_cast<size_t>(currentPage - 1)];
    last = *std::max_element(pageMap.begin(), pageMap.end());
  }
  return location == HeaderFooter::kFirstPage ? page == 1 : page == last;
}

// Draws with the pen and brush already selected in the context and needs a layer, which DrawHeader
// and DrawFooter check beforehand. It also writes the current page's values into the band itself.
void PageLayout::DrawBand(CDC* dc, HeaderFooter& band, const Rect& frame) {
  dc->Rectangle(frame);
  const bool colour = (options.flags & PageOptions::kPrintInColour) != 0;
  const COLORREF oldColour = dc->SetTextColor(GetPaletteColor(colour ? band.textColour : kPaletteBlack));
  const Font oldFont = dc->SelectObject(Font::FromLogFont(band.font));
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  // These fields are filled before the texts are fetched below, so that field codes meet the
  // values of this page and not those of the last one drawn.
  band.pageNumber = currentPage;
  band.pageCount = pageCount;
  band.pageMap = GetMapText();
  band.layerName = m_layer->GetName();
  band.layerDescription = m_layer->GetDescription();
  LayerList* layers = m_layer->GetLayerList();
  const auto expand = [layers](const QString& text) {
    if (!layers) return text;
    const QString filled = layers->GetDocumentProperties().customProperties.ExpandPlaceholders(text);
    // A text whose expansion comes out empty is kept as written.
    return filled.isEmpty() ? text : filled;
  };
  Rect line(frame.left + kBandTextInset, frame.top, frame.right - kBandTextInset, frame.bottom);
  // The frame is shared out evenly: a height of 64 for three lines gives 21 each. The maximum
  // keeps the divisor from being 0.
  const int lineHeight = frame.Height() / std::max(band.GetLineCount(), 1);
  line.bottom = line.top + lineHeight;
  for (int i = 0; i < HeaderFooter::kLineCount; ++i) {
    const std::array<QString, 3> texts{expand(band.GetLeftText(i)), expand(band.GetCentreText(i)),
                                       expand(band.GetRightText(i))};
    // Skipping leaves the line rectangle where it is, so the next line with text moves up into
    // this place.
    if (texts[0].isEmpty() && texts[1].isEmpty() && texts[2].isEmpty()) continue;
    const unsigned alignments[3] = {kDtLeft, kDtCenter, kDtRight};
    for (int column = 0; column < 3; ++column) {
      // All three columns use the full width of the line and differ only in alignment; each gets
      // its own copy because DrawText takes the rectangle by pointer.
      Rect area = line;
      dc->DrawText(texts[static_cast<size_t>(column)], &area, kBandLineFormat | alignments[column]);
    }
    line.OffsetRect(0, lineHeight);
  }
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  dc->SetTextColor(oldColour);
}

void PageLayout::DrawHeader(CDC* dc) {
  if (!dc || !m_layer || options.header.GetLineCount() == 0) return;
  if (!ShowsOnCurrentPage(options.header.location)) return;
  const int saved = dc->SaveDC();
  MapBodyPixels(dc);
  // Viewport origins are in device units, so the offset is not scaled by the mapping just set.
  if (RenderMode() == kRenderPrint) dc->SetViewportOrg(MarginOffsetDevice(dc));
  Size body;
  GetBodySize(&body, 0);
  const int w = options.GetBorderWidthField();
  // The inset keeps a wide border inside the body, and the + 1 makes up for Rectangle leaving out
  // its right and bottom edges. With a border field of 3 and a body 768 wide, the frame runs from
  // 1 to 768.
  DrawBand(dc, options.header, Rect(w / 2, w / 2, body.cx - (w - 1) / 2 + 1, headerBand.cy + 1));
  dc->RestoreDC(saved);
}

void PageLayout::DrawFooter(CDC* dc) {
  if (!dc || !m_layer || options.footer.GetLineCount() == 0) return;
  if (!ShowsOnCurrentPage(options.footer.location)) return;
  const int saved = dc->SaveDC();
  MapBodyPixels(dc);
  Size body;
  GetBodySize(&body, 0);
  const int w = options.GetBorderWidthField();
  const int right = body.cx + 1 - (w - 1) / 2;
  Rect frame(w / 2, 0, right, footerBand.cy + 1 - (w - 1) / 2);
  if (RenderMode() == kRenderPrint) {
    dc->SetViewportOrg(MarginOffsetDevice(dc));
    // With 1008 printable pixels, a 48-pixel header, a 21-pixel footer and a border field of 1,
    // the body is 939 high and the footer runs from 987 to 1009 once moved below the header.
    frame = Rect(w / 2, body.cy, right, body.cy + footerBand.cy + 1 - (w - 1) / 2);
    frame.OffsetRect(0, GetHeaderBandHeight());
  }
  DrawBand(dc, options.footer, frame);
  dc->RestoreDC(saved);
}

void PageLayout::DrawPageFrame(CDC* dc) {
  if (!dc) return;
  const int saved = dc->SaveDC();
  MapBodyPixels(dc);
  Point origin = MarginOffsetDevice(dc);
  // Added to the viewport origin and therefore taken in device units, whereas the frame below is
  // in body pixels.
  origin.y += GetHeaderBandSize(dc, true).cy * (options.header.GetLineCount() > 0 ? 1 : 0);
  dc->SetViewportOrg(origin);
  Size body;
  GetBodySize(&body, 0);
  const int m = options.GetBorderWidthField();
  Rect frame(m / 2, 0, body.cx - (m - 1) / 2 + 1, body.cy + 1);
  // Under a header the top edge falls on the band's bottom edge. Without one, the frame moves down
  // by half the border field so that a wide pen is not cut off at the top.
  if (options.header.GetLineCount() == 0) frame.OffsetRect(0, m / 2);
  if (RenderMode() == kRenderPrint) {
    dc->Rectangle(frame);
  } else {
    // Polyline does not close the figure, so the first corner is repeated at the end.
    const Point outline[] = {frame.TopLeft(), Point(frame.right, frame.top), frame.BottomRight(),
                             Point(frame.left, frame.bottom), frame.TopLeft()};
    dc->Polyline(outline);
  }
  dc->RestoreDC(saved);
}

void PageLayout::DrawPageDecorations(CDC* dc) {
  if (!dc) return;
  const int saved = dc->SaveDC();
  dc->SetMapMode(MapMode::Anisotropic);
  const bool colour = (options.flags & PageOptions::kPrintInColour) != 0;
  Pen border;
  border.style = static_cast<PenStyle>(std::min(options.GetBorderStyle(), static_cast<int>(PenStyle::InsideFrame)));
  // A field of 1 gives width 0, which GDI draws as a line one pixel wide.
  border.width = std::max(options.GetBorderWidthField() - 1, 0);
  border.color = GetPaletteColor(colour ? options.GetBorderColour() : kPaletteBlack);
  dc->SelectObject(border);
  dc->SelectObject(Brush::Solid(RGB(255, 255, 255)));
  DrawHeader(dc);
  DrawFooter(dc);
  DrawPageFrame(dc);
  dc->RestoreDC(saved);
}

// The numbers are tile positions, even where the page map skips tiles. On a grid of 3 columns and
// 2 rows with 6 pages, page 5 has t = 4 and gets left 4, top 2 and right 6, but no bottom, being
// in the last row.
QString PageLayout::GetMapText() const {
  if (!m_layer) return QString();
  int columns = 0;
  int rows = 0;
  m_layer->GetPageGrid().GetColumnsRows(&columns, &rows);
  if (columns <= 0 || rows <= 0) return QString();
  const int t = currentPage - 1;
  QString text;
  const auto piece = [&text](int id, int number) { text += LoadResourceString(id) + QString::number(number); };
  if (t != 0 && t % columns != 0) piece(kMapLeftId, t);
  if (t != 0 && t / columns > 0) piece(kMapTopId, t - columns + 1);
  if (t != pageCount - 1) {
    if (t % columns != columns - 1) piece(kMapRightId, t + 2);
    if (t / columns != rows - 1) piece(kMapBottomId, t + columns + 1);
  }
  return text;
}

}  // namespace vorrel
