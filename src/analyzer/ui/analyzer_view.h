#pragma once

// The Analyzer view of a document window (the fifth view, in the right
// pane). Its path and simulation pages are not built yet: it stands in its
// place, keeps the controller, the walk step and the chart windows, and
// records what the document asks of it.

#include "analyzer/analyzer_base.h"
#include "controls/stand_in_view.h"

#include <vector>

namespace vorrel {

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

 private:
  ViewController* m_controller = nullptr;
  int m_walkStep = 0;
  std::vector<TargetRef> m_charts;
};

}  // namespace vorrel
