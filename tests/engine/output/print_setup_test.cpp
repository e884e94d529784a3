/*
 * Checks how printer answers, or their absence, become the paper, margins and units of a page
 * layout. LoadPrinterDefaults takes an optional printer page into the setup, falling back to
 * letter paper without a usable one, and ApplyToLayout then copies the result and derives the
 * printable size and page origin. Sizes are in thousandths of an inch or hundredths of a
 * millimetre, depending on the printer.
 */
#include "engine/model/page_layout.h"
#include "engine/output/print_setup.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(PrintSetup, WithoutAPrinterANewLayoutTakesTheFallbacks) {
  PrintSetup setup;
  setup.LoadPrinterDefaults(std::nullopt);
  EXPECT_EQ(setup.printerAvailable, 0);
  PageLayout layout;
  setup.ApplyToLayout(layout);
  EXPECT_EQ(layout.units, 1000);
  EXPECT_EQ(layout.paperSize, Size(8500, 11000));
  EXPECT_EQ(layout.margins, Rect(500, 500, 500, 500));
  EXPECT_EQ(layout.minimumMargins, Rect(200, 200, 200, 200));
  // Paper less the margins on both sides: 8500 - 500 - 500 = 7500 and 11000 - 500 - 500 = 10000.
  EXPECT_EQ(layout.printableSize, Size(7500, 10000));
  EXPECT_EQ(layout.pageOrigin, Point(500, 500));
  EXPECT_EQ(layout.paperCode, -1);
  EXPECT_EQ(layout.orientation, 1);
  Size body;
  layout.GetBodySize(&body, 0);
  // The printable size in pixels at 96 per inch: 7500 * 96 / 1000 = 720 and 10000 * 96 / 1000 =
  // 960.
  EXPECT_EQ(body, Size(720, 960));
}

TEST(PrintSetup, TheDevicePaperStandsForLetterOnlyWhenBelievable) {
  struct Case {
    Size tenthsOfMillimetre;
    int available;
    Size paper;
  };
  // 2100 tenths of a millimetre are 210 / 25.4 = 8.268 inches, hence 8268. One side that is too
  // small discards the whole device paper, not just that side.
  const Case cases[] = {
      {{2100, 2970}, 1, {8268, 11693}},  // A4
      {{2100, 2970}, 0, {8500, 11000}},
      {{530, 2970}, 1, {8500, 11000}},
      {{2100, 265}, 1, {8500, 11000}},
      {{}, 1, {8500, 11000}},
  };
  for (const Case& c : cases) {
    PrintSetup setup;
    setup.printerAvailable = c.available;
    setup.devicePaper = c.tenthsOfMillimetre;
    setup.SetFallbackDefaults();
    EXPECT_EQ(setup.paperSize, c.paper) << c.tenthsOfMillimetre.cx << " x " << c.tenthsOfMillimetre.cy;
    EXPECT_EQ(setup.printableSize, Size(c.paper.cx - 1000, c.paper.cy - 1000));
  }
}

TEST(PrintSetup, APrinterThatAnswersGivesItsPaperAndUnits) {
  PrintSetup setup;
  // Starts without a printer, so that the next load has to undo the unavailable state.
  setup.LoadPrinterDefaults(std::nullopt);
  PrinterPage a4;
  a4.metric = true;
  a4.paper = Size(21000, 29700);
  a4.margins = Rect(1000, 1500, 1000, 1500);
  a4.minimumMargins = Rect(300, 300, 300, 300);
  a4.paperCode = 9;
  setup.LoadPrinterDefaults(a4);
  EXPECT_EQ(setup.printerAvailable, 1) << "a printer that answers later is available again";
  PageLayout layout;
  setup.ApplyToLayout(layout);
  EXPECT_EQ(layout.units, PageLayout::kHundredthsOfMillimetre);
  EXPECT_EQ(layout.printableSize, Size(19000, 26700));
  EXPECT_EQ(layout.pageOrigin, Point(1000, 1500));
  EXPECT_EQ(layout.paperCode, 9);
  // A printer that gives no margins keeps the held ones, in its units.
  PrinterPage bare = a4;
  bare.margins = Rect();
  bare.minimumMargins = Rect();
  setup.LoadPrinterDefaults(bare);
  // The held margins are already in hundredths of a millimetre and must not be converted a second
  // time.
  EXPECT_EQ(setup.margins, a4.margins);
  EXPECT_EQ(setup.minimumMargins, a4.minimumMargins);
  PrintSetup fresh;
  fresh.LoadPrinterDefaults(bare);
  EXPECT_EQ(fresh.margins, Rect(1270, 1270, 1270, 1270)) << "half an inch in hundredths of a millimetre";
  // 200 thousandths of an inch are 0.2 * 2540 = 508.
  EXPECT_EQ(fresh.minimumMargins, Rect(508, 508, 508, 508));
  // A paper without size is no answer.
  bare.paper = Size();
  setup.LoadPrinterDefaults(bare);
  EXPECT_EQ(setup.printerAvailable, 0);
  EXPECT_EQ(setup.paperSize, Size(8500, 11000));
}

TEST(PrintSetup, PaperAndMarginsAreDisabledForOneLayerOfSeveral) {
  PrintSetup setup;
  const quint32 disabled = PageSetupBlock::kPaperDisabled | PageSetupBlock::kMarginsDisabled;
  EXPECT_EQ(setup.PageSetupFlags(true) & disabled, disabled);
  EXPECT_EQ(setup.PageSetupFlags(false) & disabled, 0u);
  // Units follow what the printer answered in.
  EXPECT_NE(setup.PageSetupFlags(false) & PageSetupBlock::kHundredthsOfMillimetre, 0u);
  PrinterPage letter;
  // metric is left unset here, which selects thousandths of an inch.
  letter.paper = Size(8500, 11000);
  setup.LoadPrinterDefaults(letter);
  EXPECT_NE(setup.PageSetupFlags(false) & PageSetupBlock::kThousandthsOfInch, 0u);
}

}  // namespace
}  // namespace vorrel
