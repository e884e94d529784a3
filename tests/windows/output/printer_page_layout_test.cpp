/*
 * Checks the conversion between the model's page layout, which holds whole numbers in its own
 * units, and Qt's QPageLayout. Layouts go out through ToPrinterPageLayout and come back through
 * TakePrinterPageLayout, which reports whether anything changed. The stored paper is upright and
 * the orientation turns it, so the tests compare both the paper as stored and the page as printed.
 */
#include "windows/widgets/printer_page_layout.h"

#include "engine/model/page_layout.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The paper is given upright as the model stores it, while inches is the size after turning, so
// the two are swapped for landscape.
struct PaperCase {
  const char* name;
  int units;
  Size paper;
  Rect margins;
  int orientation;
  QSizeF inches;  // the printer's paper, as oriented
};

const PaperCase kPaperCases[] = {
    {"letter in thousandths", PageLayout::kThousandthsOfInch, {8500, 11000}, {500, 750, 500, 750},
     PageLayout::kPortrait, {8.5, 11.0}},
    {"A4 in hundredths of a millimetre", PageLayout::kHundredthsOfMillimetre, {21000, 29700}, {1270, 2540, 1270, 2540},
     PageLayout::kPortrait, {21000 / 2540.0, 29700 / 2540.0}},
    {"A4 landscape in hundredths of a millimetre", PageLayout::kHundredthsOfMillimetre, {21000, 29700},
     {1270, 1270, 1270, 1270}, PageLayout::kLandscape, {29700 / 2540.0, 21000 / 2540.0}},
    {"no units read as thousandths", 0, {8500, 14000}, {1000, 1000, 1000, 1000}, PageLayout::kPortrait, {8.5, 14.0}},
};

// Sets the printable area to the full paper, margins not taken off; the tests that use it depend
// on the paper, margins and orientation.
void Fill(PageLayout& layout, const PaperCase& c) {
  layout.units = c.units;
  layout.paperSize = c.paper;
  layout.printableSize = c.paper;
  layout.margins = c.margins;
  layout.orientation = c.orientation;
}

TEST(PrinterPageLayout, ThePrinterGetsThePaperInTheLayoutsUnitsAndGivesItBackUnchanged) {
  for (const PaperCase& c : kPaperCases) {
    SCOPED_TRACE(c.name);
    PageLayout layout;
    Fill(layout, c);
    const QPageLayout printer = ToPrinterPageLayout(layout);
    const QSizeF paper = printer.fullRect(QPageLayout::Inch).size();
    EXPECT_NEAR(paper.width(), c.inches.width(), 0.01);
    EXPECT_NEAR(paper.height(), c.inches.height(), 0.01);
    // Units per inch: 2540 hundredths of a millimetre or 1000 thousandths. Units of 0 fall into
    // the second case, so a margin of 1000 is one inch.
    const double perInch = c.units == PageLayout::kHundredthsOfMillimetre ? 2540.0 : 1000.0;
    EXPECT_NEAR(printer.margins(QPageLayout::Inch).left(), c.margins.left / perInch, 0.01);
    // Nothing chosen in the dialog: the layout keeps its values and units.
    EXPECT_FALSE(TakePrinterPageLayout(printer, layout));
    EXPECT_EQ(layout.paperSize, c.paper);
    EXPECT_EQ(layout.margins, c.margins);
    EXPECT_EQ(layout.orientation, c.orientation);
    // Units of 0 are replaced by thousandths even though the call reports no change; other units
    // stay.
    EXPECT_EQ(layout.units, c.units == 0 ? PageLayout::kThousandthsOfInch : c.units);
  }
}

TEST(PrinterPageLayout, APaperStoredTurnedGoesToThePrinterAsItStandsInTheTray) {
  // Earlier page setups kept a landscape paper with its width and height
  // turned; the printer gets it upright and turns it by the orientation.
  PageLayout layout;
  Fill(layout, kPaperCases[2]);
  layout.paperSize = Size(29700, 21000);
  const QSizeF tray = ToPrinterPageSize(layout).size(QPageSize::Millimeter);
  EXPECT_DOUBLE_EQ(tray.width(), 210.0);
  EXPECT_DOUBLE_EQ(tray.height(), 297.0);
  const QSizeF paper = ToPrinterPageLayout(layout).fullRect(QPageLayout::Millimeter).size();
  EXPECT_NEAR(paper.width(), 297.0, 0.01);
  EXPECT_NEAR(paper.height(), 210.0, 0.01);
  // A layout without a paper size gives an invalid page size, not some default paper.
  PageLayout none;
  EXPECT_FALSE(ToPrinterPageSize(none).isValid());
}

TEST(PrinterPageLayout, AChosenPaperIsTakenOverInTheLayoutsUnits) {
  PageLayout layout;
  Fill(layout, kPaperCases[1]);
  const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(1, 0.5, 1, 0.5),
                           QPageLayout::Inch);
  EXPECT_TRUE(TakePrinterPageLayout(letter, layout));
  EXPECT_EQ(layout.units, PageLayout::kHundredthsOfMillimetre);
  // Letter is 8.5 by 11 inches: 8.5 * 2540 = 21590 and 11 * 2540 = 27940. It is stored upright
  // although landscape was chosen.
  EXPECT_EQ(layout.paperSize, Size(21590, 27940));
  EXPECT_EQ(layout.margins, Rect(2540, 1270, 2540, 1270));
  // The paper across in landscape, within the margins.
  EXPECT_EQ(layout.printableSize, Size(27940 - 2 * 2540, 21590 - 2 * 1270));
  EXPECT_EQ(layout.pageOrigin, Point(2540, 1270));
  EXPECT_EQ(layout.orientation, PageLayout::kLandscape);
}

}  // namespace
}  // namespace vorrel
