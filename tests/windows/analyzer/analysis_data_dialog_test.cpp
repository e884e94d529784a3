/*
 * Checks how a grid of path steps becomes a sheet that can be read, printed and exported. The
 * fixture builds a small source grid, and each test opens a dialog on it, fills it and inspects
 * the result through the sheet's cells. The grid counts rows and columns from 0 and the sheet from
 * 1, so grid cell (2, 2) is sheet cell (3, 3). The asker for a file name is static state shared
 * between tests, which is why the fixture clears it.
 */
#include "windows/analyzer/analysis_data_dialog.h"

#include "engine/data/recording_notice.h"
#include "engine/data/sheet.h"
#include "support/pdf_pages.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/sheet_widget.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

namespace vorrel {
namespace {

// A path's steps as the Explorer shows them: two boxes, a visible "Cost"
// and a hidden "Time".
class AnalysisDataDialogTest : public ::testing::Test {
 protected:
  AnalysisDataDialogTest() {
    const QStringList rows[] = {{"ID", "Counter", "Box Text", "Cost", "Time"},
                                {"L1:B1", "1", "Ask?", "3", "30"},
                                {"L1:B2", "1", "Stay.", "4", "40"}};
    steps.SetGridSize(3, 5);
    steps.SetFixedRowCount(1);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 5; ++column) steps.SetItemText(row, column, rows[row][column]);
    // A width of 0 is how a hidden field reaches the dialog: the column keeps its texts, and grid
    // column 4 has to come out as hidden sheet column 5.
    steps.SetColumnWidth(4, 0);
  }
  // The asker set last by the export test captures local variables by reference, so it must not
  // stay installed once that test has ended.
  ~AnalysisDataDialogTest() override { SheetWidget::SetSaveNameAsker({}); }

  // The caller deletes the dialog while steps and notice, whose addresses it was given, still
  // exist. The QPointer turns null if the dialog is destroyed earlier.
  QPointer<AnalysisDataDialog> Open(AnalysisDataDialog::TotalsRow totals) {
    QPointer<AnalysisDataDialog> sheet =
        new AnalysisDataDialog(&steps, std::move(totals), QStringLiteral("Plan"),
                               AnalysisDataDialog::PrintMode::kDirect, nullptr, &notice);
    sheet->Fill();
    return sheet;
  }

  GridCtrl steps;
  test::RecordingNotice notice;
};

TEST_F(AnalysisDataDialogTest, APathsStepsCarryItsTotalsAndDescription) {
  QPointer<AnalysisDataDialog> sheet = Open({QStringLiteral("Path 1"), {"7", "70"}});
  sheet->WriteDescription(QStringLiteral("The short way"));
  const SheetWidget& cells = *sheet->GetSheet();
  EXPECT_EQ(sheet->windowTitle(), "Path Description");
  EXPECT_EQ(cells.GetCellText(1, 4), "Cost");
  EXPECT_EQ(cells.GetCellText(3, 3), "Stay.");
  EXPECT_TRUE(cells.IsColumnHidden(5)) << "the hidden field";
  EXPECT_FALSE(cells.IsColumnHidden(4));
  // Totals two rows below the last step, the description two below that.
  EXPECT_EQ(cells.GetCellText(5, 3), "Totals");
  // The totals go under the field columns in order: 7 under Cost in column 4, 70 under the hidden
  // Time in column 5.
  EXPECT_EQ(cells.GetCellText(5, 4), "7");
  EXPECT_EQ(cells.GetCellText(5, 5), "70");
  EXPECT_EQ(cells.GetCellText(7, 2), "The short way");
  EXPECT_EQ(cells.columnSpan(7, 2), 4) << "across the used columns";
  EXPECT_TRUE(cells.GetSheetName().startsWith("Analysis Data for Plan : Path 1 "));
  delete sheet;
}

TEST_F(AnalysisDataDialogTest, AGroupHasNoTotalsRow) {
  QPointer<AnalysisDataDialog> sheet = Open({});
  EXPECT_EQ(sheet->windowTitle(), "Group Description");
  // One title row and two steps make 3; an empty TotalsRow adds nothing below them.
  EXPECT_EQ(sheet->GetSheet()->GetLastRow(), 3);
  EXPECT_TRUE(sheet->GetSheet()->GetSheetName().startsWith("Analysis Data for Plan "));
  EXPECT_FALSE(sheet->GetSheet()->GetSheetName().contains(" : "));
  delete sheet;
}

TEST_F(AnalysisDataDialogTest, PrintingLeavesOutHiddenFieldsAndHeadsThePage) {
  QPointer<AnalysisDataDialog> sheet = Open({QStringLiteral("Path 1"), {"7", "70"}});
  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
  ASSERT_EQ(sheet->GetSheet()->PrintTo(printer), 1);
  const QString text = test::ReadPdfPageText(printer.outputFileName(), 1);
  for (const char* shown : {"Analysis Data for Plan", "Page 1 of 1", "Stay.", "Totals"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
  EXPECT_FALSE(text.contains(QStringLiteral("Time"))) << text.toStdString();
  delete sheet;
}

TEST_F(AnalysisDataDialogTest, ExportWritesTheCellsAndACancelWritesNothing) {
  QTemporaryDir folder;
  QPointer<AnalysisDataDialog> sheet = Open({QStringLiteral("Path 1"), {"7", "70"}});
  sheet->show();
  // An empty name stands for a cancelled question.
  SheetWidget::SetSaveNameAsker([](const QString&) { return QString(); });
  sheet->OnExport();
  EXPECT_TRUE(sheet->isVisible()) << "cancelled: the sheet stays";
  EXPECT_TRUE(QDir(folder.path()).isEmpty());

  const QString path = folder.filePath(QStringLiteral("analysis.xlsx"));
  QString asked;
  SheetWidget::SetSaveNameAsker([&](const QString& title) {
    asked = title;
    return path;
  });
  sheet->OnExport();
  EXPECT_EQ(asked, "Export Analysis Data to Excel");
  EXPECT_FALSE(sheet->isVisible());
  Sheet written;
  // The file is read back with the same row and column numbers as in the dialog, so the second
  // step is again in row 3 and the totals in row 5.
  ASSERT_TRUE(written.ReadFile(path));
  EXPECT_EQ(written.GetCellText(3, 3), "Stay.");
  EXPECT_EQ(written.GetCellText(5, 3), "Totals");
  EXPECT_EQ(written.GetCellText(1, 5), "Time") << "hidden columns keep their cells";
  EXPECT_TRUE(notice.messages.isEmpty());
  delete sheet;
}

}  // namespace
}  // namespace vorrel
