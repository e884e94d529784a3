/*
 * Prints plain text through two replaceable hooks and checks what comes out. With the dialog hook
 * the text runs through a QPrinter into a PDF whose pages are counted; with the device hook it
 * goes to a recording device that keeps its pages as strings. The hooks must be installed before
 * PrintPlainText.
 */
#include "windows/widgets/plain_text_printer.h"

#include "support/pdf_pages.h"
#include "support/recording_print_device.h"
#include "windows/widgets/print_dialog.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

using namespace vorrel;

namespace {

int CountPdfPages(const QString& path) { return test::ReadPdfPages(path).count; }

class PlainTextPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
  // The hooks outlive a test, and some of their lambdas hold references to its locals, so both are
  // cleared here.
  void TearDown() override {
    SetPrintDialogHandler({});
    SetPlainTextDeviceChooser({});
  }
  // The user chooses to print into a PDF file.
  QString PrintToPdf(const QString& text, const QString& name) {
    const QString path = m_folder.filePath(name);
    // Captures the path by value, because the handler stays installed after PrintToPdf has
    // returned.
    SetPrintDialogHandler([path](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
    PrintPlainText(text);
    return path;
  }

  QTemporaryDir m_folder;
};

}  // namespace

TEST_F(PlainTextPrinterTest, PrintsRealPagesThatPopplerCounts) {
  EXPECT_EQ(CountPdfPages(PrintToPdf(QStringLiteral("One short warning."), "one.pdf")), 1);
  QStringList lines;
  for (int i = 0; i < 400; ++i) lines.append(QStringLiteral("Warning %1: a line of the script").arg(i));
  EXPECT_GT(CountPdfPages(PrintToPdf(lines.join('\n'), "long.pdf")), 2);
}

TEST_F(PlainTextPrinterTest, ACancelledDialogPrintsNothing) {
  bool asked = false;
  SetPrintDialogHandler([&asked](QPrinter&) {
    asked = true;
    return false;
  });
  PrintPlainText(QStringLiteral("text"));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(PlainTextPrinterTest, TheChosenDeviceReceivesThePages) {
  // The device is the job's; it hands its pages out when the job ends.
  struct Keeping : test::RecordingPrintDevice {
    explicit Keeping(QStringList& out) : out(out) {}
    void EndDoc() override { out = pages; }
    QStringList& out;
  };
  QStringList pages;
  // The job gets a new device from this factory, and the device copies its pages into the test's
  // list in EndDoc.
  SetPlainTextDeviceChooser([&pages] { return std::make_unique<Keeping>(pages); });
  PrintPlainText(QStringLiteral("a\nb"));
  EXPECT_EQ(pages, QStringList{"a\nb"});
}
