/*
 * Keeps one process-wide printer and moves page settings between it, the diagram's page layout and
 * the print setup. A layout goes in through HandLayoutToPrinter, which converts its units to what
 * Qt expects. A choice made in a dialog comes back through RunPrinterSetup, which touches the
 * printer and the setup only once the dialog is accepted.
 */
#include "windows/widgets/shared_printer.h"

#include "engine/model/page_layout.h"
#include "engine/output/print_setup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>

#include <algorithm>

namespace vorrel {

QPrinter& SharedPrinter() {
  // Built on the first call and not at program load, because a QPrinter needs the application
  // object to exist.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void HandLayoutToPrinter(const PageLayout& layout, QPrinter& printer) {
  const bool metric = layout.GetUnitsPerInch() == PageLayout::kHundredthsOfMillimetre;
  // Layout units per millimetre or inch.
  const double perUnit = metric ? 100.0 : 1000.0;
  const QPageSize::Unit sizeUnit = metric ? QPageSize::Millimeter : QPageSize::Inch;
  const QPageLayout::Unit marginUnit = metric ? QPageLayout::Millimeter : QPageLayout::Inch;
  const Size paper = layout.paperSize;
  // The sides are sorted because the orientation below does the turning: paper of 11000 by 8500
  // thousandths becomes 8.5 by 11 inches.
  const QPageSize size = paper.cx > 0 && paper.cy > 0
                             ? QPageSize(QSizeF(std::min(paper.cx, paper.cy) / perUnit,
                                                std::max(paper.cx, paper.cy) / perUnit),
                                         sizeUnit)
                             : QPageSize(QPageSize::Letter);
  const Rect& m = layout.minimumMargins;
  const QMarginsF margins(std::max(m.left, 0) / perUnit, std::max(m.top, 0) / perUnit,
                          std::max(m.right, 0) / perUnit, std::max(m.bottom, 0) / perUnit);
  const auto orientation =
      layout.orientation == PageLayout::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  printer.setPageLayout(QPageLayout(size, orientation, margins, marginUnit));
}

bool RunPrinterSetup(QPrinter& printer, PrintSetup& setup, const std::function<bool(QPrinter& chosen)>& dialog) {
  // A QPrinter cannot be copied, so a second one is given the same target and page.
  QPrinter chosen;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setOutputFileName(printer.outputFileName());
  } else {
    chosen.setPrinterName(printer.printerName());
  }
  chosen.setPageLayout(printer.pageLayout());
  if (!dialog(chosen)) return false;
  if (chosen.outputFormat() == QPrinter::PdfFormat) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen.outputFileName());
  } else {
    printer.setPrinterName(chosen.printerName());
  }
  printer.setPageLayout(chosen.pageLayout());
  const QPageLayout layout = chosen.pageLayout();
  setup.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  // The page size ignores orientation, so landscape Letter gives 8500 by 11000 with orientation 2.
  const QSizeF paper = layout.pageSize().size(QPageSize::Inch);
  setup.paperSize = Size(qRound(paper.width() * 1000), qRound(paper.height() * 1000));
  return true;
}

}  // namespace vorrel
