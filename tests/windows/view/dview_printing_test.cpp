/*
 * Runs the diagram view's print commands, its preview and its choice of layers, and checks the
 * print progress dialog and the Page Layout tab by themselves. The fixture builds a three-layer
 * document and gives the view a recording notice and a logging frame, so the tests read back PDF
 * page counts, layer indexes, notice texts and frame messages. Handlers stand in for the print
 * dialog, the layer question and the preview window. They are set outside the view under test, so
 * each test installs what it needs before the command and TearDown takes them out again.
 */
#include "engine/data/recording_notice.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/message_target.h"
#include "engine/platform/window_messages.h"
#include "engine/view/controller_test_support.h"
#include "support/pdf_pages.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/print_progress_dialog.h"

#include <QDir>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace vorrel::test {
namespace {

// The five-box document with two more layers: "B" with nothing on it and
// "C" with landscape pages, two of them filled.
class DviewPrintingTest : public ViewFixture {
 protected:
  // The tests rely on page totals fixed here: one page for the boxes, none for B and two for C,
  // three in all.
  void SetUp() override {
    ViewFixture::SetUp();
    view.SetUserNotice(&notice);
    Controller().SetFrame(&frame);
    LayerList& layers = Controller().GetLayerList();
    Controller().CreateLayer();
    Controller().CreateLayer();
    DiagramModel* empty = layers.GetAt(1);
    empty->SetName(QStringLiteral("B"));
    DiagramModel* wide = layers.GetAt(2);
    wide->SetName(QStringLiteral("C"));
    // The shape runs from x 100 to 1900, across the break at 1000, so both tiles of the two-by-one
    // grid hold a part of it.
    wide->GetPageGrid().SetPageSize(1000, 600);
    wide->GetPageGrid().SetColumnsRows(2, 1);
    GetFreeShapes(wide)->AddShape(new FreeShape(Rect(100, 100, 1900, 300)));
    Controller().SwitchToLayer(0);
    // B has nothing on it and adds no page only while this flag is off.
    layers.GetPageLayout().options.flags &= ~PageOptions::kPrintEmptyPages;
    int columns = 0;
    int rows = 0;
    layers.GetAt(0)->GetPageGrid().GetColumnsRows(&columns, &rows);
    // A failed assertion in SetUp keeps the test body from running, so a first layer that has
    // grown past one tile shows up here and not as a wrong page count later.
    ASSERT_EQ(columns * rows, 1) << "the five boxes fit one page";
    ASSERT_TRUE(folder.isValid());
  }
  // The frame and the notice are members of this class and are destroyed before the base
  // fixture's, so the controller and the view have to let go of them first.
  void TearDown() override {
    SetPrintDialogHandler({});
    DviewBase::SetPrintLayersQuestion({});
    DviewBase::SetPreviewRunner({});
    Controller().SetFrame(nullptr);
    view.SetUserNotice(nullptr);
    ViewFixture::TearDown();
  }
  QString PdfPath(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  // The print dialog answered with a PDF file.
  void PrintDialogWritesTo(const QString& path) {
    // The path is captured by value because the handler runs later, from inside the print command.
    // Returning true answers the dialog with Print, false with Cancel.
    SetPrintDialogHandler([path](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
  }
  // Picks the messages of one id out of the log. The id is written in hex and followed by a blank,
  // so 85c does not match a longer id that starts with the same digits, and posted messages are
  // left out because the prefix says sent.
  std::vector<std::string> FrameMessages(MessageId id) {
    std::vector<std::string> found;
    const std::string prefix = "frame sent " + QString::number(id, 16).toStdString() + " ";
    for (const std::string& entry : log.Take())
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    return found;
  }

  RecordingNotice notice;
  MessageLog log;
  // The frame is built from the log, so the log has to be declared before it.
  LoggingTarget frame{log, "frame"};
  QTemporaryDir folder;
};

TEST_F(DviewPrintingTest, PrintToPdfWritesEveryLayerWithItsOwnOrientation) {
  const QString path = PdfPath("all.pdf");
  ASSERT_TRUE(view.PrintDirectToPath(path));
  // One page of boxes, none of the empty layer, two landscape pages.
  const PdfPages pages = ReadPdfPages(path);
  EXPECT_EQ(pages.count, 3);
  EXPECT_EQ(pages.landscape, 2);
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 0);
  // An empty path is answered with false.
  EXPECT_FALSE(view.PrintDirectToPath(QString()));
}

TEST_F(DviewPrintingTest, AllLayersGoThroughThePrintDialogAndBackToTheShownLayer) {
  // Starting on the middle layer tells a real return to the shown layer from a job that simply
  // ends on the first or the last one.
  Controller().SwitchToLayer(1);
  const QString path = PdfPath("dialog.pdf");
  PrintDialogWritesTo(path);
  view.RunPrintCommand(kCmdPrintAllLayers);
  // Layer indexes count from zero here.
  EXPECT_EQ(view.GetPrintLayers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ReadPdfPages(path).count, 3);
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 1);
  EXPECT_FALSE(view.IsPrintingOrPreviewing());
  EXPECT_TRUE(view.isEnabled());
}

TEST_F(DviewPrintingTest, ACancelledPrintDialogPrintsNothing) {
  SetPrintDialogHandler([](QPrinter&) { return false; });
  view.RunPrintCommand(kCmdPrintAllLayers);
  EXPECT_TRUE(view.WasPrintCancelled());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(DviewPrintingTest, DirectPrintNarrowsTheJobToTheCurrentLayer) {
  Controller().SwitchToLayer(2);
  // The list is set to something other than the current layer 2, so the result below can only come
  // from the command.
  view.SetPrintLayers(1);
  view.RunPrintCommand(kCmdFilePrintDirect);
  EXPECT_EQ(view.GetPrintLayers(), (std::vector<int>{2}));
}

TEST_F(DviewPrintingTest, PrintLayersAsksAgainUntilTheNumbersNameLayers) {
  // The first four answers are refused: a wrong separator, a layer beyond the three, no number at
  // all, and a number too large for a 32-bit int. The last is accepted and keeps its order: 3-1
  // gives indexes 2 and 0, then 2 gives index 1.
  std::vector<QString> answers = {QStringLiteral("1;3"), QStringLiteral("4"), QStringLiteral(" ,, "),
                                  QStringLiteral("99999999999"), QStringLiteral("3-1,2")};
  size_t asked = 0;
  DviewBase::SetPrintLayersQuestion([&](QWidget*) -> std::optional<QString> {
    // Running out of answers counts as Cancel, so refusing the last answer too would end the loop
    // and not read past the list.
    if (asked >= answers.size()) return std::nullopt;
    return answers[asked++];
  });
  SetPrintDialogHandler([](QPrinter&) { return false; });
  view.RunPrintCommand(kCmdPrintSelectedLayers);
  EXPECT_EQ(asked, answers.size());
  // A falling range gives its ends.
  EXPECT_EQ(view.GetPrintLayers(), (std::vector<int>{2, 0, 1}));
  // One notice for each of the four refused answers, all with the same text.
  EXPECT_EQ(notice.messages.count(notice.messages.front()), 4);
  EXPECT_TRUE(notice.messages.front().startsWith(QStringLiteral("Please Enter layer numbers")));

  // Cancel ends the command without printing.
  answers = {};
  // The question holds both variables by reference, so emptying the list makes the handler already
  // installed cancel at once. The layers set below must then stay as they are.
  asked = 0;
  view.SetPrintLayers(0);
  view.RunPrintCommand(kCmdPrintSelectedLayers);
  EXPECT_EQ(view.GetPrintLayers(), (std::vector<int>{0}));
}

TEST_F(DviewPrintingTest, PreviewEntersAndLeavesThroughTheFrameAndGivesTheGridTheBody) {
  // Drops what SetUp logged, since the messages are compared as a complete list below.
  log.Take();
  int painted = 0;
  // Stands in for the preview window: it paints once, into a PDF whose pages can be counted.
  DviewBase::SetPreviewRunner([&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    EXPECT_TRUE(view.IsPrintingOrPreviewing());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfPath("preview.pdf"));
    paint(&printer);
    ++painted;
  });
  view.RunPrintCommand(kCmdFilePrintPreview);
  EXPECT_EQ(painted, 1);
  // The first parameter is 1 on entering and 0 on leaving.
  EXPECT_EQ(FrameMessages(kMsgPrintPreview), (std::vector<std::string>{"frame sent 85c 1 0", "frame sent 85c 0 0"}));
  Size body;
  Controller().GetLayerList().GetPageLayout().GetBodySize(&body, 0);
  EXPECT_EQ(Model().GetPageGrid().GetPageSizeAsSize(), body);
  EXPECT_FALSE(view.IsPrintingOrPreviewing());
  // Only the shown layer is previewed; all three layers would give three pages.
  EXPECT_EQ(ReadPdfPages(PdfPath("preview.pdf")).count, 1);
  // Without a printer installed the preview shows the default page size
  // and complains of nothing.
  EXPECT_TRUE(notice.messages.empty());
}

TEST(PrintProgressDialog, ItsBarWaitsForTheNumberOfLayers) {
  PrintProgressDialog dialog(nullptr);
  // The dialog is never shown, so isVisible would be false throughout; isHidden tells whether the
  // bar itself was hidden.
  EXPECT_TRUE(dialog.GetProgressBar()->isHidden());
  dialog.BeginLayers(3);
  EXPECT_FALSE(dialog.GetProgressBar()->isHidden());
  EXPECT_EQ(dialog.GetProgressBar()->maximum(), 3);
}

TEST_F(DviewPrintingTest, PrintDialogsPageLayoutButtonPostsItsCommandToTheFrame) {
  std::unique_ptr<QWidget> tab(MakePageLayoutTab(&frame, nullptr));
  // The button is found by its object name, so renaming the item breaks this lookup.
  auto* button = tab->findChild<QPushButton*>(QStringLiteral("item2152"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(tab->windowTitle(), QStringLiteral("Page Layout"));
  log.Take();
  button->click();
  // Posted, not sent: the dialog stays open while the frame runs the command.
  const std::vector<std::string> entries = log.Take();
  EXPECT_EQ(entries, std::vector<std::string>{"frame posted 111 32801 0"});
}

TEST(PrintProgressDialog, ShowsTheJobAndItsCancelEndsIt) {
  PrintProgressDialog dialog(nullptr);
  dialog.SetJobTexts(QStringLiteral("Doc"), QStringLiteral("Printer"), QStringLiteral("out.pdf"));
  dialog.BeginLayers(2);
  dialog.StepLayer();
  dialog.ShowPage(QStringLiteral("A"), QStringLiteral("Page 3"));
  EXPECT_EQ(dialog.GetItemText(PrintProgressDialog::kHeadingItem), QStringLiteral("Printing In Progress..."));
  EXPECT_EQ(dialog.GetItemText(PrintProgressDialog::kLayerItem), QStringLiteral("A"));
  EXPECT_EQ(dialog.GetItemText(PrintProgressDialog::kPageItem), QStringLiteral("Page 3"));
  EXPECT_EQ(dialog.GetItemText(PrintProgressDialog::kPortItem), QStringLiteral("out.pdf"));
  // One StepLayer call after BeginLayers has moved the bar to 1 of 2.
  EXPECT_EQ(dialog.GetProgressBar()->value(), 1);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printing in progress..."));
  // Continue is what a print job asks between pages; Cancel turns its answer to false.
  EXPECT_TRUE(dialog.Continue());
  dialog.Cancel();
  EXPECT_FALSE(dialog.Continue());
}

}  // namespace
}  // namespace vorrel::test
