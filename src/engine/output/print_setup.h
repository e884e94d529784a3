#pragma once

// The application's printer state: units, default and minimum margins,
// paper and orientation of the default printer, and the block of the page
// setup dialog kept between calls. The printer itself is the windows'; it
// answers through PrinterPage records.

#include "engine/platform/geometry.h"

#include <QtGlobal>

#include <optional>

namespace vorrel {

class DiagramModel;
class PageLayout;

// What the page setup dialog takes and gives back.
struct PageSetupBlock {
  static constexpr quint32 kStoredSize = 84;
  // Flags.
  static constexpr quint32 kMinimumMarginsGiven = 0x1;
  static constexpr quint32 kMarginsGiven = 0x2;
  static constexpr quint32 kThousandthsOfInch = 0x4;
  static constexpr quint32 kHundredthsOfMillimetre = 0x8;
  static constexpr quint32 kMarginsDisabled = 0x10;
  static constexpr quint32 kPaperDisabled = 0x200;

  quint32 size = kStoredSize;
  quint32 flags = 0;
  Size paperSize;
  Rect minimumMargins;
  Rect margins;
};

// The paper of a printer as it answers: the paper as it stands for the
// orientation, margins and minimum margins in its units.
struct PrinterPage {
  bool metric = false;  // hundredths of a millimetre, else thousandths of an inch
  Size paper;
  Rect margins;
  Rect minimumMargins;
  int paperCode = -1;
  int orientation = 1;
};

struct PrintSetup {
  // A device's paper below these sizes (tenths of a millimetre) is not
  // believed and Letter stands.
  static constexpr int kLeastDevicePaperWidth = 530;
  static constexpr int kLeastDevicePaperLength = 265;

  // Units 1000, the printer taken as available, the block empty, then the
  // fallback values.
  PrintSetup();

  // Letter, or the device's paper when the printer is available and gave
  // one of a believable size; margins 500, minimum margins 200, no paper
  // code, portrait; the printable size and page origin from them.
  void SetFallbackDefaults();
  // The default printer's answer, or the fallbacks when none came. A
  // printer that answers makes the printer available again.
  void LoadPrinterDefaults(const std::optional<PrinterPage>& answer);
  // A new document's layout takes the defaults.
  void ApplyToLayout(PageLayout& layout) const;
  // The layout takes the defaults, and the layer page tiles of the body
  // they leave.
  void ApplyToLayoutAndLayer(PageLayout& layout, DiagramModel& layer) const;
  // The page setup's result into a layout: units, paper, margins, minimum
  // margins, orientation and paper code; printable size = paper within the
  // margins; page origin = the margins' corner.
  static void StoreResultInLayout(const PrinterPage& result, PageLayout& layout);
  // The page setup without its dialog (before a print preview): the
  // printer takes over the diagram's paper, margins and orientation.
  void RunSilentPageSetup(const PageLayout& layout);
  // The block's flags for a page setup of the command: paper and margins
  // disabled for the current layer of a diagram of several layers.
  quint32 PageSetupFlags(bool currentLayerOfSeveral) const;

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
  // The paper width and length of the shared printer's settings in tenths
  // of a millimetre; empty when it has none.
  Size devicePaper;
};

}  // namespace vorrel
