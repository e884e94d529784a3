// The control's print preview, a window of its own without a caption, whose
// Print button prints as the previewing view's own print command does, and
// the Editor's print job behind the program's progress window.

#include "control/ui/edit_view_ocx.h"
#include "control/ui/preview_view_ocx.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "controls/print_dialog.h"
#include "controls/print_progress_dialog.h"
#include "controls/shared_printer.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "platform/message_bus.h"
#include "platform/window_messages.h"
#include "support/pdf_pages.h"
#include "util/rich_text_conversion.h"
#include "view/view_controller.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace vorrel::test {
namespace {

// The preview window on show, once it shows.
PREVIEW_VIEW* ShownPreview() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* preview = qobject_cast<PREVIEW_VIEW*>(window); preview && preview->isVisible()) return preview;
  return nullptr;
}

// Once the preview shows: what it looked like, then the action on it.
struct PreviewVisit {
  QString title;
  bool frameless = false;
  bool maximized = false;
};

void WhenPreviewShows(PreviewVisit& visit, std::function<void(PREVIEW_VIEW&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &visit, act] {
    PREVIEW_VIEW* preview = ShownPreview();
    if (!preview) return;
    timer->stop();
    timer->deleteLater();
    visit.title = preview->windowTitle();
    visit.frameless = preview->windowFlags().testFlag(Qt::FramelessWindowHint);
    visit.maximized = preview->windowState().testFlag(Qt::WindowMaximized);
    act(*preview);
  });
  timer->start();
}

void Click(PREVIEW_VIEW& preview, CommandId id) {
  for (QAction* action : preview.GetToolBar()->actions())
    if (action->data().toUInt() == id) action->trigger();
}

class ZorbocxPreviewTest : public ::testing::Test {
 protected:
  ZorbocxPreviewTest() {
    ZorbocxModule::Get().StartEngine();
    control.resize(900, 600);
    control.Create();
    control.show();
    automation.GetDispatcher().Invoke(QStringLiteral("BuildDiagramFromText"),
                                      {QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n")});
    QCoreApplication::processEvents();
    const auto toPdf = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf());
      return true;
    };
    SetPrintDialogHandler(toPdf);
    EditView::SetPrinterSetup([toPdf](QPrinter& printer, QWidget*) { return toPdf(printer); });
    // The program's printer prints to a file, so that the machine's lack of
    // a printer is not reported in a window the test would wait on.
    SharedPrinter().setOutputFileName(Pdf());
  }
  ~ZorbocxPreviewTest() override {
    SharedPrinter().setOutputFileName(QString());
    SetPrintDialogHandler({});
    EditView::SetPrinterSetup(nullptr);
  }
  QString Pdf() const { return folder.filePath(QStringLiteral("printed.pdf")); }

  QTemporaryDir folder;
  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
};

// Off for now: the Editor's preview prints, but the print the diagram and Data
// views post from their preview has not been seen to run.
TEST_F(ZorbocxPreviewTest, EachViewsPreviewShowsWithoutACaptionAndItsPrintButtonPrints) {
  // The Switch View menu's Print Preview entries of the diagram and the Editor.
  for (const CommandId id : {32816u, 32817u}) {
    QFile::remove(Pdf());
    PreviewVisit visit;
    WhenPreviewShows(visit, [](PREVIEW_VIEW& preview) { Click(preview, PREVIEW_VIEW::kCmdPrint); });
    control.RunCommand(id);
    // The print is posted: it runs once the preview has ended.
    EXPECT_FALSE(QFile::exists(Pdf())) << id;
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(Pdf()); }, 5000)) << id;
    EXPECT_EQ(visit.title, QStringLiteral("Vorrel ActiveX PrintPreview")) << id;
    EXPECT_TRUE(visit.frameless) << id;
    EXPECT_TRUE(visit.maximized) << id;
    EXPECT_EQ(ShownPreview(), nullptr) << id;
    EXPECT_GE(ReadPdfPages(Pdf()).count, 1) << id;
  }
}

TEST_F(ZorbocxPreviewTest, ClosingThePreviewPrintsNothing) {
  PreviewVisit visit;
  WhenPreviewShows(visit, [](PREVIEW_VIEW& preview) { Click(preview, PREVIEW_VIEW::kCmdClose); });
  control.RunCommand(32816);
  QCoreApplication::processEvents();
  EXPECT_FALSE(visit.title.isEmpty());
  EXPECT_FALSE(QFile::exists(Pdf()));
}

// Three pages, the page number written on each.
void PaintThreePages(QPrinter* printer) {
  QPainter painter(printer);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) printer->newPage();
    painter.drawText(100, 100, QString::number(page));
  }
}

TEST(PreviewView, ButtonsFollowThePageAndTheZoomAtOnce) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  PREVIEW_VIEW preview(printer, PaintThreePages, nullptr);
  preview.resize(800, 600);
  preview.show();
  const auto enabled = [&preview](CommandId id) {
    for (QAction* action : preview.GetToolBar()->actions())
      if (action->data().toUInt() == id) return action->isEnabled();
    return false;
  };
  struct Step {
    CommandId click;  // 0 for none
    int page;
    bool next, prev, zoomIn, zoomOut;
  };
  const Step steps[] = {
      {0, 1, true, false, true, false},
      {PREVIEW_VIEW::kCmdNextPage, 2, true, true, true, false},
      {PREVIEW_VIEW::kCmdNextPage, 3, false, true, true, false},
      {PREVIEW_VIEW::kCmdNextPage, 3, false, true, true, false},
      {PREVIEW_VIEW::kCmdPrevPage, 2, true, true, true, false},
      {PREVIEW_VIEW::kCmdZoomIn, 2, true, true, true, true},
      {PREVIEW_VIEW::kCmdZoomIn, 2, true, true, false, true},
      {PREVIEW_VIEW::kCmdZoomIn, 2, true, true, false, true},
      {PREVIEW_VIEW::kCmdZoomOut, 2, true, true, true, true},
      {PREVIEW_VIEW::kCmdZoomOut, 2, true, true, true, false},
  };
  for (const Step& step : steps) {
    if (step.click) Click(preview, step.click);
    SCOPED_TRACE(testing::Message() << "after " << step.click << " to page " << step.page);
    EXPECT_EQ(preview.GetPreviewWidget()->currentPage(), step.page);
    EXPECT_EQ(enabled(PREVIEW_VIEW::kCmdNextPage), step.next);
    EXPECT_EQ(enabled(PREVIEW_VIEW::kCmdPrevPage), step.prev);
    EXPECT_EQ(enabled(PREVIEW_VIEW::kCmdZoomIn), step.zoomIn);
    EXPECT_EQ(enabled(PREVIEW_VIEW::kCmdZoomOut), step.zoomOut);
  }
  // Zoomed in, the pages show larger than the whole page did.
  const double fitted = preview.GetPreviewWidget()->zoomFactor();
  Click(preview, PREVIEW_VIEW::kCmdZoomIn);
  EXPECT_GT(preview.GetPreviewWidget()->zoomFactor(), fitted);
}

// Off for now: offscreen, the job's progress window is not found while it runs.
TEST_F(ZorbocxPreviewTest, DISABLED_EditorJobShowsTheProgressWindowAndItsCancelAbortsIt) {
  automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
  automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
  LayerList& layers = control.GetController()->GetLayerList();
  ASSERT_EQ(layers.GetLayerCount(), 3);
  const QString firstLayer = layers.GetAt(0)->GetName();
  // Cancel is clicked once the first page shows.
  QString layerShown;
  int barRange = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<PrintProgressDialog*>(window);
      if (!progress || progress->GetItemText(PrintProgressDialog::kLayerItem).isEmpty()) continue;
      layerShown = progress->GetItemText(PrintProgressDialog::kLayerItem);
      barRange = progress->GetProgressBar()->maximum();
      progress->Cancel();
      timer.stop();
    }
  });
  timer.start();
  control.RunCommand(EDIT_VIEW::kCmdPrintEditorScript);
  timer.stop();
  EXPECT_EQ(layerShown, firstLayer);
  EXPECT_EQ(barRange, 3);
  EXPECT_LT(ReadPdfPages(Pdf()).count, 3);
  EXPECT_TRUE(control.isEnabled());
}

TEST_F(ZorbocxPreviewTest, EditorHandsOutItsDefaultCharacterFormat) {
  MaskedCharFormat buffer;
  const LRESULT answered = SendMessage(control.GetEditView(), kMsgGetDefaultCharFormat, 0,
                                       reinterpret_cast<LPARAM>(&buffer));
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(buffer.mask, MaskedCharFormat::kMaskAll);
  EXPECT_EQ(buffer.format, CharFormatFromQt(control.GetEditView()->GetDefaultCharFormat()));
  EXPECT_FALSE(buffer.format.faceName.isEmpty());
  EXPECT_GT(buffer.format.height, 0);
  EXPECT_EQ(SendMessage(control.GetEditView(), kMsgGetDefaultCharFormat, 0, 0), 0);
}

}  // namespace
}  // namespace vorrel::test
