// The document's print and preview commands reach the view that owns what
// is printed, and the Analyzer's commands follow their enabling rules.

#include "windows/document/document_window_frame.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/output/print_setup.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/widgets/plain_text_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorrel::test {
namespace {

// The Outline, Data and Analyzer views are expected to receive these two general ids instead of
// the document's own command, and the Diagram and Editor receive the preview id too.
constexpr WPARAM kFilePrint = 0xE107;
constexpr WPARAM kFilePrintPreview = 0xE109;

// The diagram view's place: it records the commands it is sent and shows
// while its client area is not empty.
class RecordingDiagramView : public ViewWindow, public MessageTarget {
 public:
  // Leaves the message bus while the two recording vectors still exist, because OnMessage writes
  // into them.
  ~RecordingDiagramView() override { DetachMessages(); }
  // Keeps the wParam of a command and the lParam of a path display. Other messages leave no
  // record, yet each one is answered with 1.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgCommand) commands.push_back(wParam);
    if (id == kMsgShowCurrentPath) pathShown.push_back(lParam);
    return 1;
  }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}
  // An empty rectangle is how this view plays hidden. Clearing shown is enough to make the
  // document disable the diagram's print and preview entries.
  Rect GetClientRect() const override { return shown ? Rect(0, 0, 100, 100) : Rect(); }
  bool shown = true;
  std::vector<WPARAM> commands;
  std::vector<LPARAM> pathShown;
};

// The Analyzer's dialogs answered as a test says.
class AnalyzerDialogs : public CancellingDialogs {
 public:
  // Run stores the answer into the current layer.
  bool RunAnalysisSettings(ViewController& controller, int& tab) override {
    // Noted before the Cancel check, so a test can read which tab was offered even when ok is
    // false.
    offeredTab = tab;
    if (!ok) return false;
    controller.GetModel()->GetProperties().analysisSettings = answer;
    // The tab goes both ways: on entry the one the document proposes, on return the one chosen.
    // Tab 0 leads to path generation and tab 1 to the simulation.
    tab = answerTab;
    return true;
  }
  bool RunTerminationCondition(const QStringList& fields, QString& condition) override {
    offeredFields = fields;
    offeredCondition = condition;
    // Written even when ok is false, so a caller that ignored the result would store the new text
    // and the Cancel check would catch it.
    condition = newCondition;
    return ok;
  }
  bool RunFieldVisibility(const QStringList& fields, QList<quint8>& visible) override {
    offeredFields = fields;
    offeredVisibility = visible;
    // Replaces the offered flags position by position. Like the condition, it is written whether
    // or not the dialog is accepted.
    visible = newVisibility;
    return ok;
  }
  AnalysisSettings answer;
  int answerTab = 0;
  // Stays -1 until the settings dialog has been run once.
  int offeredTab = -1;
  bool ok = true;
  QStringList offeredFields;
  QString offeredCondition;
  QString newCondition;
  QList<quint8> offeredVisibility;
  QList<quint8> newVisibility;
};

// A document whose five views are the recording diagram view and four
// recording stand-ins.
class DocumentOutputCommands : public ::testing::Test {
 protected:
  DocumentOutputCommands() {
    // The Analyzer view prints through the print dialog: here it is
    // cancelled.
    SetPlainTextDeviceChooser([] { return std::unique_ptr<PlainTextPrintDevice>(); });
    for (auto& view : m_right) view = std::make_unique<AnalyzerView>();
    document.AddView(&diagram);
    for (auto& view : m_right) document.AddView(view.get());
    document.OnNewDocument();
    document.ConnectViews();
    document.SetDialogs(&dialogs);
    for (auto& view : m_right) view->show();
    // With the snapshot file open and recording on, commands leave undo steps. The tests read
    // their action codes through GetNewestStep and take them back through UndoRedo.
    Controller().GetUndoManager().OpenSnapshotFile();
    Controller().GetUndoManager().SetRecording(true);
  }
  // The device chooser and the idle flag outlive the fixture, so they are put back for the next
  // test. Members are destroyed in reverse order, m_right and dialogs before document, so the
  // document must let go of both here, while they still exist.
  ~DocumentOutputCommands() override {
    SetPlainTextDeviceChooser({});
    SetAnalyzerIdle(1);
    document.SetDialogs(nullptr);
    document.RemoveAllViews();
  }
  ViewController& Controller() { return document.GetViewController(); }
  AnalysisData& Paths() { return document.GetLayers().GetAnalysisData(); }
  // Position 0 is the diagram, which is not in m_right, so position 1 maps to element 0. Only 1 to
  // 4 are valid: 0 would become a huge index in the conversion to size_t.
  AnalyzerView& View(int position) { return *m_right[static_cast<size_t>(position - 1)]; }
  AnalyzerView& Analyzer() { return View(CZorbDoc::kAnalyzerView); }
  // Picks the command ids out of everything the view received, in order of arrival, so that
  // refreshes and other messages do not disturb a comparison.
  static std::vector<WPARAM> Commands(const AnalyzerView& view) {
    std::vector<WPARAM> commands;
    for (const ReceivedMessage& message : view.GetMessages())
      if (message.id == kMsgCommand) commands.push_back(message.wParam);
    return commands;
  }
  // Analyzer mode with editing allowed.
  void Edit(bool mode = true, bool editing = true) {
    // Mode and edit permission are set apart, so a test can hold one without the other. This goes
    // through the controller, not through the document's own SetAnalyzerMode.
    Controller().SetAnalyzerMode(mode ? 1 : 0);
    Controller().SetAnalyzerEditPermission(editing ? 1 : 0);
  }
  // Every mode, from the current layer only, without start and end boxes.
  static AnalysisSettings Generation(int clear) {
    AnalysisSettings settings;
    settings.AnalyzeAllLayers = 0;
    settings.ClearAnalysisPaths = clear;
    settings.UseStartEndForPaths = 0;
    return settings;
  }
  // Ending on the last cycle, without start and end boxes.
  static AnalysisSettings Simulation(int runs, int cycles, int clear) {
    AnalysisSettings settings;
    settings.RunCount = runs;
    settings.CyclesPerRun = cycles;
    settings.ClearSimulationPaths = clear;
    settings.UseStartEndForRuns = 0;
    return settings;
  }
  // The layer's field list takes ownership. Fields keep the order in which they are added, and the
  // visibility test depends on those positions.
  void AddField(DiagramModel& layer, const char* name, quint8 visible = 1) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    field->SetVisible(visible);
    layer.GetDataFields().AddField(std::move(field));
  }

  RecordingDiagramView diagram;
  CZorbDoc document;
  AnalyzerDialogs dialogs;

 private:
  // Declared last and therefore destroyed first, which is why the fixture's destructor removes the
  // views from the document beforehand.
  std::unique_ptr<AnalyzerView> m_right[4];
};

TEST_F(DocumentOutputCommands, PrintAndPreviewReachTheViewOfEachCommand) {
  struct Case {
    CommandId command;
    int view;
    WPARAM sent;
  };
  // Each row gives the command, the one view that must hear it and the id that view must receive.
  // Diagram and Editor print commands arrive under their own ids, which keeps current, all and
  // selected apart; the other rows arrive as one of the two general ids.
  const Case cases[] = {
      {kDocCmdPrintCurrentLayer, CZorbDoc::kDiagramView, kDocCmdPrintCurrentLayer},
      {kDocCmdPrintAllLayers, CZorbDoc::kDiagramView, kDocCmdPrintAllLayers},
      {kDocCmdPrintSelectedLayers, CZorbDoc::kDiagramView, kDocCmdPrintSelectedLayers},
      {kDocCmdPrintCurrentEditor, CZorbDoc::kEditView, kDocCmdPrintCurrentEditor},
      {kDocCmdPrintSelectedEditors, CZorbDoc::kEditView, kDocCmdPrintSelectedEditors},
      {kDocCmdPrintAllEditors, CZorbDoc::kEditView, kDocCmdPrintAllEditors},
      {kDocCmdPrintOutline, CZorbDoc::kOutlineView, kFilePrint},
      {kDocCmdPrintData, CZorbDoc::kDataView, kFilePrint},
      {kDocCmdPrintAnalyzer, CZorbDoc::kAnalyzerView, kFilePrint},
      {kDocCmdPreviewDiagram, CZorbDoc::kDiagramView, kFilePrintPreview},
      {kDocCmdPreviewEditor, CZorbDoc::kEditView, kFilePrintPreview},
      {kDocCmdPreviewOutline, CZorbDoc::kOutlineView, kFilePrintPreview},
      {kDocCmdPreviewData, CZorbDoc::kDataView, kFilePrintPreview},
      {kDocCmdPreviewAnalyzer, CZorbDoc::kAnalyzerView, kFilePrintPreview},
  };
  PrintSetup& setup = DocumentApplication::Current().GetPrintSetup();
  PageLayout& layout = document.GetLayers().GetPageLayout();
  for (const Case& c : cases) {
    // Records are emptied for every row, since the comparison below expects exactly one command in
    // one view and none elsewhere.
    diagram.commands.clear();
    for (int position = 1; position < CZorbDoc::kViewCount; ++position) View(position).ClearRecords();
    DocumentApplication::Current().LoadPrinterDefaults();
    // Forces the layout to differ from the printer setup, 2 against 1 or 1 against something else.
    // The two can then agree after the command only if the command copied the layout across.
    layout.orientation = setup.orientation == 1 ? 2 : 1;
    ASSERT_TRUE(document.OnUpdateCommand(c.command).enabled) << c.command;
    ASSERT_TRUE(document.OnCommand(c.command));
    // All the views are checked, not just the target, so a command that is also sent to a second
    // view fails here.
    for (int position = 0; position < CZorbDoc::kViewCount; ++position) {
      const std::vector<WPARAM> heard = position == 0 ? diagram.commands : Commands(View(position));
      EXPECT_EQ(heard, position == c.view ? std::vector<WPARAM>{c.sent} : std::vector<WPARAM>{})
          << c.command << " view " << position;
    }
    // Every preview first takes over the diagram's page layout silently.
    const bool preview = c.sent == kFilePrintPreview;
    // With setup 1 and layout 2, a print command leaves them unequal and preview is false, while a
    // preview makes both 2 and preview is true. Either way the two sides match.
    EXPECT_EQ(setup.orientation == layout.orientation, preview) << c.command;
  }
  // The print setup belongs to the application, not to this fixture, and the last preview changed
  // it, so the defaults are loaded again.
  DocumentApplication::Current().LoadPrinterDefaults();

  // Hidden views give disabled entries; Print Editor Script never prints.
  diagram.shown = false;
  View(CZorbDoc::kOutlineView).hide();
  for (CommandId id : {kDocCmdPrintCurrentLayer, kDocCmdPreviewDiagram, kDocCmdPrintOutline, kDocCmdPreviewOutline,
                       kDocCmdPrintEditorScript})
    EXPECT_FALSE(document.OnUpdateCommand(id).enabled) << id;
  // The Data view was not hidden, so its entry stays enabled: each entry looks at its own view.
  EXPECT_TRUE(document.OnUpdateCommand(kDocCmdPrintData).enabled);
}

TEST_F(DocumentOutputCommands, AnalyzerCommandsFollowModeEditingIdleRecordingAndStoredPaths) {
  struct Case {
    bool mode, editing;
    int idle;
    bool recording;
    int paths;
    bool generate, stop, deleteAll, deletePath, playAll, startNew, keep;
  };
  // The script supplies a real box, which the recording row needs as the step of its walk.
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\n"));
  Box* walked = Controller().GetModel()->GetBoxList()->GetAt(0);
  // The rows, from 0: mode off, editing off, ready without paths, ready with two paths, analysis
  // running, and walk being recorded. Row 2 shows that generating and starting a path need no
  // stored path, while deleting and playing do. Row 5 leaves only Delete Path and Keep Path
  // enabled among the flags listed.
  const Case cases[] = {
      {false, true, 1, false, 1, false, false, false, false, false, false, false},
      {true, false, 1, false, 1, false, false, false, false, false, false, false},
      {true, true, 1, false, 0, true, false, false, false, false, true, false},
      {true, true, 1, false, 2, true, false, true, true, true, true, false},
      {true, true, 0, false, 2, false, true, false, false, false, false, false},
      {true, true, 1, true, 2, false, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Paths stay in the document from row to row, so each row starts from none and adds its own
    // number.
    Paths().Clear();
    for (int i = 0; i < c.paths; ++i) Paths().AddNewPath();
    Paths().SetRecording(c.recording ? 1 : 0);
    // A walk under way, one box into its path.
    Paths().SetWalkActive(c.recording ? 1 : 0);
    if (c.recording) Paths().GetCurrentPath()->AddStep(walked);
    Edit(c.mode, c.editing);
    SetAnalyzerIdle(c.idle);
    const auto enabled = [this](CommandId id) { return document.OnUpdateCommand(id).enabled; };
    // The distance from the start of the array names the failing row. It works because c is a
    // reference into cases, not a copy.
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(enabled(kDocCmdGenerateAllPaths), c.generate) << row;
    EXPECT_EQ(enabled(kDocCmdProbabilities), c.generate) << row;
    EXPECT_EQ(enabled(kDocCmdStopAnalysis), c.stop) << row;
    EXPECT_EQ(enabled(kDocCmdDeleteAllPaths), c.deleteAll) << row;
    EXPECT_EQ(enabled(kDocCmdDeletePath), c.deletePath) << row;
    EXPECT_EQ(enabled(kDocCmdPlayAllPaths), c.playAll) << row;
    EXPECT_EQ(enabled(kDocCmdStartNewPath), c.startNew) << row;
    EXPECT_EQ(enabled(kDocCmdKeepPath), c.keep) << row;
    // The walk panel has no column, because recording does not matter to it: in row 5 it stays
    // enabled although generating is disabled.
    EXPECT_EQ(enabled(kDocCmdToggleWalkPanel), c.mode && c.editing && c.idle == 1) << row;
  }
  // Stop ends the run at its next poll.
  SetAnalyzerIdle(0);
  document.OnCommand(kDocCmdStopAnalysis);
  EXPECT_EQ(AnalyzerIdle(), 1);
}

TEST_F(DocumentOutputCommands, DeletePathWhileRecordingKeepsThePathFirstAndLeavesNoCurrentPath) {
  Edit();
  Paths().AddNewPath();
  Paths().AddNewPath();
  // Adds a third path beside the two stored ones, and this is the path being recorded.
  Analyzer().OnStartNewPath();
  ASSERT_TRUE(Paths().IsRecording());
  ASSERT_TRUE(document.OnUpdateCommand(kDocCmdDeletePath).enabled);
  // Drops what starting the path sent, so the counts below cover the delete command alone.
  Analyzer().ClearRecords();
  document.OnCommand(kDocCmdDeletePath);
  EXPECT_EQ(Analyzer().GetRequests(), std::vector<QString>{"OnKeepPath"});
  EXPECT_FALSE(Paths().IsRecording());
  EXPECT_EQ(Paths().GetPathCount(), 2) << "the recorded path was kept, then deleted";
  // No neighbour takes over here. When a path is deleted without a recording, the one before it
  // becomes current, as the next test shows.
  EXPECT_EQ(Paths().GetCurrentPathIndex(), -1);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDeletePath);
  // Keep Path refreshes the view, then the deletion does.
  const std::vector<ReceivedMessage>& heard = Analyzer().GetMessages();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].id, kMsgRefresh);
  EXPECT_EQ(heard[0].lParam, 0);
  EXPECT_EQ(heard[1].id, kMsgRefresh);
  EXPECT_EQ(heard[1].lParam, 1);
  // The end of the recording is announced last, after both refreshes, so a view hearing it has
  // already been told of the deletion.
  EXPECT_EQ(heard[2].id, kMsgPathRecordingEnded);
}

TEST_F(DocumentOutputCommands, DeleteCommandsRecordTheirUndoCodes) {
  Edit();
  Paths().AddNewPath();
  Paths().AddNewPath();
  // The newest path, index 1, is current, so the deletion leaves index 0.
  document.OnCommand(kDocCmdDeletePath);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDeletePath);
  EXPECT_EQ(Paths().GetPathCount(), 1);
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 0) << "the path before becomes current";

  // A selected group goes with its paths.
  auto group = std::make_unique<PathGroup>();
  // The group is put together by hand and not by a command, so it is filled, handed to the list
  // and renumbered before anything is chosen by number.
  AnalysisData::FilePathInGroup(*group, *Paths().AddNewPath());
  Paths().AddGroup(AnalysisPath::kManualKind, std::move(group));
  Paths().Renumber();
  // Without a current path, the command has only the selected group to act on.
  Paths().SetCurrentPath(-1);
  Paths().SetSelectedGroupId(0);
  document.OnCommand(kDocCmdDeletePath);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDeleteGroup);
  EXPECT_EQ(Paths().GetGroupCount(), 0);
  // One path was left over and one was filed in the group. Deleting the group takes its own path
  // along and spares the other.
  EXPECT_EQ(Paths().GetPathCount(), 1);

  // Selected paths go before the current one.
  Paths().AddNewPath();
  Paths().SetCurrentPath(0);
  // Path 0 is current and path 1 is selected. Deleting either would leave one path, so the check
  // that no selected path remains is what shows which one went.
  Paths().GetPath(1)->SetSelected(1);
  document.OnCommand(kDocCmdDeletePath);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDeletePath);
  EXPECT_EQ(Paths().GetPathCount(), 1);
  EXPECT_FALSE(Paths().HasSelectedPaths());

  document.OnCommand(kDocCmdDeleteAllPaths);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDeleteAllPaths);
  EXPECT_EQ(Paths().GetPathCount(), 0);
  EXPECT_FALSE(document.OnUpdateCommand(kDocCmdDeletePath).enabled);
}

TEST_F(DocumentOutputCommands, GenerateAllPathsRunsTheChosenAnalysis) {
  Edit();
  // Each engine takes its values in its own order.
  dialogs.answer = {4, 1, 2, 3, 5, 6, 9, 7, 8};
  for (int tab : {0, 1}) {
    dialogs.answerTab = tab;
    document.OnCommand(kDocCmdGenerateAllPaths);
  }
  // The cancelled run must add no request, so the list below holds two entries for three commands.
  dialogs.ok = false;
  document.OnCommand(kDocCmdGenerateAllPaths);
  EXPECT_EQ(Analyzer().GetRequests(), (std::vector<QString>{"GeneratePaths 1 2 3 4", "RunSimulation 5 6 7 8 9"}));

  // The dialog opens on the tab of the kind of paths worked with.
  EXPECT_EQ(dialogs.offeredTab, 0);
  // The dialog is still being cancelled from here on. Only the offered tab is of interest, and it
  // is noted before the Cancel check.
  Paths().SetSelectedList(AnalysisPath::kSimulationKind);
  document.OnCommand(kDocCmdGenerateAllPaths);
  EXPECT_EQ(dialogs.offeredTab, 1);
  Paths().SetSelectedList(AnalysisPath::kManualKind);
  document.OnCommand(kDocCmdGenerateAllPaths);
  EXPECT_EQ(dialogs.offeredTab, 0);
}

TEST_F(DocumentOutputCommands, GenerateAllPathsFilesTheRoutesAndLightsTheCurrentPath) {
  Edit();
  // Makes the recording view the controller's window, so that the message showing the current path
  // lands in pathShown. It is set back to null at the end of the test.
  Controller().SetViewWnd(&diagram);
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\nDone.\r\n"));
  dialogs.answer = Generation(1);
  document.OnCommand(kDocCmdGenerateAllPaths);
  // The flow is one top-level box with its flow child.
  ASSERT_EQ(Paths().GetPathCount(), 1);
  EXPECT_EQ(Paths().GetPath(0)->GetStepCount(), 2);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kAnalysisKind).size(), 1u);
  EXPECT_EQ(Paths().GetCurrentPathIndex(), 0);
  EXPECT_EQ(diagram.pathShown, std::vector<LPARAM>{1});
  EXPECT_EQ(AnalyzerIdle(), 1);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoGenerateAnalysisPath);

  // Clearing first replaces the analysis paths; without it they add up,
  // and undo takes the new ones back.
  document.OnCommand(kDocCmdGenerateAllPaths);
  // The second run finds one path again. A count of 2 would mean that the old one had not been
  // cleared.
  EXPECT_EQ(Paths().GetPathCount(), 1);
  dialogs.answer = Generation(0);
  document.OnCommand(kDocCmdGenerateAllPaths);
  EXPECT_EQ(Paths().GetPathCount(), 2);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kAnalysisKind).back()->GetName(), "Group 2");
  int value = 0;
  Controller().UndoRedo(&value, 0);
  ASSERT_EQ(Paths().GetPathCount(), 1);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kAnalysisKind).size(), 1u);
  // Compares box pointers, not texts: after the undo, the restored path must lead to the boxes the
  // model holds now.
  EXPECT_EQ(Paths().GetPath(0)->GetSteps().back(), Controller().GetModel()->GetBoxList()->GetAt(1));
  Controller().SetViewWnd(nullptr);
}

TEST_F(DocumentOutputCommands, GenerateAllPathsRunsTheSimulationAndUndoTakesItBack) {
  Edit();
  Controller().SetViewWnd(&diagram);
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\nDone.\r\n"));
  // Every box carries the value 1.5, which the totals below are built from.
  for (Box* box : Controller().GetModel()->GetBoxList()->GetBoxes()) box->GetDataValues().Add(DataValue(1.5));
  dialogs.answerTab = 1;
  dialogs.answer = Simulation(3, 2, 1);
  document.OnCommand(kDocCmdGenerateAllPaths);
  ASSERT_EQ(Paths().GetPathCount(), 3);
  // This refers to a stored path, so it is read only before the next command, which clears the
  // runs.
  const AnalysisPath& run = *Paths().GetPath(0);
  EXPECT_EQ(run.GetName(), "Run 1");
  EXPECT_EQ(run.GetStepCount(), 2);
  EXPECT_EQ(run.GetVisitCounts(), (std::vector<qint32>{2, 2}));
  // Two boxes, each visited twice at 1.5, give 2 x 2 x 1.5 = 6. Counting each box once would give
  // 3.
  EXPECT_EQ(run.GetTotals(), std::vector<double>{6}) << "totalled with the visit counts";
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kSimulationKind).size(), 1u);
  EXPECT_EQ(diagram.pathShown, std::vector<LPARAM>{1});
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoGenerateSimulationPath);
  EXPECT_EQ(AnalyzerIdle(), 1);

  document.OnCommand(kDocCmdGenerateAllPaths);
  EXPECT_EQ(Paths().GetPathCount(), 3) << "the runs before are cleared";
  dialogs.answer = Simulation(3, 2, 0);
  document.OnCommand(kDocCmdGenerateAllPaths);
  // Three earlier runs stay and three are added. The undo then removes the added group with all of
  // its runs in one step.
  EXPECT_EQ(Paths().GetPathCount(), 6);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kSimulationKind).back()->GetName(), "Group 2");
  int value = 0;
  Controller().UndoRedo(&value, 0);
  EXPECT_EQ(Paths().GetPathCount(), 3);
  EXPECT_EQ(Paths().GetGroupList(AnalysisPath::kSimulationKind).size(), 1u);
  Controller().SetViewWnd(nullptr);
}

TEST_F(DocumentOutputCommands, MergePathsFilesANewManualPathInTheChosenOrder) {
  Edit();
  Controller().SetViewWnd(&diagram);
  // A question with two answers gives two routes, hence two analysis paths to merge.
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n"));
  dialogs.answer = Generation(1);
  document.OnCommand(kDocCmdGenerateAllPaths);
  ASSERT_EQ(Paths().GetPathCount(), 2);
  // Copies of the step lists, so the expected order does not depend on what the merge does to the
  // stored paths.
  const std::vector<Box*> first = Paths().GetPath(0)->GetSteps();
  const std::vector<Box*> second = Paths().GetPath(1)->GetSteps();
  EXPECT_FALSE(document.OnUpdateCommand(kDocCmdMergePaths).enabled) << "nothing selected";
  Paths().SetSelectedByIndexes({0, 1});
  ASSERT_TRUE(document.OnUpdateCommand(kDocCmdMergePaths).enabled);

  QStringList offered;
  bool save = false;
  // Takes the place of the merge dialog and gives the order reversed, 0, 1 becoming 1, 0. It fills
  // order on Cancel too, so only the returned flag may decide. It captures locals of this test by
  // reference, so no merge may run after the test body ends.
  Analyzer().SetMergeDialogRunner([&](const QStringList& names, const std::vector<int>& indexes, std::vector<int>& order) {
    offered = names;
    order.assign(indexes.rbegin(), indexes.rend());
    return save;
  });
  document.OnCommand(kDocCmdMergePaths);
  EXPECT_EQ(offered, (QStringList{"Path 1", "Path 2"}));
  EXPECT_EQ(Paths().GetPathCount(), 2) << "Cancel merges nothing";
  EXPECT_TRUE(Paths().HasSelectedPaths());

  save = true;
  document.OnCommand(kDocCmdMergePaths);
  ASSERT_EQ(Paths().GetPathCount(), 3);
  const AnalysisPath& merged = *Paths().GetPath(2);
  // The reversed order puts the steps of the second path first, followed by those of the first.
  // Steps common to both appear twice.
  std::vector<Box*> expected = second;
  expected.insert(expected.end(), first.begin(), first.end());
  EXPECT_EQ(merged.GetSteps(), expected);
  EXPECT_EQ(merged.GetKind(), AnalysisPath::kManualKind);
  EXPECT_FALSE(merged.IsRecording());
  EXPECT_EQ(merged.GetName(), "Merge 1");
  EXPECT_EQ(Paths().FindGroupOf(&merged), Paths().GetGroupList(AnalysisPath::kManualKind).front().get());
  // A completed merge drops the selection, whereas the cancelled one above kept it for another
  // try.
  EXPECT_FALSE(Paths().HasSelectedPaths());
  EXPECT_FALSE(Paths().IsRecording());
  Controller().SetViewWnd(nullptr);
}

TEST_F(DocumentOutputCommands, SwitchingTheAnalyzerOnTotalsThePaths) {
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\nDone.\r\n"));
  BoxList& boxes = *Controller().GetModel()->GetBoxList();
  for (Box* box : boxes.GetBoxes()) box->GetDataValues().Add(DataValue(2.5));
  // The path is built by hand while the Analyzer is off, so the switch below has something to
  // total.
  AnalysisPath* path = Paths().AddNewPath();
  for (Box* box : boxes.GetBoxes()) path->AddStep(box);
  document.SetAnalyzerMode(true);
  // Two boxes visited once at 2.5 each give 5.
  EXPECT_EQ(path->GetTotals(), std::vector<double>{5});
}

TEST_F(DocumentOutputCommands, TerminationConditionAndFieldVisibilityReachEveryLayerByPosition) {
  Edit();
  LayerList& layers = document.GetLayers();
  AddField(*layers.GetAt(0), "Cost");
  AddField(*layers.GetAt(0), "Time");
  EXPECT_TRUE(document.OnUpdateCommand(kDocCmdTerminationCondition).enabled);
  // The new layer becomes the one worked on, so layer 0 is activated again below. The dialogs must
  // offer the fields of the current layer, Cost and Time.
  Controller().CreateLayer();
  DiagramModel* second = layers.GetAt(1);
  AddField(*second, "Time");
  AddField(*second, "Other");
  AddField(*second, "Extra", 0);
  document.ActivateLayer(0, false);

  // Stored with the signs & and |, while the dialog is to be offered AND and OR.
  Paths().SetTerminationCondition(QStringLiteral("(B > 1)&(C < 2)|(B = 0)"));
  dialogs.newCondition = QStringLiteral("Time > 2");
  document.OnCommand(kDocCmdTerminationCondition);
  EXPECT_EQ(dialogs.offeredFields, (QStringList{"Cost", "Time"}));
  EXPECT_EQ(dialogs.offeredCondition, "(B > 1) AND (C < 2) OR (B = 0)") << "the signs shown as words";
  EXPECT_EQ(Paths().GetTerminationCondition(), "Time > 2");

  // Flag 0 goes to Cost and to the second layer's Time, and flag 1 to Time and Other. Time ends
  // hidden in one layer and visible in the other, so matching by name would fail. Extra starts
  // hidden, so a reset to visible would show.
  dialogs.newVisibility = {1, 0};
  document.OnCommand(kDocCmdDataFieldVisibility);
  EXPECT_EQ(dialogs.offeredVisibility, (QList<quint8>{1, 1}));
  EXPECT_EQ(layers.GetAt(0)->GetDataFields().FindByName("Time")->GetVisible(), 0);
  EXPECT_EQ(second->GetDataFields().FindByName("Time")->GetVisible(), 1) << "the flag of the first position";
  EXPECT_EQ(second->GetDataFields().FindByName("Other")->GetVisible(), 0) << "the flag of the second position";
  EXPECT_EQ(second->GetDataFields().FindByName("Extra")->GetVisible(), 0) << "a field past the flags keeps its own";
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);

  // The dialog still hands back the new text, so the stored condition survives only if the
  // document heeds the refusal.
  dialogs.ok = false;
  dialogs.newCondition = QStringLiteral("ignored");
  document.OnCommand(kDocCmdTerminationCondition);
  EXPECT_EQ(Paths().GetTerminationCondition(), "Time > 2") << "Cancel";
}

}  // namespace
}  // namespace vorrel::test
