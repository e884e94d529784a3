/*
 * Drives the Analyzer view through whole tasks on a small decision diagram: walking a path,
 * playing it, searching, printing and charting. The tests call the view's command handlers or send
 * it messages, then check the path list, the selection and the windows that opened. Most begin by
 * recording a manual path: start a walk, add boxes through the controller, keep the path. Some
 * work is posted and happens only when the queued events are delivered, so the tests deliver them
 * by hand. The idle flag, preferences, shared printer and beep handler outlive a test, so whatever
 * is changed there is put back.
 */
#include "windows/analyzer/analyzer_view.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "support/pdf_pages.h"
#include "windows/analyzer/analysis_data_dialog.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/instant_chart_dialog.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/shared_printer.h"
#include "windows/widgets/sheet_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

namespace vorrel {
namespace {

// A decision "Ask?" with the branches "Go." and "Stay.", the Analyzer on
// and undo recording.
class AnalyzerViewTest : public ::testing::Test {
 protected:
  // The diagram exists before undo starts recording, so setting it up is not among the recorded
  // steps. The mode is switched on before the view gets the controller, and SyncWalkMode then
  // brings the view in line with it.
  AnalyzerViewTest() {
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n"));
    controller.GetUndoManager().OpenSnapshotFile();
    controller.GetUndoManager().SetRecording(true);
    controller.SetAnalyzerMode(1);
    view.SetController(&controller);
    view.SyncWalkMode();
    m_savedDelay = GetPreferences().analysis.delay;
    // The preference is shared by the whole process, hence the saved value; zero keeps the plays
    // from slowing the tests.
    GetPreferences().analysis.delay = 0;
  }
  // A test may leave the flag at 0, which the next one would take for a run still going on and
  // find its walk commands disabled.
  ~AnalyzerViewTest() override {
    GetPreferences().analysis.delay = m_savedDelay;
    SetAnalyzerIdle(1);
  }
  AnalysisData& Paths() { return controller.GetPathList(); }
  // Gives null when no box has exactly this text, prefix left out.
  Box* Named(const QString& text) {
    for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  // Needs a current path; it returns a copy that later steps do not change.
  std::vector<Box*> Steps() { return Paths().GetCurrentPath()->GetSteps(); }
  // The steps a play showed: each tells the view.
  int StepsShown() const {
    int count = 0;
    for (const ReceivedMessage& message : view.GetMessages()) count += message.id == kMsgPathRecordingEnded ? 1 : 0;
    return count;
  }
  // Which of the walk commands are enabled: start, next, previous, step
  // back, keep.
  std::vector<bool> Enabled() const {
    return {view.OnUpdateStartNewPath(), view.OnUpdateNextStep(), view.OnUpdatePreviousStep(),
            view.OnUpdateStepBack(), view.OnUpdateKeepPath()};
  }

  ViewController controller;
  AnalyzerView view;

 private:
  qint32 m_savedDelay = 0;
};

TEST_F(AnalyzerViewTest, TheWalkStepsAlongTheCandidatesAndBackToAnEmptyPath) {
  Box* ask = Named(QStringLiteral("Ask?"));
  Box* go = Named(QStringLiteral("Go."));
  ASSERT_TRUE(ask && go);
  // Before a walk only the start command is open.
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false, false}));

  view.OnStartNewPath();
  ASSERT_EQ(Paths().GetPathCount(), 1);
  EXPECT_TRUE(Paths().IsWalkActive());
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kManualKind).size(), 1u);
  EXPECT_EQ(controller.GetUndoManager().GetNewestStep(0)->GetAction(), kUndoGenerateManualPath);
  // Start is now closed because a walk is active, and the rest because the path has no steps yet.
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false})) << "nothing to step from or keep";

  controller.AddBoxToPath(ask, 1);
  // The candidates follow from the box added last. From "Ask?" the next one is "Go.", the first
  // branch, and there is none before it, so previous stays disabled.
  EXPECT_EQ(Paths().GetNextCandidate(), go) << "along the first line";
  EXPECT_EQ(Paths().GetPreviousCandidate(), nullptr) << "a top-level box";
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, true, true}));
  view.OnNextStep();
  EXPECT_EQ(Steps(), (std::vector<Box*>{ask, go}));
  EXPECT_EQ(Paths().GetPreviousCandidate(), ask) << "back up the tree line";
  // Going to the previous box is a step too: it appends "Ask?" again instead of taking "Go." off.
  view.OnPreviousStep();
  EXPECT_EQ(Steps(), (std::vector<Box*>{ask, go, ask}));

  // Stepping back does remove the last step, and the selection and candidates then follow the box
  // that is last now.
  view.OnStepBack();
  EXPECT_EQ(Steps(), (std::vector<Box*>{ask, go}));
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), go);
  EXPECT_EQ(Paths().GetPreviousCandidate(), ask);
  // Two steps are left, so two calls empty the path. The walk itself goes on, which is why start
  // stays disabled below.
  view.OnStepBack();
  view.OnStepBack();
  EXPECT_TRUE(Steps().empty());
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), nullptr);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}));

  // The walk can pick up again from an empty path, and with one step in it there is something to
  // keep.
  controller.AddBoxToPath(go, 1);
  view.OnKeepPath();
  EXPECT_FALSE(Paths().IsWalkActive());
  EXPECT_FALSE(Paths().GetCurrentPath()->IsRecording());
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false, false}));

  // A second walk from a manual path goes into its group; undo takes it
  // back.
  view.OnStartNewPath();
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kManualKind).size(), 1u);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kManualKind).front()->GetPathCount(), 2);
  int value = 0;
  // Takes back the start of the second walk and leaves the kept path, so the count goes from 2 to
  // 1.
  controller.UndoRedo(&value, 0);
  EXPECT_EQ(controller.GetPathList().GetPathCount(), 1);
}

TEST_F(AnalyzerViewTest, TheWalkNeedsTheAnalyzerItsTabAndNoRun) {
  struct Case {
    const char* what;
    int analyzer;
    int idle;
  };
  // Each case breaks one condition and keeps the other: the second row turns the Analyzer on
  // again, so only the idle flag can disable the commands there.
  const Case cases[] = {{"Analyzer off", 0, 1}, {"a run going on", 1, 0}};
  for (const Case& c : cases) {
    controller.SetAnalyzerMode(c.analyzer);
    view.SyncWalkMode();
    SetAnalyzerIdle(c.idle);
    EXPECT_FALSE(view.OnUpdateStartNewPath()) << c.what;
    EXPECT_FALSE(view.OnUpdatePlayAllPaths()) << c.what;
  }
}

TEST_F(AnalyzerViewTest, PlayLightsThePathAndPlayAllPlaysEveryPath) {
  Box* ask = Named(QStringLiteral("Ask?"));
  Box* go = Named(QStringLiteral("Go."));
  Box* stay = Named(QStringLiteral("Stay."));
  view.OnStartNewPath();
  controller.AddBoxToPath(ask, 1);
  controller.AddBoxToPath(go, 1);
  view.OnKeepPath();
  view.OnStartNewPath();
  controller.AddBoxToPath(stay, 1);
  view.OnKeepPath();
  // Clears marks and queued messages left from building the two paths. Highlights and step counts
  // seen after this can only come from the plays.
  controller.ClearPathMarks();
  QCoreApplication::sendPostedEvents();
  view.ClearRecords();

  ASSERT_TRUE(view.OnUpdatePlayPath());
  // Plays to the end before it returns, so the results can be checked without delivering events.
  // The current path is the second one, holding just "Stay.".
  view.OnPlayPath();
  EXPECT_TRUE(stay->HasState(Box::kPathHighlight));
  EXPECT_FALSE(go->HasState(Box::kPathHighlight)) << "only the current path";
  EXPECT_FALSE(Paths().IsPlaying());
  EXPECT_EQ(AnalyzerIdle(), 1);
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), nullptr) << "the play ends with nothing selected";

  // Without a current path or group there is nothing to play.
  Paths().SetCurrentPath(-1);
  EXPECT_FALSE(view.OnUpdatePlayPath());

  EXPECT_EQ(StepsShown(), 1);
  ASSERT_TRUE(view.OnUpdatePlayAllPaths());
  // Only posts the start: the flag already says busy, but no step has been shown. Delivering the
  // events runs both plays to their end.
  view.OnPlayAllPaths();
  EXPECT_EQ(AnalyzerIdle(), 0) << "running until the view hears the message";
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(AnalyzerIdle(), 1);
  // One step from the single play plus two and one from the paths gives 1 + 2 + 1 = 4.
  EXPECT_EQ(StepsShown(), 4) << "then the two steps of the first path and the one of the second";
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 1) << "each path became current as it played, the last one last";
  EXPECT_TRUE(stay->HasState(Box::kPathHighlight));
}

TEST_F(AnalyzerViewTest, TheWorkTabEndsWalkModeAndATabChangeDuringAWalkIsRefused) {
  int beeps = 0;
  // The handler refers to a local counter, so the saved one must be back in place before this test
  // returns.
  const auto saved = SetBeepHandler([&beeps](unsigned) { ++beeps; });
  EXPECT_EQ(view.GetTabs()->tabText(0), "Analysis");
  EXPECT_EQ(view.GetTabs()->tabText(1), "Work");
  // Changing the tab widget directly must have the same effect as ShowPage: the view follows and
  // edit permission goes off.
  view.GetTabs()->setCurrentIndex(AnalyzerView::kWorkTab);
  EXPECT_EQ(view.GetTabIndex(), AnalyzerView::kWorkTab);
  EXPECT_EQ(controller.GetAnalyzerEditPermission(), 0);
  EXPECT_FALSE(view.OnUpdateStartNewPath()) << "no walk on the Work tab";
  view.ShowPage(AnalyzerView::kAnalysisTab);
  EXPECT_EQ(controller.GetAnalyzerEditPermission(), 1);

  view.OnStartNewPath();
  // With a walk active the change is undone: one beep, the Analysis tab back in front and edit
  // permission untouched.
  view.GetTabs()->setCurrentIndex(AnalyzerView::kWorkTab);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(view.GetTabs()->currentIndex(), AnalyzerView::kAnalysisTab);
  EXPECT_EQ(controller.GetAnalyzerEditPermission(), 1);
  SetBeepHandler(saved);
}

TEST_F(AnalyzerViewTest, CopyIsAlwaysOfferedPasteOnTheWorkPageAndHelpIsAnswered) {
  // The view is asked by number, and its answer for paste depends on the page showing, while copy
  // is open on both.
  constexpr unsigned kCopy = 57634;
  constexpr unsigned kPaste = 57637;
  EXPECT_TRUE(view.IsEditCommandEnabled(kCopy));
  EXPECT_FALSE(view.IsEditCommandEnabled(kPaste));
  view.ShowPage(AnalyzerView::kWorkTab);
  EXPECT_TRUE(view.IsEditCommandEnabled(kCopy));
  EXPECT_TRUE(view.IsEditCommandEnabled(kPaste));
  EXPECT_EQ(SendMessage(&view, kMsgHelpRequest), 1);
}

TEST_F(AnalyzerViewTest, FindNumbersItsMatchesAndShowsWhatItFound) {
  view.OnStartNewPath();
  controller.AddBoxToPath(Named(QStringLiteral("Go.")), 1);
  view.OnKeepPath();
  Paths().GetPath(0)->SetDescription(QStringLiteral("the long way"));
  // The text to find is put in two places, a path's description and its group's name, so that the
  // search has two matches to number.
  Paths().GetGroupList(AnalysisPath::kManualKind).front()->SetName(QStringLiteral("Ways"));

  // The request also carries the match counter, so passing the same one again continues after the
  // last match.
  FindReplaceRequest request;
  request.findText = QStringLiteral("WAY");
  FindHit hit;
  ASSERT_EQ(view.FindNextHit(nullptr, request, hit), 1);
  EXPECT_EQ(hit.pathName, "Path 1");
  EXPECT_EQ(hit.groupName, "Ways");
  EXPECT_EQ(hit.details, "In Description");
  EXPECT_EQ(view.GetMatchDescription(request), "the long way");
  EXPECT_EQ(view.GetMatchOwnerName(request), "Path 1");
  // Emptied so that the fields checked next must come from the second match.
  hit = FindHit();
  ASSERT_EQ(view.FindNextHit(nullptr, request, hit), 1);
  EXPECT_EQ(hit.pathName, "N/A");
  EXPECT_EQ(hit.groupName, "Ways");
  EXPECT_EQ(hit.details, "In Name");
  // Finding a group's name also selects that group, so the user sees what was found.
  EXPECT_EQ(Paths().GetSelectedGroup(), Paths().GetGroupList(AnalysisPath::kManualKind).front().get());
  // Both matches are used up, and 0 reports that there are no more.
  EXPECT_EQ(view.FindNextHit(nullptr, request, hit), 0);

  // Find Next selects what it finds; with match case nothing matches.
  request.matchCounter = 0;
  ASSERT_EQ(view.FindNext(nullptr, request), 1);
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 0);
  request.matchCounter = 0;
  // The capitals in "WAY" match neither "the long way" nor "Ways" once case counts.
  request.matchCase = 1;
  EXPECT_EQ(view.FindNext(nullptr, request), 0);
}

TEST_F(AnalyzerViewTest, PrintPutsTheVisibleGridOnTheAnalysisSheet) {
  view.SetDocumentTitleSource([] { return QStringLiteral("Plan"); });
  view.OnStartNewPath();
  controller.AddBoxToPath(Named(QStringLiteral("Ask?")), 1);
  controller.AddBoxToPath(Named(QStringLiteral("Stay.")), 1);
  view.OnKeepPath();
  // Refreshes the view after the walk, before the group is selected in it.
  SendMessage(&view, kMsgRefresh, 0, 0);
  view.SelectGroupElement(AnalysisPath::kManualKind, 0);

  // A group: its totals, printed at once on the program's printer.
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("totals.pdf"));
  QPrinter& printer = SharedPrinter();
  // The printer is shared by the whole program, so its format and file name are saved here and put
  // back right after the command. Otherwise later printing would go on into this file.
  const QPrinter::OutputFormat savedFormat = printer.outputFormat();
  const QString savedFile = printer.outputFileName();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // The file is read straight afterwards, so printing has to be finished when this returns.
  SendMessage(&view, kMsgCommand, static_cast<WPARAM>(kCmdFilePrintDirect));
  printer.setOutputFormat(savedFormat);
  printer.setOutputFileName(savedFile);
  const QString text = test::ReadPdfPageText(pdf, 1);
  for (const char* expected : {"Analysis Data for Plan", "Path 1", "Average"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();

  // A path: its steps, with its totals under them.
  view.SelectPath(0);
  QPointer<AnalysisDataDialog> sheet = view.OpenAnalysisSheet(AnalysisDataDialog::PrintMode::kWithDialog);
  EXPECT_EQ(sheet->windowTitle(), "Path Description");
  const SheetWidget& cells = *sheet->GetSheet();
  // Row 1 holds the headings and the two steps fill rows 2 and 3, so with one row left blank the
  // totals land in row 5.
  EXPECT_EQ(cells.GetCellText(1, 3), "Box Text");
  EXPECT_EQ(cells.GetCellText(2, 3), "Ask?");
  EXPECT_EQ(cells.GetCellText(5, 3), "Totals") << "two rows below the steps";
  EXPECT_TRUE(cells.GetSheetName().startsWith("Analysis Data for Plan : Path 1 ")) << cells.GetSheetName().toStdString();
  sheet->close();
  // No event loop runs here, so the deletion that closing asks for has to be delivered by hand,
  // and by its type: an ordinary delivery of posted events can leave it waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AnalyzerViewTest, PrintPreviewShowsTheSheetWithoutPrintingIt) {
  constexpr WPARAM kPrintPreviewCommand = 0xE109;
  view.OnStartNewPath();
  controller.AddBoxToPath(Named(QStringLiteral("Ask?")), 1);
  view.OnKeepPath();
  SendMessage(&view, kMsgRefresh, 0, 0);
  view.SelectPath(0);

  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
  QPrinter& printer = SharedPrinter();
  const QPrinter::OutputFormat savedFormat = printer.outputFormat();
  const QString savedFile = printer.outputFileName();
  // The printer is pointed at a file that does not exist yet, so its absence later shows that the
  // preview printed nothing.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  SendMessage(&view, kMsgCommand, kPrintPreviewCommand);
  // Gives the preview the chance to open before the windows are searched for it.
  QCoreApplication::processEvents();
  printer.setOutputFormat(savedFormat);
  printer.setOutputFileName(savedFile);

  EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing went to the printer";
  QPointer<QPrintPreviewDialog> preview;
  // The view hands out no pointer to the preview, so it is looked for among the visible top-level
  // windows.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* shown = qobject_cast<QPrintPreviewDialog*>(window); shown && shown->isVisible()) preview = shown;
  ASSERT_TRUE(preview);
  // The preview's parent leads to the sheet, which has to be closed too or it would stay open into
  // the next test.
  QPointer<QWidget> sheet = preview->parentWidget() ? preview->parentWidget()->window() : nullptr;
  EXPECT_TRUE(sheet && sheet->isVisible()) << "the sheet stays open beside its preview";
  if (sheet) sheet->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AnalyzerViewTest, AChartFilledOnTheAnalysisPageRegistersUntilItCloses) {
  controller.SetAnalyzerView(&view);
  view.SetDocumentTitleSource([] { return QStringLiteral("Plan"); });
  view.OnStartNewPath();
  controller.AddBoxToPath(Named(QStringLiteral("Ask?")), 1);
  view.OnKeepPath();
  SendMessage(&view, kMsgRefresh, 0, 0);
  // Emits the grid's signal directly in place of a mouse click, so the Analysis page has a chosen
  // cell before the chart asks for data.
  emit view.GetExplorer()->GetStepsGrid()->CellClicked(1, 1);

  view.ShowPage(AnalyzerView::kWorkTab);
  QPointer<InstantChartDialog> chart = new InstantChartDialog(nullptr);
  // The message carries a bare number, so the chart is converted to QWidget* first. With more than
  // one base class, the address of the whole dialog need not equal that of its QWidget part.
  SendMessage(&view, kMsgInstantChart, 0, reinterpret_cast<LPARAM>(static_cast<QWidget*>(chart)));
  EXPECT_TRUE(view.GetChartWindows().empty()) << "the Work page answers for itself";

  view.ShowPage(AnalyzerView::kAnalysisTab);
  SendMessage(&view, kMsgInstantChart, 0, reinterpret_cast<LPARAM>(static_cast<QWidget*>(chart)));
  ASSERT_EQ(view.GetChartWindows().size(), 1u);
  EXPECT_EQ(view.GetChartWindows()[0].Get(), static_cast<MessageTarget*>(chart.data()));
  EXPECT_EQ(chart->windowTitle(), "Chart : Plan");
  chart->close();
  // The list keeps its entry, but the entry no longer leads to the chart, so users of the list
  // must expect null.
  EXPECT_EQ(view.GetChartWindows()[0].Get(), nullptr) << "the entry is emptied";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The fixture destroys the view before the controller, being declared after it, so the
  // controller must not keep the pointer.
  controller.SetAnalyzerView(nullptr);
}

}  // namespace
}  // namespace vorrel
