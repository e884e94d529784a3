#pragma once

// The application's printer state: units, default and minimum margins,
// paper and orientation of the default printer, and the block of the page
// setup dialog kept between calls. Filled by the page setup.

#include "platform/geometry.h"

#include <QtGlobal>

namespace vorrel {

class PageLayout;

// What the page setup dialog takes and gives back.
struct PageSetupBlock {
  static constexpr quint32 kStoredSize = 84;

  quint32 size = kStoredSize;
  quint32 flags = 0;
  Size paperSize;
  Rect minimumMargins;
  Rect margins;
};

struct PrintSetup {
  int units = 1000;
  int printerAvailable = 1;
  PageSetupBlock pageSetup;
  Rect margins{500, 500, 500, 500};
  Rect minimumMargins{200, 200, 200, 200};
  Point pageOrigin{500, 500};
  Size printableSize{7500, 10000};
  int orientation = 1;
  int paperCode = -1;
  Size paperSize{8500, 11000};  // Letter

  // Back to what the default printer gives: without a printer driver here,
  // the values above.
  void LoadPrinterDefaults() { *this = PrintSetup(); }
  // The page setup without its dialog (before a print preview): the
  // printer takes over the diagram's paper, margins and orientation.
  void RunSilentPageSetup(const PageLayout& layout);
};

}  // namespace vorrel
