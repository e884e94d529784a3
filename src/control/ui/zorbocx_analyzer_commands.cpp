/*
 * Carries a command id from the control to its Analyzer view. Seven ids go through a table that
 * pairs the view's handler with its enabling rule, and Generate All Paths has a rule and a routine
 * of its own. Run asks IsEnabled before it acts, and GenerateAllPaths relies on that check for its
 * controller. A confirmed dialog leads to a simulation run or a path generation, after which the
 * control is told that its current layer changed.
 */
#include "control/ui/zorbocx_analyzer_commands.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "engine/analyzer/analyzer_idle.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analysis_settings_dialog.h"
#include "windows/analyzer/analyzer_view.h"

#include <QDialog>

#include <array>

namespace vorrel {

namespace {

// A bar button with the view's handler and its enabling rule.
struct ZorbocxAnalyzerHandler {
  CommandId id;
  void (AnalyzerBase::*run)();
  bool (AnalyzerBase::*enabled)() const;
};

// The ids are not consecutive, so they are searched for and not used as positions. A row added
// here is known to IsAnalyzerCommand, IsEnabled and Run at once.
constexpr std::array<ZorbocxAnalyzerHandler, 7> kZorbocxAnalyzerHandlers{{
    {33115, &AnalyzerBase::OnNextStep, &AnalyzerBase::OnUpdateNextStep},
    {33116, &AnalyzerBase::OnPreviousStep, &AnalyzerBase::OnUpdatePreviousStep},
    {33117, &AnalyzerBase::OnStepBack, &AnalyzerBase::OnUpdateStepBack},
    {33118, &AnalyzerBase::OnStartNewPath, &AnalyzerBase::OnUpdateStartNewPath},
    {33086, &AnalyzerBase::OnPlayPath, &AnalyzerBase::OnUpdatePlayPath},
    {33087, &AnalyzerBase::OnPlayAllPaths, &AnalyzerBase::OnUpdatePlayAllPaths},
    {33121, &AnalyzerBase::OnKeepPath, &AnalyzerBase::OnUpdateKeepPath},
}};

const ZorbocxAnalyzerHandler* ZorbocxAnalyzerHandlerOf(CommandId id) {
  for (const ZorbocxAnalyzerHandler& handler : kZorbocxAnalyzerHandlers)
    if (handler.id == id) return &handler;
  return nullptr;
}

}  // namespace

bool ZorbocxAnalyzerCommands::IsAnalyzerCommand(CommandId id) {
  return id == kGenerateAllPaths || ZorbocxAnalyzerHandlerOf(id) != nullptr;
}

bool ZorbocxAnalyzerCommands::IsEnabled(AnalyzerView& view, CommandId id) {
  // A table command is judged by the view's rule alone; the conditions below apply to Generate All
  // Paths only.
  if (const ZorbocxAnalyzerHandler* handler = ZorbocxAnalyzerHandlerOf(id)) return (view.*handler->enabled)();
  if (id != kGenerateAllPaths) return false;
  // Paths are made while the Analyzer edits, rests and records nothing.
  ViewController* controller = view.GetController();
  // The null tests must stay first, since the later terms call through the controller.
  return controller && controller->GetModel() && controller->GetAnalyzerMode() != 0 &&
         controller->GetAnalyzerEditPermission() != 0 && AnalyzerIdle() == 1 &&
         !controller->GetPathList().IsRecording();
}

bool ZorbocxAnalyzerCommands::Run(AnalyzerView& view, CZorbocxCtrl& control, CommandId id) {
  // Tested again here, so a caller that skipped IsEnabled cannot start a disabled command.
  if (!IsAnalyzerCommand(id) || !IsEnabled(view, id)) return false;
  if (const ZorbocxAnalyzerHandler* handler = ZorbocxAnalyzerHandlerOf(id))
    (view.*handler->run)();
  else
    GenerateAllPaths(view, control);
  // True means that the command was started; a settings dialog the user cancels still ends here.
  return true;
}

void ZorbocxAnalyzerCommands::GenerateAllPaths(AnalyzerView& view, CZorbocxCtrl& control) {
  // Dereferenced without a test because Run has just seen IsEnabled find a controller.
  ViewController& controller = *view.GetController();
  // The dialog opens on the tab of the kind of paths the user works with.
  const bool simulating = controller.GetPathList().GetCurrentGroupKind() == AnalysisPath::kSimulationKind;
  AnalysisSettingsDialog dialog(&controller, false, &control);
  dialog.SetCurrentTab(simulating ? AnalysisSettingsDialog::kSimulationTab : AnalysisSettingsDialog::kAnalysisTab);
  if (ZorbocxAutomation::RunDialog(dialog) != QDialog::Accepted) return;
  // Fetched after the dialog and tested again, because a modal dialog handles events while it is
  // open and the earlier check may no longer hold.
  DiagramModel* layer = controller.GetModel();
  if (!layer) return;
  // The values just confirmed, as the dialog stored them into the layer.
  const AnalysisSettings& s = layer->GetProperties().analysisSettings;
  if (dialog.IsSimulationChosen())
    view.RunSimulation(s.RunCount, s.CyclesPerRun, s.ClearSimulationPaths, s.UseStartEndForRuns, s.TerminateOn);
  else
    view.GeneratePaths(s.PathMode, s.ClearAnalysisPaths, s.UseStartEndForPaths, s.AnalyzeAllLayers);
  PostMessage(&control, kMsgCurrentLayerChanged);
}

}  // namespace vorrel
