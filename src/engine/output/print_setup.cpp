/*
 * Keeps one set of page defaults and moves it between the printer's answer, the page setup block
 * and a diagram's layout. LoadPrinterDefaults fills the set from an answer or from fixed
 * fallbacks, the Apply methods copy it out, and RunSilentPageSetup takes a layout's paper, margins
 * and orientation back in. A length means something only together with the units field beside it.
 */
#include "engine/output/print_setup.h"

#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"

namespace vorrel {

namespace {
constexpr Size kLetterPaper{8500, 11000};
constexpr Rect kFallbackMargins{500, 500, 500, 500};
constexpr Rect kFallbackMinimumMargins{200, 200, 200, 200};
constexpr int kTenthsOfMillimetrePerInch = 254;

// Each field of margins is a distance from its own paper edge, not a corner coordinate. Letter
// with 500 all round gives 8500 - 500 - 500 = 7500 by 10000. Nothing is clamped, so margins wider
// than the paper give a negative size.
Size WithinMargins(Size paper, const Rect& margins) {
  return Size(paper.cx - margins.left - margins.right, paper.cy - margins.top - margins.bottom);
}
}  // namespace

PrintSetup::PrintSetup() {
  pageSetup = PageSetupBlock();
  SetFallbackDefaults();
}

void PrintSetup::SetFallbackDefaults() {
  paperSize = kLetterPaper;
  // Scales tenths of a millimetre, 254 to the inch, to thousandths of an inch: a width of 2100
  // becomes 2100 * 1000 / 254, about 8268. Both sides must exceed their limits, so an empty
  // devicePaper leaves Letter.
  if (printerAvailable && devicePaper.cx > kLeastDevicePaperWidth && devicePaper.cy > kLeastDevicePaperLength)
    paperSize = Size(MulDiv(devicePaper.cx, 1000, kTenthsOfMillimetrePerInch),
                     MulDiv(devicePaper.cy, 1000, kTenthsOfMillimetrePerInch));
  margins = kFallbackMargins;
  minimumMargins = kFallbackMinimumMargins;
  paperCode = PageLayout::kNoPaperCode;
  orientation = PageLayout::kPortrait;
  printableSize = WithinMargins(paperSize, margins);
  pageOrigin = Point(margins.left, margins.top);
}

void PrintSetup::LoadPrinterDefaults(const std::optional<PrinterPage>& answer) {
  pageSetup.size = PageSetupBlock::kStoredSize;
  if (!answer || answer->paper.cx <= 0 || answer->paper.cy <= 0) {
    // Cleared before the call, because SetFallbackDefaults would otherwise still consider the
    // device's paper; with 0 it settles on Letter.
    printerAvailable = 0;
    SetFallbackDefaults();
    return;
  }
  printerAvailable = 1;
  const PrinterPage& page = *answer;
  // The held margins go into the units of the answer, so that a printer
  // that gives none keeps them at their size.
  const int answerUnits = page.metric ? PageLayout::kHundredthsOfMillimetre : PageLayout::kThousandthsOfInch;
  // units still holds the old unit here and is the divisor below, so it is overwritten only
  // afterwards. Half an inch held as 500 thousandths becomes 1270 hundredths of a millimetre.
  if (answerUnits != units) {
    const auto convert = [&](const Rect& r) {
      return Rect(MulDiv(r.left, answerUnits, units), MulDiv(r.top, answerUnits, units),
                  MulDiv(r.right, answerUnits, units), MulDiv(r.bottom, answerUnits, units));
    };
    margins = convert(margins);
    minimumMargins = convert(minimumMargins);
  }
  pageSetup.flags = PageSetupBlock::kMinimumMarginsGiven | PageSetupBlock::kMarginsGiven |
                    (page.metric ? PageSetupBlock::kHundredthsOfMillimetre : PageSetupBlock::kThousandthsOfInch);
  units = page.metric ? PageLayout::kHundredthsOfMillimetre : PageLayout::kThousandthsOfInch;
  pageSetup.paperSize = page.paper;
  pageSetup.margins = page.margins;
  pageSetup.minimumMargins = page.minimumMargins;
  paperSize = page.paper;
  // A default rectangle counts as no margins given and leaves the held ones, while the block keeps
  // the answer as it came.
  if (page.margins != Rect()) margins = page.margins;
  if (page.minimumMargins != Rect()) minimumMargins = page.minimumMargins;
  paperCode = page.paperCode;
  orientation = page.orientation;
  printableSize = WithinMargins(paperSize, margins);
  pageOrigin = Point(margins.left, margins.top);
}

void PrintSetup::ApplyToLayout(PageLayout& layout) const {
  // The values are in the units the printer answered in; the fallbacks in
  // thousandths of an inch.
  layout.units = units == PageLayout::kHundredthsOfMillimetre ? units : PageLayout::kThousandthsOfInch;
  layout.paperSize = paperSize;
  layout.margins = margins;
  layout.minimumMargins = minimumMargins;
  layout.printableSize = printableSize;
  layout.pageOrigin = pageOrigin;
  layout.paperCode = paperCode;
  layout.orientation = orientation;
}

void PrintSetup::ApplyToLayoutAndLayer(PageLayout& layout, DiagramModel& layer) const {
  ApplyToLayout(layout);
  Size body;
  // The body is measured from the layout just filled, so the copy comes first. Without a positive
  // width and height the layer keeps its page size.
  layout.GetBodySize(&body, 0);
  if (body.cx > 0 && body.cy > 0) layer.GetPageGrid().SetPageSize(body.cx, body.cy);
}

void PrintSetup::StoreResultInLayout(const PrinterPage& result, PageLayout& layout) {
  layout.units = result.metric ? PageLayout::kHundredthsOfMillimetre : PageLayout::kThousandthsOfInch;
  layout.paperCode = result.paperCode;
  layout.orientation = result.orientation;
  layout.paperSize = result.paper;
  layout.margins = result.margins;
  layout.minimumMargins = result.minimumMargins;
  layout.printableSize = WithinMargins(result.paper, result.margins);
  layout.pageOrigin = Point(result.margins.left, result.margins.top);
}

void PrintSetup::RunSilentPageSetup(const PageLayout& layout) {
  // Units that are not positive are passed over, as LoadPrinterDefaults divides by the held ones.
  if (layout.units > 0) units = layout.units;
  if (layout.paperSize.cx > 0 && layout.paperSize.cy > 0) paperSize = layout.paperSize;
  margins = layout.margins;
  orientation = layout.orientation;
  paperCode = layout.paperCode;
}

quint32 PrintSetup::PageSetupFlags(bool currentLayerOfSeveral) const {
  const quint32 unitFlag = (pageSetup.flags & PageSetupBlock::kThousandthsOfInch) != 0
                               ? PageSetupBlock::kThousandthsOfInch
                               : PageSetupBlock::kHundredthsOfMillimetre;
  const quint32 given = PageSetupBlock::kMinimumMarginsGiven | PageSetupBlock::kMarginsGiven;
  // With thousandths in the block this is 0x4 | 0x1 | 0x2 = 0x7, or 0x217 with margins and paper
  // disabled.
  return unitFlag | given |
         (currentLayerOfSeveral ? PageSetupBlock::kMarginsDisabled | PageSetupBlock::kPaperDisabled : 0);
}

}  // namespace vorrel
