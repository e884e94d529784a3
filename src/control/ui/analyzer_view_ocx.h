#pragma once

// The control's Analyzer view: the engine's Analyzer view, which also takes
// the Analyzer commands that the program's document answers there (Stop,
// Delete Path, Delete All Paths and the Probabilities, What If and Start &
// End Boxes windows, Data Field Visibility and Condition for Termination)
// besides the Analyzer bar's and Generate All Paths. It shows the Analysis
// Explorer above the walk panel, without the program's Work page.

#include "engine/platform/command_ids.h"
#include "windows/analyzer/analyzer_view.h"

namespace vorrel {

class CZorbocxCtrl;

class ANALYZER_VIEW : public AnalyzerView {
  Q_OBJECT

 public:
  static constexpr CommandId kCmdStop = 33120;
  static constexpr CommandId kCmdDeletePath = 33088;
  static constexpr CommandId kCmdDeleteAllPaths = 33122;
  static constexpr CommandId kCmdProbabilities = 33130;
  static constexpr CommandId kCmdWhatIf = 33145;
  static constexpr CommandId kCmdStartEndBoxes = 33128;
  static constexpr CommandId kCmdDataFieldVisibility = 33131;
  static constexpr CommandId kCmdTerminationCondition = 33137;

  // The gap between the Explorer and the walk panel.
  static constexpr int kPaneGap = 5;

  ANALYZER_VIEW(CZorbocxCtrl& control, QWidget* parent);

  // The walk panel keeps its height at the bottom of (cx, cy) while it
  // shows; the Explorer fills the width and the height above it less the
  // gap.
  void LayOutPanes(int cx, int cy);
  void ShowWalkPanel(bool show) override;

  static bool IsControlCommand(CommandId id);
  bool IsControlCommandEnabled(CommandId id);
  // False when the command is not one of these or is disabled.
  bool RunControlCommand(CommandId id);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CZorbocxCtrl& m_control;
};

}  // namespace vorrel
