#pragma once

// The program's one printer: File > Print Setup chooses it, the page setup
// and the print preparation hand the diagram's paper to it, and every print
// job, preview and page setup prints on it.

#include <functional>

class QPrinter;

namespace vorrel {

class PageLayout;
struct PrintSetup;

// Made at high resolution on first use and kept for the process.
QPrinter& SharedPrinter();

// The printer takes the layout's paper (Letter while it has none) and
// orientation, with the layout's minimum margins as its own, so that the
// page's origin is where the layout's margins are measured from.
void HandLayoutToPrinter(const PageLayout& layout, QPrinter& printer);

// Print Setup: the dialog works on a copy of the printer, so Cancel (false)
// leaves it as it was; OK hands it the chosen printer or PDF file and page,
// and the print setup takes the chosen paper and orientation, in
// thousandths of an inch.
bool RunPrinterSetup(QPrinter& printer, PrintSetup& setup, const std::function<bool(QPrinter& chosen)>& dialog);

}  // namespace vorrel
