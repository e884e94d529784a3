// Preview Box Information on its spreadsheet: the fill from the box
// information file, Print and Export.

#include "engine/data/recording_notice.h"
#include "engine/data/sheet.h"
#include "support/pdf_pages.h"
#include "windows/document/preview_box_info_dialog.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/sheet_widget.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Gives each test a temporary folder and a writer for box information files. Tests replace the
// print and save dialogs with handlers, so no real dialog waits for a user.
class PreviewBoxInfoTest : public ::testing::Test {
 protected:
  // Both handlers are global and may capture a test's locals by reference, so they are cleared
  // before the next test.
  void TearDown() override {
    SetPrintDialogHandler({});
    SheetWidget::SetSaveNameAsker({});
  }
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // The box information file: UTF-16 little-endian, lines ending in CR LF.
  QString WriteDataFile(const QString& text) {
    const QString path = Path("TEMP_PRINT_BOX_INFO.TXT");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The QFile is destroyed on return, which flushes and closes it before a dialog reads the
    // path.
    return path;
  }

  QTemporaryDir m_dir;
};

// The first line names the sheet and the window, and the records follow from row 2, so record 2
// lands in row 3.
TEST_F(PreviewBoxInfoTest, TheFileFillsTheSheetFromItsSecondRow) {
  PreviewBoxInfoDialog dialog(7);
  dialog.SetDataFile(WriteDataFile(QStringLiteral(
      "Box Information for plan\r\n1,\"Start\",\"call `Ann`\",\"\",\"Cost : 5\"\r\n2,\"End\"\r\n")));
  dialog.Fill();
  const SheetWidget& sheet = *dialog.GetSheet();
  EXPECT_EQ(sheet.GetSheetName(), "Box Information for plan");
  EXPECT_EQ(dialog.windowTitle(), "Box Information for plan");
  EXPECT_EQ(sheet.GetCellText(1, 1), QString()) << "the first row stays the template's";
  EXPECT_EQ(sheet.GetCellText(2, 1), "1");
  // Backquotes in the file come out as commas in the cell, while the real commas separate the
  // fields.
  EXPECT_EQ(sheet.GetCellText(2, 3), "call ,Ann,");
  EXPECT_EQ(sheet.GetCellText(2, 4), QString());
  EXPECT_EQ(sheet.GetCellText(2, 5), "Cost : 5") << "the empty cell still took its column";
  EXPECT_EQ(sheet.GetCellText(3, 2), "End");
  // GetCellText and GetItemText are checked apart because a filled cell must also reach the
  // visible grid.
  EXPECT_EQ(sheet.GetItemText(3, 2), "End") << "the grid shows the cells";
  EXPECT_TRUE(dialog.GetTemplatePath().endsWith("vrl6_NDA.xls"));
}

TEST_F(PreviewBoxInfoTest, ExportWritesTheCellsAsAWorkbookAndCancelWritesNothing) {
  PreviewBoxInfoDialog dialog(1);
  dialog.SetDataFile(WriteDataFile(QStringLiteral("Notes\r\n1,\"A\",\"first note\"\r\n2,\"B\",\"\"\r\n")));
  dialog.Fill();

  // An empty file name stands for a cancelled save dialog.
  SheetWidget::SetSaveNameAsker([](const QString&) { return QString(); });
  dialog.OnExport();
  // 0 is the result a QDialog starts with, so this shows that OnExport has not accepted the
  // dialog.
  EXPECT_EQ(dialog.result(), 0) << "a cancelled save dialog keeps the window";

  const QString target = Path("info.xlsx");
  QString askedTitle;
  SheetWidget::SetSaveNameAsker([&](const QString& title) {
    askedTitle = title;
    return target;
  });
  dialog.OnExport();
  EXPECT_EQ(askedTitle, "Export Box Information");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The workbook is read back through a separate Sheet, so the checks see what was written to disk
  // and not the dialog's own cells.
  Sheet read;
  ASSERT_TRUE(read.ReadFile(target));
  // Sheets count from 1 here, as rows and columns do.
  EXPECT_EQ(read.GetSheetName(1), "Notes");
  EXPECT_EQ(read.GetCellText(2, 3), "first note");
  EXPECT_EQ(read.GetCellText(3, 2), "B");

  // A folder that does not exist: the reason is told and nothing written.
  RecordingNotice notice;
  SheetWidget::SetSaveNameAsker([&](const QString&) { return Path("no/such/info.xlsx"); });
  // Calling the sheet directly lets the test pass its own notice, which collects the message
  // instead of showing it.
  EXPECT_FALSE(dialog.GetSheet()->ExportWithDialog(QStringLiteral("Export"), notice));
  // Stops here if nothing was reported, since front() on an empty list is undefined.
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().contains("info.xlsx"));
}

TEST_F(PreviewBoxInfoTest, PrintedPagesCarryTheSheetNameAndTheirNumbers) {
  QString text = QStringLiteral("Steps of plan\r\n");
  // 150 records are enough to run past one page; arg() replaces both %1 marks, giving lines such
  // as 7,"Step 7".
  for (int i = 1; i <= 150; ++i) text += QStringLiteral("%1,\"Step %1\"\r\n").arg(i);
  PreviewBoxInfoDialog dialog(4);
  dialog.SetDataFile(WriteDataFile(text));
  dialog.Fill();
  const QString pdf = Path("sheet.pdf");
  // Sends the output to a PDF file, and returning true confirms the print dialog.
  SetPrintDialogHandler([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  dialog.OnPrint();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const int pages = ReadPdfPages(pdf).count;
  // Rows per page depend on fonts and page size, so only a second page is required, not an exact
  // count.
  ASSERT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) {
    const QString pageText = ReadPdfPageText(pdf, page);
    EXPECT_TRUE(pageText.contains("Steps of plan")) << page;
    // The total is taken from the finished PDF, so each footer must agree with the number of pages
    // really printed.
    EXPECT_TRUE(pageText.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << pageText.toStdString();
  }
  // The last record must stand on the last page, which shows that the end of the sheet was not cut
  // off.
  EXPECT_TRUE(ReadPdfPageText(pdf, pages).contains("Step 150")) << ReadPdfPageText(pdf, pages).toStdString();
}

TEST_F(PreviewBoxInfoTest, DamagedFilesFillWhatTheyCan) {
  // A byte-order mark, an unpaired surrogate, a line of bare quotes and an
  // odd last byte.
  static const char kJunk[] = "\xFF\xFE\x00\xD8\"\0,\0\"\0x\0\n\0\n\0,\0\"\0\"\0\"\0\x01";
  // The length is given because the bytes contain zeros, at which a plain C string would end; the
  // 1 taken off is the literal's own terminator.
  const QByteArray junk(kJunk, sizeof kJunk - 1);
  const QString path = Path("junk.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(junk);
  file.close();
  PreviewBoxInfoDialog dialog(2);
  dialog.SetDataFile(path);
  dialog.Fill();
  // Last row 0 means that no cell was filled.
  EXPECT_EQ(dialog.GetSheet()->GetLastRow(), 0);
  // The first line becomes the sheet name as it stands, without being split at quotes and commas.
  // Only its end is compared, because the damaged characters are at its start.
  EXPECT_TRUE(dialog.GetSheet()->GetSheetName().endsWith("\",\"x"));
  PreviewBoxInfoDialog missing(2);
  missing.SetDataFile(Path("missing.txt"));
  // A file that cannot be opened leaves an empty sheet.
  missing.Fill();
  EXPECT_EQ(missing.GetSheet()->GetLastRow(), 0);
}

}  // namespace
}  // namespace vorrel::test
