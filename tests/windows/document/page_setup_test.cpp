/*
 * Runs page setup through DocumentWindowDialogs with a scripted runner in place of the user, and
 * checks what reaches the PageLayout and the shared printer. The fixture loads a made-up printer
 * page into the PrintSetup and applies it to the layout, so each test starts from the same paper
 * and margins. A runner receives the dialog, reads or changes its widgets and returns a QDialog
 * result, which RunPageSetup turns into an unchanged or changed answer. The runner is static and
 * outlives a test unless it is cleared.
 */
#include "engine/document/document_commands.h"
#include "engine/model/page_layout.h"
#include "engine/output/print_setup.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/output/page_setup_dialog.h"
#include "windows/widgets/shared_printer.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

class PageSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterPage letter;
    // Thousandths of an inch: 8.5 by 11 inches, with half-inch margins.
    letter.paper = Size(8500, 11000);
    letter.margins = Rect(500, 500, 500, 500);
    letter.minimumMargins = Rect(200, 200, 200, 200);
    setup.LoadPrinterDefaults(letter);
    // The layout takes its values from the setup, so the defaults must be loaded before this.
    setup.ApplyToLayout(layout);
  }
  // A runner may hold references to a test's local variables, so none may stay installed after the
  // test.
  void TearDown() override { PageSetupDialog::SetRunner({}); }

  PrintSetup setup;
  PageLayout layout;
  DocumentWindowDialogs dialogs{nullptr};
};

TEST_F(PageSetup, OneLayerOfSeveralShowsPaperAndMarginsDisabled) {
  struct Case {
    CommandId command;
    int layers;
    bool enabled;
  };
  // The layer count matters only for the current-layer command: a single layer may still change
  // paper and margins, one of two may not.
  const Case cases[] = {
      {kDocCmdPageSetupCurrentLayer, 1, true},
      {kDocCmdPageSetupCurrentLayer, 2, false},
      {kDocCmdPageSetupAllLayers, 2, true},
  };
  for (const Case& c : cases) {
    // Both start as the opposite of what is expected, so a runner that is not called fails the
    // checks below.
    bool paper = !c.enabled;
    bool margins = !c.enabled;
    bool orientation = false;
    PageSetupDialog::SetRunner([&](PageSetupDialog& dialog) {
      dialog.show();
      paper = dialog.PaperBox()->isEnabled();
      margins = dialog.MarginBox(0)->isEnabled() && dialog.MarginBox(3)->isEnabled();
      orientation = dialog.LandscapeButton()->isEnabled();
      return int(QDialog::Rejected);
    });
    EXPECT_EQ(dialogs.RunPageSetup(setup, layout, int(c.command), c.layers), DocumentDialogs::kPageSetupUnchanged);
    EXPECT_EQ(paper, c.enabled) << c.command << " " << c.layers;
    EXPECT_EQ(margins, c.enabled) << c.command << " " << c.layers;
    EXPECT_TRUE(orientation);
  }
  // Without a printer no dialog shows: the caller asks the printer again
  // and says why nothing opened.
  setup.printerAvailable = 0;
  EXPECT_EQ(dialogs.RunPageSetup(setup, layout, int(kDocCmdPageSetupAllLayers), 1),
            DocumentDialogs::kPageSetupNoPrinter);
}

TEST_F(PageSetup, AConfirmedChoiceGoesIntoTheLayoutAndToThePrinter) {
  PageSetupDialog::SetRunner([](PageSetupDialog& dialog) {
    // The entry is found by the page size id it carries, so neither its text nor its place in the
    // list matters.
    dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findData(int(QPageSize::A4)));
    dialog.LandscapeButton()->setChecked(true);
    dialog.MarginBox(0)->setValue(1.0);
    return int(QDialog::Accepted);
  });
  ASSERT_EQ(dialogs.RunPageSetup(setup, layout, int(kDocCmdPageSetupAllLayers), 1),
            DocumentDialogs::kPageSetupChanged);
  EXPECT_EQ(layout.units, PageLayout::kThousandthsOfInch);
  EXPECT_EQ(layout.orientation, PageLayout::kLandscape);
  // 297 mm / 25.4 is 11.693 inches and 210 mm / 25.4 is 8.268, with the long side now the width.
  EXPECT_EQ(layout.paperSize, Size(11693, 8268)) << "A4 across";
  // Only the left margin changed, from 500 to 1000; turning the page does not rotate the others.
  EXPECT_EQ(layout.margins, Rect(1000, 500, 500, 500));
  // Left and right margins take 1000 + 500 off the width, top and bottom 500 + 500 off the height,
  // leaving 10193 by 7268.
  EXPECT_EQ(layout.printableSize, Size(11693 - 1500, 8268 - 1000));
  EXPECT_EQ(layout.pageOrigin, Point(1000, 500));
  EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(SharedPrinter().pageLayout().pageSize().id(), QPageSize::A4);

  // A printer that measures in millimetres gives the layout its units.
  PrinterPage metric;
  metric.metric = true;
  // Hundredths of a millimetre here: 210 by 297 mm, with margins of 10 mm.
  metric.paper = Size(21000, 29700);
  metric.margins = Rect(1000, 1000, 1000, 1000);
  setup.LoadPrinterDefaults(metric);
  // Accepting without touching a widget is enough to carry the new units into the layout.
  PageSetupDialog::SetRunner([](PageSetupDialog&) { return int(QDialog::Accepted); });
  dialogs.RunPageSetup(setup, layout, int(kDocCmdPageSetupAllLayers), 1);
  EXPECT_EQ(layout.units, PageLayout::kHundredthsOfMillimetre);
  // The defaults were loaded upright, but the landscape chosen earlier still holds, so the sides
  // come out swapped.
  EXPECT_EQ(layout.paperSize, Size(29700, 21000));
}

}  // namespace
}  // namespace vorrel::test
