/*
 * Converts between a diagram's PageLayout, which counts in whole units, and Qt's page layout,
 * which measures in inches or millimetres. UnitOf picks the matching Qt unit and factor, and
 * ToLayoutUnits rounds on the way back. ToPrinterPageLayout goes to the printer and
 * TakePrinterPageLayout returns the user's choice; both keep the paper as it stands in the tray.
 * PrinterPageOf instead turns the paper to the orientation, and QueryPrinterPage feeds it a
 * printer's defaults.
 */
#include "windows/widgets/printer_page_layout.h"

#include "engine/model/page_layout.h"

#include <QLocale>
#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSizeF>

#include <algorithm>

namespace vorrel {

namespace {

constexpr double kLetterWidth = 8.5;
constexpr double kLetterHeight = 11.0;

// The printer's unit that the layout's units are a whole fraction of, so
// that sizes go there and back without rounding: Qt keeps a custom size to
// two decimals of its unit.
struct PrinterUnit {
  QPageSize::Unit size;
  QPageLayout::Unit margins;
  double layoutUnits;  // layout units per printer unit
};

// Any value other than hundredths of a millimetre counts as thousandths of an inch, so a layout
// without units still gets a usable factor.
PrinterUnit UnitOf(const PageLayout& layout) {
  if (layout.GetUnitsPerInch() == PageLayout::kHundredthsOfMillimetre)
    return {QPageSize::Millimeter, QPageLayout::Millimeter, 100.0};
  return {QPageSize::Inch, QPageLayout::Inch, 1000.0};
}

// Adding a half before the cast rounds to the nearest unit for values from zero up: a product a
// hair below 8270 still gives 8270, where the bare cast would give 8269.
int ToLayoutUnits(double value, const PrinterUnit& unit) { return static_cast<int>(value * unit.layoutUnits + 0.5); }

}  // namespace

QPageSize ToPrinterPageSize(const PageLayout& layout) {
  const Size paper = layout.paperSize;
  // A default QPageSize is not valid, which is how ToPrinterPageLayout notices that it needs
  // Letter.
  if (paper.cx <= 0 || paper.cy <= 0) return {};
  const PrinterUnit unit = UnitOf(layout);
  const double d = unit.layoutUnits;
  // The shorter side goes first: paper of 11000 by 8500 thousandths becomes 8.5 by 11 inches. The
  // orientation travels separately, in the QPageLayout.
  return QPageSize(QSizeF(std::min(paper.cx, paper.cy) / d, std::max(paper.cx, paper.cy) / d), unit.size);
}

QPageLayout ToPrinterPageLayout(const PageLayout& layout) {
  const QPageSize paper = ToPrinterPageSize(layout);
  const QPageSize size = paper.isValid() ? paper : QPageSize(QSizeF(kLetterWidth, kLetterHeight), QPageSize::Inch);
  const PrinterUnit unit = UnitOf(layout);
  const double d = unit.layoutUnits;
  const Rect& m = layout.margins;
  const QMarginsF margins(m.left / d, m.top / d, m.right / d, m.bottom / d);
  const auto orientation =
      layout.orientation == PageLayout::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  return QPageLayout(size, orientation, margins, unit.margins);
}

bool TakePrinterPageLayout(const QPageLayout& chosen, PageLayout& layout) {
  const PrinterUnit unit = UnitOf(layout);
  // The paper as it stands in the tray, whatever the orientation, as the
  // printer setup keeps it too.
  const QSizeF paper = chosen.pageSize().size(unit.size);
  const QMarginsF margins = chosen.margins(unit.margins);
  // The old values are kept before the layout is overwritten, for the comparison at the end.
  const Size oldPaper = layout.paperSize;
  const Rect oldMargins = layout.margins;
  const int oldOrientation = layout.orientation;
  layout.units = layout.GetUnitsPerInch();
  layout.paperSize = Size(ToLayoutUnits(paper.width(), unit), ToLayoutUnits(paper.height(), unit));
  layout.margins = Rect(ToLayoutUnits(margins.left(), unit), ToLayoutUnits(margins.top(), unit),
                        ToLayoutUnits(margins.right(), unit), ToLayoutUnits(margins.bottom(), unit));
  // The printable size is the paper within the margins, as it stands for
  // the orientation chosen.
  const bool landscape = chosen.orientation() == QPageLayout::Landscape;
  // Letter in landscape, 8500 by 11000 in the tray, lies 11000 by 8500. With margins of 500 all
  // round, the printable size is 10000 by 7500 and the origin (500, 500).
  const Size across = landscape ? Size(layout.paperSize.cy, layout.paperSize.cx) : layout.paperSize;
  layout.printableSize = Size(across.cx - layout.margins.left - layout.margins.right,
                              across.cy - layout.margins.top - layout.margins.bottom);
  layout.pageOrigin = Point(layout.margins.left, layout.margins.top);
  layout.orientation = chosen.orientation() == QPageLayout::Landscape ? PageLayout::kLandscape : PageLayout::kPortrait;
  // The printable size and the page origin follow from the paper, margins and orientation, so
  // these three decide the result.
  return oldPaper != layout.paperSize || oldMargins != layout.margins || oldOrientation != layout.orientation;
}

PrinterPage PrinterPageOf(const QPageLayout& layout, bool metric) {
  const PrinterUnit unit = metric ? PrinterUnit{QPageSize::Millimeter, QPageLayout::Millimeter, 100.0}
                                  : PrinterUnit{QPageSize::Inch, QPageLayout::Inch, 1000.0};
  const QSizeF paper = layout.pageSize().size(unit.size);
  const QMarginsF margins = layout.margins(unit.margins);
  const QMarginsF least = layout.minimumMargins();
  // The minimum margins are in the layout's own unit; converted through a
  // copy of the layout set to them.
  QPageLayout smallest(layout);
  // A layout accepts its own minimum margins, and margins() then converts them to the unit asked
  // for.
  smallest.setMargins(least);
  const QMarginsF minimum = smallest.margins(unit.margins);
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  const auto toUnits = [&unit](double v) { return ToLayoutUnits(v, unit); };
  PrinterPage page;
  page.metric = metric;
  // The sides are swapped for landscape here, unlike in TakePrinterPageLayout, so Letter gives
  // 11000 by 8500 in thousandths of an inch.
  page.paper = landscape ? Size(toUnits(paper.height()), toUnits(paper.width()))
                         : Size(toUnits(paper.width()), toUnits(paper.height()));
  page.margins = Rect(toUnits(margins.left()), toUnits(margins.top()), toUnits(margins.right()),
                      toUnits(margins.bottom()));
  page.minimumMargins = Rect(toUnits(minimum.left()), toUnits(minimum.top()), toUnits(minimum.right()),
                             toUnits(minimum.bottom()));
  page.orientation = landscape ? PageLayout::kLandscape : PageLayout::kPortrait;
  // The number by which Windows knows the paper size (DMPAPER).
  page.paperCode = layout.pageSize().windowsId();
  return page;
}

std::optional<PrinterPage> QueryPrinterPage(const QPrinterInfo& printer) {
  if (printer.isNull()) return std::nullopt;
  QPrinter device(printer);
  const QPageLayout layout = device.pageLayout();
  if (!layout.pageSize().isValid()) return std::nullopt;
  // Both imperial systems of QLocale, US and UK, get thousandths of an inch.
  return PrinterPageOf(layout, QLocale().measurementSystem() == QLocale::MetricSystem);
}

}  // namespace vorrel
