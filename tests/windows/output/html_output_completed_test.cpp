// The completion report of a publication: the log beside the pages, the
// preview page, and the read-only list that is printed and uploaded.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/view/controller_test_support.h"
#include "support/pdf_pages.h"
#include "windows/output/html_output_completed_dlg.h"
#include "windows/output/html_report_view.h"
#include "windows/widgets/print_dialog.h"

#include <QDesktopServices>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Records the pages the desktop was asked to open.
class PageOpener : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;
 public slots:
  // setUrlHandler finds this method by the name "Open", so it must stay a slot that takes one
  // QUrl.
  void Open(const QUrl& url) { opened.append(url); }
};

// Gives each test a document with two layers and an output folder of its own. The layout runner,
// the export options, the URL handler and the exporter's page list are shared by the process, so
// the destructor puts them back or empties them.
class HtmlOutputCompleted : public ControllerTest {
 protected:
  HtmlOutputCompleted() {
    // The empty runner replaces the layout step, so applying a script does not arrange the boxes.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n"));
    controller.GetModel()->GetBoxList()->GetBoxes()[1]->SetNotes(QStringLiteral("a note"));
    controller.GetLayerList().AddLayer();
    // The new layer must be current before the second script is applied, or that script would
    // replace the first layer's boxes.
    controller.SwitchToLayer(1);
    controller.SetScriptAndApply(QStringLiteral("Second\r\n\r\n[TREE]\r\nOnly.\r\n"));
    controller.SwitchToLayer(0);
    m_saved = GetHtmlExportOptions();
    GetHtmlExportOptions().outputFolder = m_out.path();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "Open");
  }
  ~HtmlOutputCompleted() override {
    // The handler points at m_opener. This body runs before the members are destroyed, so the
    // desktop service is never left with a dangling pointer.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    GetHtmlExportOptions() = m_saved;
    GetHtmlExporter().ClearPages();
    ViewController::SetLayoutRunner(nullptr);
  }

  // A run over both layers, as the document's export makes it.
  void Publish(const QString& document) {
    HtmlExporter& exporter = GetHtmlExporter();
    exporter.StartRun(document);
    // The order matters: the run is started and begun, the image names are cleared and the layer
    // total is set before the first layer is written, and End closes the run.
    ASSERT_TRUE(exporter.Begin(&controller));
    exporter.ClearPageImageNames();
    exporter.SetLayerTotal(2);
    for (int layer = 0; layer < 2; ++layer) {
      controller.SwitchToLayer(layer);
      // SwitchToLayer counts from 0 and WritePageImages from 1, so the second layer is written as
      // number 2. A result of 0 means success.
      ASSERT_EQ(exporter.WritePageImages(document, layer + 1), 0);
    }
    controller.SwitchToLayer(0);
    exporter.End();
  }
  static QStringList ReadLines(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, which then fails the comparison with the expected
    // lines.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  QString Out(const QString& name) const { return m_out.filePath(name); }

  QTemporaryDir m_out;
  HtmlExportOptions m_saved;
  PageOpener m_opener;
};

TEST_F(HtmlOutputCompleted, TheLogListsTheRunThenTheArrowsAndPreviewOpensAWrittenPage) {
  const QStringList arrows = {"upleft.gif", "up.gif",   "upright.gif", "left.gif",
                              "right.gif",  "downleft.gif", "down.gif", "downright.gif"};
  // Two file modes times four templates make eight runs, all into the same folder, so each log
  // must list its own run and nothing left over from earlier ones.
  for (const int perPage : {0, 1}) {
    for (int pageTemplate = 0; pageTemplate < 4; ++pageTemplate) {
      GetHtmlExportOptions().filePerPage = perPage;
      GetHtmlExportOptions().pageTemplate = pageTemplate;
      Publish(QStringLiteral("/docs/MyDoc.vrd"));
      const QStringList written = GetHtmlExporter().GetPages();
      HTML_OUTPUT_COMPLETED_DLG dialog;
      // The log takes the document's base name in upper case and goes into the output folder:
      // "/docs/MyDoc.vrd" gives "MYDOC.LOG".
      EXPECT_EQ(dialog.GetLogPath(), Out("MYDOC.LOG"));
      const QStringList log = ReadLines(Out("MYDOC.LOG"));
      // Every file once, in the order written, the arrows last.
      QStringList expected;
      for (const QString& path : written)
        if (!arrows.contains(QFileInfo(path).fileName())) expected.append(path);
      EXPECT_TRUE(expected.contains(Out("MYDOC_LAYER02_BOXINFO.HTML")) || expected.contains(Out("MYDOC_LAYER01_BOXINFO.HTML")));
      // Arrows the run wrote were left out above and all eight are added here in fixed order, so
      // each is expected once, at the end.
      for (const QString& name : arrows) expected.append(Out(name));
      EXPECT_EQ(log, expected) << perPage << pageTemplate;
      // The preview is a page of this run, on disk.
      EXPECT_TRUE(written.contains(dialog.GetPreviewPage())) << dialog.GetPreviewPage().toStdString();
      EXPECT_TRUE(QFileInfo::exists(dialog.GetPreviewPage()));
      // The opener lives for the whole test, so pages from earlier rounds have to be dropped
      // first.
      m_opener.opened.clear();
      dialog.findChild<QPushButton*>("2197")->click();
      EXPECT_EQ(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(dialog.GetPreviewPage())});
      EXPECT_TRUE(dialog.GetReportView()->toPlainText().startsWith(expected.front()));
    }
  }
  GetHtmlExportOptions().filePerPage = 1;
  GetHtmlExportOptions().pageTemplate = 0;
  Publish(QStringLiteral("/docs/MyDoc.vrd"));
  EXPECT_EQ(HTML_OUTPUT_COMPLETED_DLG().GetPreviewPage(), Out("MYDOC_LAYER01_PAGE1.HTML"));
}

TEST_F(HtmlOutputCompleted, TheReportEditsNothingPrintsItsLinesAndUploadsThemTrimmed) {
  // A log edited by hand: blanks around lines, empty lines, a long line and
  // a name beyond Latin-1.
  const QString longLine = Out(QString(1500, u'x'));
  QFile log(Out("HAND.LOG"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  // Five lines go in: a padded name, an empty line, a line of blanks, the long name and the
  // non-Latin name. Three remain after trimming.
  log.write(("  " + Out("a b.html") + "  \r\n\r\n   \r\n" + longLine + "\r\n" + Out("Ünïcode.jpg") + "\r\n").toUtf8());
  log.close();
  HTML_REPORT_VIEW view(Out("HAND.LOG"));
  view.CreateInDialog(nullptr, QRect(0, 0, 400, 200));
  view.show();
  // The text before any key is the reference; typing, deleting, pasting and cutting must all leave
  // it as it is.
  const QString before = view.toPlainText();
  view.setFocus();
  QTest::keyClicks(&view, "typed");
  for (const auto key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
    QTest::keyClick(&view, key);
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(view.toPlainText(), before);

  const QStringList trimmed = {Out("a b.html"), longLine, Out("Ünïcode.jpg")};
  QStringList uploaded;
  int uploads = 0;
  // Replaces the real upload, so the test sees just the list of files handed over and how often
  // that happens.
  view.SetUploader([&](const QStringList& files, QWidget*, UserNotice*) {
    uploaded = files;
    ++uploads;
  });
  view.UploadFiles();
  EXPECT_EQ(uploaded, trimmed);

  // Printed twice: the same lines each time, not a doubled list.
  const QString pdf = Out("report.pdf");
  // Takes the place of the print dialog: it sends the output to a PDF file, and returning true
  // lets the printing go on.
  SetPrintDialogHandler([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QStringList printed;
  for (int round = 0; round < 2; ++round) {
    // Without the removal, a second print that wrote nothing would be hidden by the first round's
    // file.
    QFile::remove(pdf);
    view.PrintReport();
    // White space is folded, so line breaks in the PDF text do not affect the comparison.
    printed.append(ReadPdfPageText(pdf, 1).simplified());
  }
  // The handler refers to local variables of this test and must not outlast them.
  SetPrintDialogHandler(nullptr);
  EXPECT_EQ(printed[0], printed[1]);
  EXPECT_TRUE(printed[0].startsWith(Out("a b.html"))) << printed[0].toStdString();
  EXPECT_EQ(printed[0].count(Out("a b.html")), 1);

  // A log that cannot be read leaves the view empty and uploads nothing.
  HTML_REPORT_VIEW missing(Out("NONE.LOG"));
  missing.CreateInDialog(nullptr, QRect(0, 0, 100, 100));
  missing.SetUploader([&](const QStringList&, QWidget*, UserNotice*) { ++uploads; });
  missing.UploadFiles();
  EXPECT_TRUE(missing.toPlainText().isEmpty());
  // Both views share the counter, so it still shows the single upload of the first view.
  EXPECT_EQ(uploads, 1);
}

}  // namespace
}  // namespace vorrel::test

#include "html_output_completed_test.moc"
