// Spell checking and printing the scripts of the layers from the Editor.

#include "windows/script/editor_test_frame.h"

#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/platform/string_table.h"
#include "windows/script/editor_command_ids.h"
#include "windows/script/expecting_notice.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/print_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>

namespace vorrel::test {
namespace {

// Answers the coming spelling dialogs in order: a word to change to, or
// an empty text for Cancel.
void AnswerSpellDialogs(std::shared_ptr<std::deque<QString>> answers) {
  // The timer has to be set before the command runs: the command blocks in the dialog's own event
  // loop, and it is that loop which fires the timer.
  QTimer::singleShot(0, [answers] {
    auto* dialog = qobject_cast<SpellCheckDialog*>(QApplication::activeModalWidget());
    // If no spelling dialog is open when the timer fires, the chain ends here and the remaining
    // answers are left unused.
    if (!dialog || answers->empty()) return;
    const QString choose = answers->front();
    answers->pop_front();
    // The next answer is armed before this dialog is closed, and the timers share one queue, so
    // each takes the word after the one popped here.
    if (!answers->empty()) AnswerSpellDialogs(answers);
    if (choose.isEmpty()) {
      dialog->reject();
      return;
    }
    // Picks the row whose text is the wanted word. If the list lacks it, the current row stays as
    // it was and Change is clicked all the same.
    QListWidget* list = dialog->GetSuggestionList();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == choose) list->setCurrentRow(i);
    dialog->GetChangeButton()->click();
  });
}

// Waits up to 20 seconds and returns standard output alone. A tool that cannot be started yields
// an empty text, which PageCount turns into -1 and PageSize into an empty string.
QString RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(20000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

class LayersTest : public EditorTest {
 public:
  // One layer per script, the first current.
  void LoadLayers(const QStringList& scripts) {
    // The first script goes through the editor, the others straight into new layers. The list must
    // hold at least one script, because front() is taken unchecked.
    Load(scripts.front());
    LayerList& layers = controller.GetLayerList();
    for (qsizetype i = 1; i < scripts.size(); ++i) layers.AddLayer()->SetScriptText(scripts[i]);
    controller.SwitchToLayer(0);
    RunEventLoop();
    // Attached after the layers are in place, so the notices a test expects are those of the
    // command it runs.
    editor.SetUserNotice(&notice);
  }
  LayerList& Layers() { return controller.GetLayerList(); }

  ExpectingNotice notice;
};

TEST_F(LayersTest, SpellingAllLayersCancelledOnTheSecondEndsOnTheLayerCurrentAtTheStart) {
  LoadLayers({"Title\r\n\r\nShip the ordr.\r\n", "Title\r\n\r\nSend the invoyce.\r\n", "Title\r\n\r\nThird.\r\n"});
  // Starts on the last layer, so that ending there cannot be confused with staying on the layer
  // where the check was cancelled, index 1.
  controller.SwitchToLayer(2);
  notice.Expect(LoadResourceString(6391));
  // "order" answers the dialog of the first layer; the empty text cancels that of the second.
  AnswerSpellDialogs(std::make_shared<std::deque<QString>>(std::deque<QString>{"order", QString()}));
  editor.RunEditorCommand(kCmdSpellCheckAllLayers);
  RunEventLoop();
  EXPECT_TRUE(notice.AllShown());
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 2);
  // The correction made before the cancel is kept; only the layer that was cancelled keeps its
  // misspelt word.
  EXPECT_TRUE(Layers().GetAt(0)->GetScriptText().contains("Ship the order."));
  EXPECT_TRUE(Layers().GetAt(1)->GetScriptText().contains("invoyce"));
}

TEST_F(LayersTest, SpellingTheCurrentLayerCorrectsItAndSaysSo) {
  LoadLayers({"Title\r\n\r\nShip the ordr.\r\n"});
  notice.Expect(LoadResourceString(6391));
  AnswerSpellDialogs(std::make_shared<std::deque<QString>>(std::deque<QString>{"order"}));
  editor.RunEditorCommand(kCmdSpellCheckLayer);
  RunEventLoop();
  EXPECT_TRUE(notice.AllShown());
  EXPECT_TRUE(Model()->GetScriptText().contains("Ship the order."));
  // The corrected word has to reach the boxes as well as the script, so the box is looked up by
  // its new text.
  EXPECT_NE(BoxOf("Ship the order."), nullptr);
}

// Prints into a PDF file in a temporary folder and reads it back with pdfinfo and pdftotext. The
// hooks are static members of EditView, shared by all editors, so the destructor clears them; the
// setup hook holds this fixture's address and must not outlive it.
class PrintingTest : public LayersTest {
 public:
  PrintingTest() {
    EditView::SetPrinterSetup([this](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf());
      return true;
    });
  }
  ~PrintingTest() override {
    EditView::SetPrinterSetup(nullptr);
    EditView::SetEditorListQuestion(nullptr);
    EditView::SetPreviewRunner(nullptr);
  }
  // The same path serves each print of a test, so a result has to be read before the next print,
  // and a test for a missing print removes the file first.
  QString Pdf() const { return m_folder.filePath("script.pdf"); }
  int PageCount() {
    const QString info = RunTool("pdfinfo", {Pdf()});
    // Cuts off the six characters of "Pages:" and trims the padding, so "Pages:   4" gives 4.
    for (const QString& line : info.split(u'\n'))
      if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
  }
  QString PdfText() { return RunTool("pdftotext", {"-layout", Pdf(), "-"}); }
  // The first page's size in points, as "W x H".
  QString PageSize() {
    const QString info = RunTool("pdfinfo", {Pdf()});
    // From "Page size:  612 x 792 pts (letter)" the first ten characters go, then all from " pts"
    // on, which leaves "612 x 792".
    for (const QString& line : info.split(u'\n'))
      if (line.startsWith("Page size:")) return line.mid(10).trimmed().section(QStringLiteral(" pts"), 0, 0);
    return {};
  }

 private:
  QTemporaryDir m_folder;
};

const QStringList kThreeLayers = {"Title\r\n\r\nAlpha.\r\n", "Title\r\n\r\nBeta.\r\n", "Title\r\n\r\nGamma.\r\n",
                                  "Title\r\n\r\nDelta.\r\n"};

TEST_F(PrintingTest, CurrentAndAllEditorsPrintWithTheDocumentLine) {
  LoadLayers(kThreeLayers);
  editor.SetDocumentTitle("Plan.vzd");
  editor.RunEditorCommand(kCmdPrintCurrentEditor);
  EXPECT_EQ(PageCount(), 1);
  QString text = PdfText();
  EXPECT_TRUE(text.contains("Document: Plan.vzd"));
  EXPECT_TRUE(text.contains("Alpha."));
  EXPECT_FALSE(text.contains("Beta."));

  editor.RunEditorCommand(kCmdPrintAllEditors);
  // Each short script starts on a page of its own, so four layers make four pages.
  EXPECT_EQ(PageCount(), 4);
  text = PdfText();
  EXPECT_LT(text.indexOf("Alpha."), text.indexOf("Beta."));
  EXPECT_LT(text.indexOf("Beta."), text.indexOf("Gamma."));
  EXPECT_LT(text.indexOf("Gamma."), text.indexOf("Delta."));
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 0);
}

TEST_F(PrintingTest, SelectedEditorsAskAgainForABadListAndPrintTheChosenLayersInOrder) {
  LoadLayers(kThreeLayers);
  // The first three lists are refused: a semicolon, a layer 9 where there are four, and nothing at
  // all. The last is taken in spite of its spaces and mixes a single number with a range.
  auto answers = std::make_shared<QStringList>(QStringList{"1;3", "2,9", "", " 1,3-4 "});
  int asked = 0;
  EditView::SetEditorListQuestion([answers, &asked](QWidget*) -> std::optional<QString> {
    ++asked;
    return answers->takeFirst();
  });
  for (int i = 0; i < 3; ++i) notice.Expect(LoadResourceString(6397));
  editor.RunEditorCommand(kCmdPrintSelectedEditors);
  EXPECT_EQ(asked, 4);
  // The user counts layers from 1 and the list from 0: "1,3-4" becomes 0, 2 and 3.
  EXPECT_EQ(editor.GetLayersToPrint(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(PageCount(), 3);
  const QString text = PdfText();
  EXPECT_FALSE(text.contains("Beta."));
  EXPECT_LT(text.indexOf("Alpha."), text.indexOf("Gamma."));
  EXPECT_LT(text.indexOf("Gamma."), text.indexOf("Delta."));
  // Cancel prints nothing.
  EditView::SetEditorListQuestion([](QWidget*) -> std::optional<QString> { return std::nullopt; });
  // The file of the accepted list is still there and has to go, or its presence would look like a
  // print after Cancel.
  QFile::remove(Pdf());
  editor.RunEditorCommand(kCmdPrintSelectedEditors);
  EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(PrintingTest, TheDiagramsPageGridCapsTheScriptsPages) {
  QString longScript = "Title\r\n\r\n";
  for (int i = 0; i < 300; ++i) longScript += QStringLiteral("Step %1.\r\n").arg(i);
  LoadLayers({longScript});
  // A grid of one column and one row allows one page, however many the 300 steps would fill.
  Model()->GetPageGrid().SetColumnsRows(1, 1);
  editor.RunEditorCommand(kCmdPrintCurrentEditor);
  EXPECT_EQ(PageCount(), 1);
}

TEST_F(PrintingTest, ThePageLayoutsPaperAndOrientationReachThePrinter) {
  struct Case {
    int units;
    Size paper;
    int orientation;
    const char* pageSize;
  };
  // The expected sizes are points, 72 to the inch. 8500 thousandths of an inch are 8.5 inches or
  // 612 points, and 11000 are 792; landscape swaps the two. 21000 hundredths of a millimetre are
  // 210 mm, 595 points when rounded, and 29700 are 842.
  const Case cases[] = {
      {PageLayout::kThousandthsOfInch, Size(8500, 11000), PageLayout::kLandscape, "792 x 612"},
      {PageLayout::kThousandthsOfInch, Size(8500, 11000), PageLayout::kPortrait, "612 x 792"},
      {PageLayout::kHundredthsOfMillimetre, Size(21000, 29700), PageLayout::kPortrait, "595 x 842"},
  };
  LoadLayers({"Title\r\n\r\nAlpha.\r\n"});
  for (const Case& c : cases) {
    PageLayout& layout = Layers().GetPageLayout();
    layout.units = c.units;
    layout.paperSize = c.paper;
    layout.orientation = c.orientation;
    // Without this a print that wrote nothing would be measured by the page of the case before.
    QFile::remove(Pdf());
    editor.RunEditorCommand(kCmdPrintCurrentEditor);
    EXPECT_EQ(PageSize(), QString::fromLatin1(c.pageSize)) << c.units << ' ' << c.orientation;
    EXPECT_TRUE(PdfText().contains("Alpha."));
  }
}

TEST_F(PrintingTest, DirectPrintingWithoutAPrinterCannotStart) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  LoadLayers({kThreeLayers.front()});
  notice.Expect(LoadResourceString(61702));
  editor.RunEditorCommand(kCmdFilePrintDirect);
  EXPECT_TRUE(notice.AllShown());
}

TEST_F(PrintingTest, WithoutAPrinterTheScriptStillPrintsToAPdfFileFromThePrintDialog) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  // Drops the hook that the constructor installed, so that the editor's own setup runs and reaches
  // the print dialog.
  EditView::SetPrinterSetup(nullptr);
  bool asked = false;
  SetPrintDialogHandler([&](QPrinter& printer) {
    // The printer must already be set to PDF when the dialog receives it; the handler only
    // supplies the file name.
    asked = printer.outputFormat() == QPrinter::PdfFormat;
    printer.setOutputFileName(Pdf());
    return true;
  });
  LoadLayers({kThreeLayers.front()});
  notice.Expect(LoadResourceString(6562));
  editor.RunEditorCommand(kCmdPrintCurrentEditor);
  // The handler refers to locals of this test, so it is taken away before they end.
  SetPrintDialogHandler(nullptr);
  EXPECT_TRUE(notice.AllShown());
  EXPECT_TRUE(asked);
  EXPECT_EQ(PageCount(), 1);
  EXPECT_TRUE(PdfText().contains("Alpha."));
}

TEST_F(PrintingTest, PrintPreviewTellsTheFrameWhenItBeginsAndEnds) {
  LoadLayers({kThreeLayers.front()});
  bool shown = false;
  EditView::SetPreviewRunner([this, &shown](EditView&) {
    shown = true;
    // Looked at while the preview runs, the newest message must be the one for the beginning; the
    // 0 may follow only after the runner returns.
    EXPECT_EQ(frame.Last(kMsgPrintPreview)->wParam, 1u);
  });
  editor.RunEditorCommand(kCmdEditorFilePrintPreview);
  EXPECT_TRUE(shown);
  EXPECT_EQ(frame.Last(kMsgPrintPreview)->wParam, 0u);
}

}  // namespace
}  // namespace vorrel::test
