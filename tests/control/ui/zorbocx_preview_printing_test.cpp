// The control's print preview, a window of its own without a caption, whose
// Print button prints as the previewing view's own print command does once
// the preview has ended, the Editor's and the diagram's print jobs behind
// the program's progress window, and the Editor's caret telling the control.

#include "control/ui/data_view_ocx.h"
#include "control/ui/diagram_view_ocx.h"
#include "control/ui/edit_view_ocx.h"
#include "control/ui/preview_view_ocx.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/tool_window.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "support/pdf_pages.h"
#include "support/selection_broadcast_counter.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/print_progress_dialog.h"
#include "windows/widgets/shared_printer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
  // Qt also lists hidden windows, so visibility is asked too; a preview that has ended but is not
  // yet deleted does not count.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* preview = qobject_cast<PREVIEW_VIEW*>(window); preview && preview->isVisible()) return preview;
  return nullptr;
}

// Once the preview shows: what it looked like, then the action on it.
struct PreviewVisit {
  // Stays empty if no preview ever showed, which lets a test tell that the action really ran.
  QString title;
  bool frameless = false;
  bool maximized = false;
};

// Has to be called before the command that opens the preview, because that command returns only
// when the preview has ended and the timer fires while it is open. The visit is held by reference
// and must outlive the command. Without a preview the timer goes on polling.
void WhenPreviewShows(PreviewVisit& visit, std::function<void(PREVIEW_VIEW&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &visit, act] {
    PREVIEW_VIEW* preview = ShownPreview();
    if (!preview) return;
    // Stopped first, so that events processed during the action cannot start it a second time. The
    // timer is deleted later because this code runs inside its own signal.
    timer->stop();
    timer->deleteLater();
    // The window's state is copied before the action, which may close the window.
    visit.title = preview->windowTitle();
    visit.frameless = preview->windowFlags().testFlag(Qt::FramelessWindowHint);
    visit.maximized = preview->windowState().testFlag(Qt::WindowMaximized);
    act(*preview);
  });
  timer->start();
}

// Finds the button by the command id in its action's data. Qt ignores a trigger on a disabled
// action, so clicking Next on the last page changes nothing, and an id without a button does
// nothing either.
void Click(PREVIEW_VIEW& preview, CommandId id) {
  for (QAction* action : preview.GetToolBar()->actions())
    if (action->data().toUInt() == id) action->trigger();
}

// Keeps messages in a list instead of opening a window the test would wait on, and answers each
// question with no.
class RecordingNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  bool AskYesNo(const QString&) override { return false; }
  QStringList messages;
};

// Builds a shown control over a small diagram and turns both print setups, the shared dialog's and
// the Editor's, to a PDF file in a temporary folder. Whether anything was printed can then be read
// from that file.
class ZorbocxPreviewTest : public ::testing::Test {
 protected:
  ZorbocxPreviewTest() {
    // The control object already exists here as a member, but its window does not; the engine has
    // to run before Create makes it.
    ZorbocxModule::Get().StartEngine();
    control.SetUserNotice(&notice);
    // New layers come without the Layer Properties dialog.
    CZorbocxCtrl::SetLayerPropertiesRunner([](std::vector<LayerInfo>&, bool&) { return false; });
    control.resize(900, 600);
    control.Create();
    control.show();
    automation.GetDispatcher().Invoke(QStringLiteral("BuildDiagramFromText"),
                                      {QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n")});
    QCoreApplication::processEvents();
    // Besides choosing the file, this notes whether a preview is still on show at the moment a
    // print asks for its printer. Returning true lets the print go on as if the dialog had been
    // accepted.
    const auto toPdf = [this](QPrinter& printer) {
      previewShownAtPrint = ShownPreview() != nullptr;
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
  // The runner, the two print hooks and the shared printer belong to the process and not to this
  // fixture. Left in place, the hooks would call back into a destroyed fixture when a later test
  // prints.
  ~ZorbocxPreviewTest() override {
    control.SetUserNotice(nullptr);
    CZorbocxCtrl::SetLayerPropertiesRunner(nullptr);
    SharedPrinter().setOutputFileName(QString());
    SetPrintDialogHandler({});
    EditView::SetPrinterSetup(nullptr);
  }
  QString Pdf() const { return folder.filePath(QStringLiteral("printed.pdf")); }
  // Two more layers after the first, three in all.
  void AddTwoLayers() {
    automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
    automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
    // A failed assertion here returns only from this helper; the calling test runs on with the
    // wrong number of layers.
    ASSERT_EQ(control.GetController()->GetLayerList().GetLayerCount(), 3);
  }

  QTemporaryDir folder;
  // Declared before the control, so it is destroyed after the control that holds its address.
  RecordingNotice notice;
  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
  bool previewShownAtPrint = false;
};

// The Switch View menu's Print Preview entries of the diagram, the Editor
// and the Data view.
constexpr CommandId kPreviewCommands[] = {DIAGRAM_VIEW::kCmdPreviewDiagram, EDIT_VIEW::kCmdPreviewEditorScript,
                                          DATA_VIEW::kCmdPreviewData};

TEST_F(ZorbocxPreviewTest, EachViewsPreviewShowsWithoutACaptionAndItsPrintButtonPrints) {
  for (const CommandId id : kPreviewCommands) {
    // Each view prints to the same file, so the earlier one is removed or it would satisfy the
    // page count of the next round.
    QFile::remove(Pdf());
    // Set to the wrong answer beforehand, so that only a print that really ran can turn it to
    // false.
    previewShownAtPrint = true;
    PreviewVisit visit;
    WhenPreviewShows(visit, [](PREVIEW_VIEW& preview) { Click(preview, PREVIEW_VIEW::kCmdPrint); });
    control.RunCommand(id);
    EXPECT_EQ(visit.title, QStringLiteral("Vorrel ActiveX PrintPreview")) << id;
    EXPECT_TRUE(visit.frameless) << id;
    EXPECT_TRUE(visit.maximized) << id;
    // The print ran once the preview had ended.
    EXPECT_FALSE(previewShownAtPrint) << id;
    EXPECT_EQ(ShownPreview(), nullptr) << id;
    EXPECT_GE(ReadPdfPages(Pdf()).count, 1) << id;
  }
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(ZorbocxPreviewTest, ClosingThePreviewPrintsNothing) {
  for (const CommandId id : kPreviewCommands) {
    PreviewVisit visit;
    WhenPreviewShows(visit, [](PREVIEW_VIEW& preview) { Click(preview, PREVIEW_VIEW::kCmdClose); });
    control.RunCommand(id);
    // Gives a print put off until after the preview the chance to run, so that the missing file
    // proves something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(visit.title.isEmpty()) << id;
    EXPECT_FALSE(QFile::exists(Pdf())) << id;
  }
}

TEST(PreviewView, PagesThatCannotBePaintedTellTheCommandFailedAndShowNoWindow) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  RecordingNotice notice;
  // Should a window show after all, it is closed so that the test ends.
  bool shown = false;
  // As the context of the timer, this object cancels the callback when the test ends sooner than
  // two seconds; the callback would otherwise write to a local that is gone.
  QObject guard;
  QTimer::singleShot(2000, &guard, [&shown] {
    if (PREVIEW_VIEW* preview = ShownPreview()) {
      shown = true;
      Click(*preview, PREVIEW_VIEW::kCmdClose);
    }
  });
  // The paint function draws nothing, which must be noticed before a window opens.
  EXPECT_FALSE(PREVIEW_VIEW::Run(printer, [](QPrinter*) {}, nullptr, notice));
  EXPECT_FALSE(shown);
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Command failed.")});
}

// Three pages, the page number written on each.
void PaintThreePages(QPrinter* printer) {
  QPainter painter(printer);
  for (int page = 1; page <= 3; ++page) {
    // The painter starts on the first page, so a new one is begun only before pages 2 and 3.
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
  // Each row builds on the one before. Next stops at page 3 and its repeat changes nothing; two
  // steps of zoom reach the upper limit, the third is ignored, and two steps back lead to the
  // whole page again.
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

// The command runs the whole job before it returns, so the timer with interval 0 gets its turn
// whenever the job processes events. It waits for the layer's name to appear and then cancels,
// reading the dialog before that.
TEST_F(ZorbocxPreviewTest, EditorJobShowsTheProgressWindowAndItsCancelAbortsIt) {
  AddTwoLayers();
  LayerList& layers = control.GetController()->GetLayerList();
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
  // Three layers would give at least three pages, so fewer show that the job stopped early. The
  // control must also be usable again afterwards.
  EXPECT_LT(ReadPdfPages(Pdf()).count, 3);
  EXPECT_TRUE(control.isEnabled());
}

TEST_F(ZorbocxPreviewTest, EachPrintedLayerWaitsOnceCurrentBeforeItsPages) {
  AddTwoLayers();
  // All layers of the diagram, and of the Editor's script.
  for (const CommandId id : {CommandId{kCmdPrintAllLayers}, CommandId{EDIT_VIEW::kCmdPrintEditorScript}}) {
    QFile::remove(Pdf());
    QElapsedTimer clock;
    clock.start();
    control.RunCommand(id);
    // Only the lower bound is checked: three layers with one pause each take at least three
    // pauses, and a slow machine may take longer.
    EXPECT_GE(clock.elapsed(), 3 * CZorbocxCtrl::kPrintLayerPause) << id;
    EXPECT_GE(ReadPdfPages(Pdf()).count, 3) << id;
  }
}

TEST_F(ZorbocxPreviewTest, EditorCaretReachingAnotherLineTellsTheControl) {
  EDIT_VIEW& editor = *static_cast<EDIT_VIEW*>(control.GetEditView());
  QTextCursor start = editor.textCursor();
  start.movePosition(QTextCursor::Start);
  editor.setTextCursor(start);
  SelectionBroadcastCounter counter;
  // Registered under the id of a window that hears selection changes, so the broadcasts reach the
  // counter. It lives on the stack and has to be removed before the test ends.
  WindowList::Global().Add(&counter, kBoxInformationWindow);
  QCoreApplication::processEvents();
  struct Step {
    Qt::Key key;
    bool told;
  };
  // From the start of the first line ("Title"), over the empty second one.
  const Step steps[] = {{Qt::Key_Right, false}, {Qt::Key_End, false}, {Qt::Key_Down, true},
                        {Qt::Key_Home, false},  {Qt::Key_Left, true}, {Qt::Key_Up, false},
                        {Qt::Key_Down, true},   {Qt::Key_Right, true}};
  for (const Step& step : steps) {
    counter.heard = 0;
    const int lineBefore = editor.textCursor().blockNumber();
    QTest::keyClick(&editor, step.key);
    QCoreApplication::processEvents();
    SCOPED_TRACE(testing::Message() << "key " << step.key << " from line " << lineBefore);
    EXPECT_EQ(counter.heard > 0, step.told);
  }
  WindowList::Global().Remove(&counter);
}

TEST_F(ZorbocxPreviewTest, EditorHandsOutItsDefaultCharacterFormat) {
  MaskedCharFormat buffer;
  // The caller owns the buffer and passes its address in the last parameter; with 0 there, the
  // message answers 0 instead of 1.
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
