#pragma once

// The Analyzer view of a document window (the fifth view, in the right
// pane): the tabs "Analysis" and "Work", whose choice sets the walk mode
// and is refused during a walk; the walk by hand (Start new path, Next and
// Previous step, Step Back, Keep Path), playing paths on the diagram, Find
// over the names and descriptions of paths and groups, the path generation
// and the simulation behind the progress window, and merging. The Analysis
// page is the Analysis Explorer; the Work page the work spreadsheet. The walk
// panel, when shown, sits below the tabs. The view
// records the messages and requests it receives, so that the document's
// work on it can be followed.

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/analysis_data.h"
#include "windows/analyzer/analysis_data_dialog.h"
#include "windows/widgets/stand_in_view.h"

#include <QStringList>

#include <functional>
#include <vector>

class QTabWidget;

namespace vorrel {

class AnalysisData;
class AnalysisExplorerDialog;
class PathStepPanel;
class WorkSpreadsheetPane;
class AnalyzerObserver;

class AnalyzerView : public StandInView<AnalyzerBase> {
 public:
  enum Tab : int { kAnalysisTab = 0, kWorkTab = 1 };

  // The program's view has the tabbed pages; the control's the Explorer
  // alone, with the walk panel below it.
  enum class Panes { kTabbedPages, kExplorerAndWalkPanel };

  explicit AnalyzerView(QWidget* parent = nullptr, Panes panes = Panes::kTabbedPages);

  void SetController(ViewController* controller) override;
  ViewController* GetController() const { return m_controller; }
  void SetWalkStep(int step) override { m_walkStep = step; }
  int GetWalkStep() const { return m_walkStep; }
  // The controller's walk mode (its analyzer edit permission) is on
  // exactly while the Analyzer is on and the Analysis tab shows.
  void SyncWalkMode() override;
  void RefreshTabs() override { Record(QStringLiteral("RefreshTabs")); }
  std::vector<TargetRef> GetChartWindows() const override { return m_charts; }
  void SaveWorkSheet() override;
  void LoadWorkSheet() override;

  // Find over the names and descriptions of the paths, then of the groups.
  int FindNext(DiagramObject* current, FindReplaceRequest& request) override;
  int FindNextHit(DiagramObject* current, FindReplaceRequest& request, FindHit& hit) override;
  QString GetMatchDescription(const FindReplaceRequest& request) const override;
  QString GetMatchOwnerName(const FindReplaceRequest& request) const override;
  // Makes the path current and selected, and lights it.
  void SelectPath(int index) override;
  // Selects the group at the position of the list, and lights nothing.
  void SelectGroupElement(int list, int position) override;
  // The title of the document the view shows, for charts and printed
  // sheets.
  void SetDocumentTitleSource(std::function<QString()> source) { m_documentTitle = std::move(source); }
  QString GetDocumentTitle() const { return m_documentTitle ? m_documentTitle() : QString(); }

  // Plays the current path and the other selected ones, else the paths of
  // the selected group; beeps without either.
  void OnPlayPath() override;
  bool OnUpdatePlayPath() const override;
  // Starts playing every path: the view hears it as the play-all message.
  void OnPlayAllPaths() override;
  bool OnUpdatePlayAllPaths() const override;
  // The walk: a new manual path, made current, records the boxes clicked
  // or stepped to next, with an undo step.
  void OnStartNewPath() override;
  bool OnUpdateStartNewPath() const override;
  void OnNextStep() override;
  bool OnUpdateNextStep() const override;
  void OnPreviousStep() override;
  bool OnUpdatePreviousStep() const override;
  void OnStepBack() override;
  bool OnUpdateStepBack() const override;
  void OnKeepPath() override;
  bool OnUpdateKeepPath() const override;
  // Plays every path of every group in turn while nothing stops it.
  void PlayAllPaths();
  void OnMergePaths() override;
  // At least two paths selected.
  bool OnUpdateMergePaths() const override;
  // Shows the merge dialog with the names and their path indexes; fills
  // order and returns true on Save. Tests answer in its place.
  using MergeDialogRunner =
      std::function<bool(const QStringList& names, const std::vector<int>& indexes, std::vector<int>& order)>;
  void SetMergeDialogRunner(MergeDialogRunner runner) { m_mergeDialog = std::move(runner); }
  void GeneratePaths(int pathMode, int clearAnalysisPaths, int useStartEndForPaths, int analyzeAllLayers) override;
  void RunSimulation(int runCount, int cyclesPerRun, int clearSimulationPaths, int useStartEndForRuns,
                     int terminateOn) override;
  bool IsWalkPanelVisible() const override { return m_walkPanel; }
  // Shows or hides the walk panel below the tabs.
  void ShowWalkPanel(bool show) override;
  PathStepPanel* GetWalkPanel() const { return m_walkPanelWindow; }
  bool IsGroupListActive() const override { return m_groupListActive; }
  // Copy always; Paste on the Work page.
  bool IsEditCommandEnabled(unsigned id) const override;
  void SetGroupListActive(bool active) { m_groupListActive = active; }
  // Runs watch this observer instead of a progress window; null restores
  // the window.
  void SetObserver(AnalyzerObserver* observer) { m_observer = observer; }
  // Print, direct Print and Print Preview: the analysis data sheet of the
  // Explorer's visible grid, shown, then printed at once or previewed for
  // the last two.
  AnalysisDataDialog* OpenAnalysisSheet(AnalysisDataDialog::PrintMode mode);
  // 0 Analysis, 1 Work.
  int GetTabIndex() const { return m_tabIndex; }
  // Null without the tabbed pages, as the work sheet.
  QTabWidget* GetTabs() const { return m_tabs; }
  AnalysisExplorerDialog* GetExplorer() const { return m_explorer; }
  WorkSpreadsheetPane* GetWorkSheet() const { return m_workSheet; }
  // Shows the page of the tab and sets the walk mode: on only on the
  // Analysis tab. Other indexes are passed over.
  void ShowPage(int index);

  // Besides the view's own messages: an instant chart's request goes to the
  // page of the current tab; windows register and unregister; a help
  // request opens the view's topic.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  // Keeps the window (lParam) among the registered ones and tells it so.
  LRESULT RegisterWindow(LPARAM window);
  void UnregisterWindow(LPARAM window);
  AnalysisData* Paths() const;
  bool IsRecording() const;
  // The Analyzer on, its Analysis tab showing, nothing running.
  bool IsReady() const;
  bool IsWalkActive() const;
  // A current path with at least one step.
  bool HasSteps() const;
  // A new manual path that records, and the end of its recording.
  void BeginManualPath();
  void EndManualPath();
  void PlayOne(AnalysisPath* path);
  // The next match after those the request reported, noted in it.
  bool FindAndNote(FindReplaceRequest& request, AnalysisData::Match& match);
  PathGroup* GroupAt(int list, int position) const;
  // Analyzer mode, editing allowed, no run in progress, nothing recording.
  bool PathsEditable() const;
  // Runs the engine behind the progress window (or the observer set), then
  // refreshes and lights the current path.
  void RunEngine(const std::function<void(AnalyzerObserver&)>& engine);

  // The user picked a tab: refused with a beep during a walk.
  void OnTabChosen(int index);

  ViewController* m_controller = nullptr;
  QTabWidget* m_tabs = nullptr;
  AnalysisExplorerDialog* m_explorer;
  WorkSpreadsheetPane* m_workSheet = nullptr;
  PathStepPanel* m_walkPanelWindow;
  int m_tabIndex = kAnalysisTab;
  int m_walkStep = 0;
  // The windows that registered with the view (instant charts); an entry
  // is emptied when its window unregisters.
  std::vector<TargetRef> m_charts;
  std::function<QString()> m_documentTitle;
  bool m_walkPanel = false;
  bool m_groupListActive = false;
  AnalyzerObserver* m_observer = nullptr;
  MergeDialogRunner m_mergeDialog;
};

}  // namespace vorrel
