#pragma once

// The Analyzer view of a document window (the fifth view, in the right
// pane). Its path and simulation pages are not built yet: it stands in its
// place, keeps the controller, the walk step and the chart windows, records
// what the document asks of it, records paths by hand (Start new path, Keep
// Path) and runs the path generation and the simulation behind the progress
// window, lighting the current path afterwards.

#include "analyzer/analyzer_base.h"
#include "controls/stand_in_view.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace vorrel {

class AnalysisData;
class AnalyzerObserver;

class AnalyzerView : public StandInView<AnalyzerBase> {
 public:
  using StandInView::StandInView;

  void SetController(ViewController* controller) override { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }
  void SetWalkStep(int step) override { m_walkStep = step; }
  int GetWalkStep() const { return m_walkStep; }
  void SyncWalkMode() override { Record(QStringLiteral("SyncWalkMode")); }
  void RefreshTabs() override { Record(QStringLiteral("RefreshTabs")); }
  std::vector<TargetRef> GetChartWindows() const override { return m_charts; }
  void AddChartWindow(const TargetRef& chart) { m_charts.push_back(chart); }

  void OnPlayPath() override { Record(QStringLiteral("OnPlayPath")); }
  bool OnUpdatePlayPath() const override;
  void OnPlayAllPaths() override { Record(QStringLiteral("OnPlayAllPaths")); }
  bool OnUpdatePlayAllPaths() const override;
  // A new path, made current, records the boxes clicked next.
  void OnStartNewPath() override;
  bool OnUpdateStartNewPath() const override;
  void OnNextStep() override { Record(QStringLiteral("OnNextStep")); }
  bool OnUpdateNextStep() const override { return IsRecording(); }
  void OnPreviousStep() override { Record(QStringLiteral("OnPreviousStep")); }
  bool OnUpdatePreviousStep() const override { return IsRecording(); }
  void OnStepBack() override { Record(QStringLiteral("OnStepBack")); }
  bool OnUpdateStepBack() const override { return IsRecording(); }
  void OnKeepPath() override;
  bool OnUpdateKeepPath() const override { return IsRecording(); }
  void OnMergePaths() override;
  // At least two paths selected.
  bool OnUpdateMergePaths() const override;
  // Shows the merge dialog with the names and their path indexes; fills
  // order and returns true on Save. Tests answer in its place.
  using MergeDialogRunner =
      std::function<bool(const QStringList& names, const std::vector<int>& indexes, std::vector<int>& order)>;
  void SetMergeDialogRunner(MergeDialogRunner runner) { m_mergeDialog = std::move(runner); }
  void GeneratePaths(const AnalysisSettings& settings) override;
  void RunSimulation(const AnalysisSettings& settings) override;
  bool IsWalkPanelVisible() const override { return m_walkPanel; }
  void ShowWalkPanel(bool show) override { m_walkPanel = show; }
  bool IsGroupListActive() const override { return m_groupListActive; }
  void SetGroupListActive(bool active) { m_groupListActive = active; }
  // Runs watch this observer instead of a progress window; null restores
  // the window.
  void SetObserver(AnalyzerObserver* observer) { m_observer = observer; }

 private:
  AnalysisData* Paths() const;
  bool IsRecording() const;
  // Analyzer mode, editing allowed, no run in progress, nothing recording.
  bool PathsEditable() const;
  // Runs the engine behind the progress window (or the observer set), then
  // refreshes and lights the current path.
  void RunEngine(const std::function<void(AnalyzerObserver&)>& engine);

  ViewController* m_controller = nullptr;
  int m_walkStep = 0;
  std::vector<TargetRef> m_charts;
  bool m_walkPanel = false;
  bool m_groupListActive = false;
  AnalyzerObserver* m_observer = nullptr;
  MergeDialogRunner m_mergeDialog;
};

}  // namespace vorrel
