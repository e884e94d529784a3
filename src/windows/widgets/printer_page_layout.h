#pragma once

// The paper, margins and orientation of a diagram's page layout as the
// printer's page layout, and back, in the layout's own units (thousandths
// of an inch or hundredths of a millimetre, as the printer gave them).

#include "engine/output/print_setup.h"

#include <QPageLayout>
#include <QPageSize>

#include <optional>

class QPrinterInfo;

namespace vorrel {

class PageLayout;

// The layout's paper as it stands in the tray (the shorter side across,
// whatever the orientation), in the printer unit that holds the layout's
// units exactly; not valid while the layout has no paper size.
QPageSize ToPrinterPageSize(const PageLayout& layout);
// Letter paper stands in while the layout has no paper size.
QPageLayout ToPrinterPageLayout(const PageLayout& layout);
// Takes the paper (as it stands in the tray, whatever the orientation),
// margins and orientation over into the layout, in its units (thousandths
// of an inch where it had none); the printable size becomes the paper
// within the margins, the page origin the margins' corner. True when
// anything changed.
bool TakePrinterPageLayout(const QPageLayout& chosen, PageLayout& layout);

// A printer's default paper and margins (and its smallest margins), in
// hundredths of a millimetre where the locale measures in metric units,
// else thousandths of an inch; none for a null printer or one without a
// paper size.
std::optional<PrinterPage> QueryPrinterPage(const QPrinterInfo& printer);
// The same from a page layout (the shared printer's, or a test's).
PrinterPage PrinterPageOf(const QPageLayout& layout, bool metric);

}  // namespace vorrel
