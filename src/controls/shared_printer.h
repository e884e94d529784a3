#pragma once

// The program's one printer: File > Print Setup chooses it, the page setup
// and the print preparation hand the diagram's paper to it, and every print
// job, preview and page setup prints on it.

class QPrinter;

namespace vorrel {

class PageLayout;

// Made at high resolution on first use and kept for the process.
QPrinter& SharedPrinter();

// The printer takes the layout's paper (Letter while it has none) and
// orientation, with the layout's minimum margins as its own, so that the
// page's origin is where the layout's margins are measured from.
void HandLayoutToPrinter(const PageLayout& layout, QPrinter& printer);

}  // namespace vorrel
