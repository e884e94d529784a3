/*
 * Hosts the Analyzer inside the control: it lays out the explorer above the walk panel and answers
 * the control's Analyzer commands. A command passes IsControlCommand() and
 * IsControlCommandEnabled() before RunControlCommand() acts on it. Those that
 * ZorbocxAnalyzerCommands knows are handed over whole; the rest open a tool window or a dialog,
 * stop the analysis or delete paths.
 */
#include "control/ui/analyzer_view_ocx.h"

#include "control/ui/zorbocx_analyzer_commands.h"
#include "control/ui/zorbocx_ctrl.h"
#include "engine/analyzer/analyzer_idle.h"
#include "engine/document/analysis_condition_steps.h"
#include "engine/model/analysis_data.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/path_list_steps.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/path_step_panel.h"

#include <algorithm>

namespace vorrel {

namespace {
// The Analyzer's tool windows by command; 0 for none.
int OcxAnalyzerWindow(CommandId id) {
  // The 0 also serves as a test: IsControlCommand() accepts an id when this gives a window.
  switch (id) {
    case ANALYZER_VIEW::kCmdProbabilities:
      return kProbabilitiesWindow;
    case ANALYZER_VIEW::kCmdWhatIf:
      return kWhatIfWindow;
    case ANALYZER_VIEW::kCmdStartEndBoxes:
      return kStartEndBoxesWindow;
    default:
      return 0;
  }
}
}  // namespace

ANALYZER_VIEW::ANALYZER_VIEW(CZorbocxCtrl& control, QWidget* parent)
    : AnalyzerView(parent, Panes::kExplorerAndWalkPanel), m_control(control) {
  // The control has no command that shows or hides the walk panel.
  ShowWalkPanel(true);
}

// The walk panel keeps its height at the bottom and the explorer takes what is left less the gap:
// with cy 400 and a panel of 100, the panel starts at 300. The max keeps the explorer's height
// from going negative in a small window. isHidden() is used because isVisible() is also false
// while the parent has not been shown.
void ANALYZER_VIEW::LayOutPanes(int cx, int cy) {
  PathStepPanel* walkPanel = GetWalkPanel();
  if (!walkPanel->isHidden()) {
    const int height = walkPanel->height();
    walkPanel->setGeometry(0, cy - height, cx, height);
    cy -= height;
  }
  GetExplorer()->setGeometry(0, 0, cx, std::max(0, cy - kPaneGap));
}

void ANALYZER_VIEW::ShowWalkPanel(bool show) {
  // The base goes first, since the layout depends on whether the panel is hidden.
  AnalyzerView::ShowWalkPanel(show);
  LayOutPanes(width(), height());
}

void ANALYZER_VIEW::resizeEvent(QResizeEvent* event) {
  AnalyzerView::resizeEvent(event);
  LayOutPanes(width(), height());
}

bool ANALYZER_VIEW::IsControlCommand(CommandId id) {
  return ZorbocxAnalyzerCommands::IsAnalyzerCommand(id) || id == kCmdStop || id == kCmdDeletePath ||
         id == kCmdDeleteAllPaths || id == kCmdDataFieldVisibility || id == kCmdTerminationCondition ||
         OcxAnalyzerWindow(id) != 0;
}

bool ANALYZER_VIEW::IsControlCommandEnabled(CommandId id) {
  if (ZorbocxAnalyzerCommands::IsAnalyzerCommand(id)) return ZorbocxAnalyzerCommands::IsEnabled(*this, id);
  ViewController* controller = GetController();
  if (!controller || !controller->GetModel()) return false;
  const AnalysisData& paths = controller->GetPathList();
  // Paths change while the Analyzer edits and no analysis runs.
  const bool editing = controller->GetAnalyzerMode() != 0 && controller->GetAnalyzerEditPermission() != 0;
  const bool idle = AnalyzerIdle() == 1;
  // Stricter than editing and idle alone, as a path being recorded also rules it out. Deleting the
  // current path, below, does without that last condition.
  const bool editable = editing && idle && !paths.IsRecording();
  switch (id) {
    case kCmdStop:
      return editing && !idle;
    case kCmdDeleteAllPaths:
      return editable && paths.GetPathCount() > 0;
    case kCmdDeletePath:
      return editing && idle && paths.GetPathCount() > 0 &&
             (paths.GetCurrentPathIndex() >= 0 || paths.GetSelectedGroup() || paths.GetSelectedList() >= 0 ||
              paths.HasSelectedPaths());
    case kCmdWhatIf:
      return editable && (paths.GetCurrentPathIndex() >= 0 || paths.GetSelectedGroup());
    case kCmdProbabilities:
    case kCmdStartEndBoxes:
    case kCmdDataFieldVisibility:
      return editable;
    // Needs a data field to set a condition on, but does not ask whether an analysis runs.
    case kCmdTerminationCondition:
      return editing && controller->GetModel()->GetDataFields().GetFieldCount() > 0;
    default:
      return false;
  }
}

bool ANALYZER_VIEW::RunControlCommand(CommandId id) {
  if (!IsControlCommand(id) || !IsControlCommandEnabled(id)) return false;
  if (ZorbocxAnalyzerCommands::IsAnalyzerCommand(id)) return ZorbocxAnalyzerCommands::Run(*this, m_control, id);
  // Dereferenced without a test because the enabled check above has already refused a missing
  // controller.
  ViewController& controller = *GetController();
  if (const int window = OcxAnalyzerWindow(id)) {
    controller.ShowToolWindow(window);
    return true;
  }
  if (id == kCmdTerminationCondition) {
    EditTerminationCondition(controller, m_control.GetDialogs());
    return true;
  }
  if (id == kCmdDataFieldVisibility) {
    // The message goes out only when the dialog reports a change; the command counts as run either
    // way.
    if (EditDataFieldVisibility(controller, m_control.GetDialogs())) SendMessage(this, kMsgDataFieldVisibility);
    return true;
  }
  // The last branch takes whatever id is left, which is kCmdDeletePath. A command added to
  // IsControlCommand() needs its own branch before it, or it would delete paths.
  if (id == kCmdStop)
    SetAnalyzerIdle(1);
  else if (id == kCmdDeleteAllPaths)
    DeleteAllPaths(controller);
  else
    DeletePathSelection(controller);
  PostMessage(&m_control, kMsgCurrentLayerChanged);
  return true;
}

}  // namespace vorrel
