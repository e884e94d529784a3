#pragma once

// An instant chart: a modeless window "Chart :" with a bar chart that draws
// nothing by itself. The page of the Analyzer view that is showing fills it
// through the instant-chart message (values, row labels, series legends, a
// title and three display switches); several may be open, each keeping the
// data of the moment it was filled. A new chart shows a placeholder of one
// row of three values. Closing it tells the Analyzer view it registered
// with, so that the view forgets it.

#include "windows/analyzer/bar_chart.h"
#include "windows/widgets/tool_window_dialog.h"

class QChart;
class QChartView;

namespace vorrel {

class InstantChartDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  // What the chart shows, as the message's codes left it.
  using Content = BarChartContent;

  explicit InstantChartDialog(MessageTarget* owner);

  const Content& GetContent() const { return m_content; }
  QChart* GetChart() const;
  // The Analyzer view the chart registered with; its close is told there.
  void SetAnalyzerView(const TargetRef& view) { m_analyzerView = view; }
  const TargetRef& GetAnalyzerView() const { return m_analyzerView; }

  // The instant-chart codes; a close request closes the window.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeCode(WPARAM code, LPARAM data);
  // The chart again from the content.
  void Rebuild();

  QChartView* m_view;
  Content m_content;
  TargetRef m_analyzerView;
};

}  // namespace vorrel
