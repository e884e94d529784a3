/*
 * Carries out the Analyzer's path commands on the path list of the view's controller: recording by
 * hand, merging, generating and simulating. Each command first notes its name with Record and then
 * does nothing more without a controller. Generation and simulation turn the dialog's value arrays
 * into a request, record an undo step, clear old paths if asked and pass the engine call to
 * RunEngine, which finishes both in the same way.
 */
#include "analyzer/ui/analyzer_view.h"

#include "analyzer/analysis_data.h"
#include "analyzer/analysis_settings.h"
#include "analyzer/ui/merge_paths_dialog.h"
#include "analyzer/ui/path_progress_dialog.h"
#include "platform/message_beep.h"
#include "platform/message_bus.h"
#include "platform/view_window.h"
#include "platform/window_messages.h"
#include "view/undo_step.h"
#include "view/view_controller.h"

#include <algorithm>

namespace vorrel {

namespace {
// Runs and cycles per run lie between these.
constexpr int kLeastRunValue = 1;
constexpr int kMostRunValue = 1000;

// The values 1, 0, 1, 0 give "1 0 1 0", which the commands append to their name in the record.
QString ValuesText(const int* values, size_t count) {
  QStringList texts;
  for (size_t i = 0; i < count; ++i) texts << QString::number(values[i]);
  return texts.join(u' ');
}
}  // namespace

// Null until SetController has supplied a controller.
AnalysisData* AnalyzerView::Paths() const { return m_controller ? &m_controller->GetPathList() : nullptr; }

bool AnalyzerView::IsRecording() const {
  const AnalysisData* paths = Paths();
  return paths && paths->IsRecording();
}

// The controller is tested first, so a true result also tells the callers that Paths() is not
// null. They rely on this and use it without a test of their own.
bool AnalyzerView::PathsEditable() const {
  return m_controller && m_controller->GetAnalyzerMode() != 0 && m_controller->GetAnalyzerEditPermission() != 0 &&
         AnalyzerIdle() == 1 && !IsRecording();
}

bool AnalyzerView::OnUpdatePlayPath() const { return PathsEditable() && Paths()->GetCurrentPath() != nullptr; }

bool AnalyzerView::OnUpdatePlayAllPaths() const { return PathsEditable() && Paths()->GetPathCount() > 0; }

bool AnalyzerView::OnUpdateStartNewPath() const { return PathsEditable(); }

void AnalyzerView::OnStartNewPath() {
  Record(QStringLiteral("OnStartNewPath"));
  if (AnalysisData* paths = Paths()) {
    paths->StartManualPath();
    paths->SetRecording(1);
    paths->SetWalkActive(1);
    paths->SetTreeDirty(1);
  }
}

void AnalyzerView::OnKeepPath() {
  Record(QStringLiteral("OnKeepPath"));
  if (AnalysisData* paths = Paths()) {
    // The path and the list each have a recording flag, and IsRecording reads only the list's, so
    // both are cleared.
    if (AnalysisPath* path = paths->GetCurrentPath()) path->SetRecording(0);
    paths->SetRecording(0);
    paths->SetWalkActive(0);
    paths->SetTreeDirty(1);
  }
}

bool AnalyzerView::OnUpdateMergePaths() const {
  if (!PathsEditable()) return false;
  int selected = 0;
  for (int i = 0; i < Paths()->GetPathCount(); ++i) selected += Paths()->GetPath(i)->IsSelected() ? 1 : 0;
  return selected >= 2;
}

void AnalyzerView::OnMergePaths() {
  Record(QStringLiteral("OnMergePaths"));
  AnalysisData* paths = Paths();
  if (!paths) return;
  // Runs are replayed from their seeds, not walked step by step: they take
  // no part.
  QStringList names;
  // Holds the place in the full path list for the name at the same position. If paths 0, 2 and 5
  // are selected and 2 is a simulation, names has two entries and indexes holds 0 and 5.
  std::vector<int> indexes;
  for (int i = 0; i < paths->GetPathCount(); ++i) {
    const AnalysisPath* path = paths->GetPath(i);
    if (!path->IsSelected() || path->GetKind() == AnalysisPath::kSimulationKind) continue;
    names << path->GetName();
    indexes.push_back(i);
  }
  // Happens when only simulation paths are selected, since OnUpdateMergePaths counts those too.
  if (indexes.empty()) {
    MessageBeep();
    paths->SetSelectedAll(0);
    return;
  }
  std::vector<int> order;
  // A runner set with SetMergeDialogRunner answers instead of the dialog. Cancelling gives false
  // and leaves the selection as it was, while saving an empty order beeps and clears it.
  const bool saved = m_mergeDialog ? m_mergeDialog(names, indexes, order) : [&] {
    MergePathsDialog dialog(names, indexes, window());
    if (dialog.exec() != QDialog::Accepted) return false;
    order = dialog.GetReferences();
    return true;
  }();
  if (!saved) return;
  if (order.empty()) {
    MessageBeep();
    paths->SetSelectedAll(0);
    return;
  }
  paths->SetSelectedAll(0);
  // Recorded before the new path is made, and only after the early exits, so a cancelled merge
  // leaves no undo step.
  m_controller->RecordUndo(kUndoGenerateManualPath, -1, nullptr, 0, 0, -1, QString());
  // The merge is a manual recording without clicks: the start makes a new path current, MergePaths
  // fills it and OnKeepPath ends the recording. Both commands add their own names to the record as
  // well.
  OnStartNewPath();
  paths->MergePaths(paths->GetCurrentPath(), order);
  OnKeepPath();
  SendMessage(this, kMsgRefresh, 0, 1);
  SendMessage(this, kMsgPathRecordingEnded);
}

void AnalyzerView::GeneratePaths(const AnalysisSettings& settings) {
  Record(QStringLiteral("GeneratePaths ") + ValuesText(settings.analysisValues.data(), settings.analysisValues.size()));
  AnalysisData* paths = Paths();
  if (!paths) return;
  const auto& values = settings.analysisValues;
  GenerationRequest request;
  // The settings dialog accepts any number from 0 up, so a mode outside the known range falls back
  // to kAllPaths.
  request.mode = values[kGenerationModeValue] >= GenerationRequest::kAllPaths &&
                         values[kGenerationModeValue] <= GenerationRequest::kMostLikelyOnly
                     ? values[kGenerationModeValue]
                     : GenerationRequest::kAllPaths;
  request.useStartAndEndBoxes = values[kUseStartAndEndBoxesValue] != 0;
  request.allLayers = values[kAllLayersValue] != 0;
  m_controller->RecordUndo(kUndoGenerateAnalysisPath, -1, nullptr, 0, 0, -1, QString());
  // Stands after RecordUndo, so the undo step is recorded while the old paths are still there, and
  // before the engine adds new ones.
  if (values[kClearExistingValue] != 0) paths->DeletePathsOfKind(AnalysisPath::kAnalysisKind);
  RunEngine([&](AnalyzerObserver& observer) { paths->GeneratePaths(request, observer); });
}

void AnalyzerView::RunSimulation(const AnalysisSettings& settings) {
  Record(QStringLiteral("RunSimulation ") +
         ValuesText(settings.simulationValues.data(), settings.simulationValues.size()));
  AnalysisData* paths = Paths();
  if (!paths) return;
  const auto& values = settings.simulationValues;
  SimulationRequest request;
  // Out-of-range counts are pulled to the nearest limit: 0 runs become 1, and 5000 become 1000.
  request.runs = std::clamp(values[kRunCountValue], kLeastRunValue, kMostRunValue);
  request.cycles = std::clamp(values[kCyclesPerRunValue], kLeastRunValue, kMostRunValue);
  request.terminateOn = values[kTerminateOnValue] >= SimulationRequest::kLastCycle &&
                                values[kTerminateOnValue] <= SimulationRequest::kCycleAndCondition
                            ? values[kTerminateOnValue]
                            : SimulationRequest::kLastCycle;
  request.useStartAndEndBoxes = values[kUseStartAndEndForRunsValue] != 0;
  m_controller->RecordUndo(kUndoGenerateSimulationPath, -1, nullptr, 0, 0, -1, QString());
  if (values[kClearSimulationValue] != 0) paths->DeletePathsOfKind(AnalysisPath::kSimulationKind);
  RunEngine([&](AnalyzerObserver& observer) { paths->RunSimulation(request, observer); });
}

// Both callers return early without a controller, so m_controller and Paths() are used here
// without a test.
void AnalyzerView::RunEngine(const std::function<void(AnalyzerObserver&)>& engine) {
  if (m_observer) {
    engine(*m_observer);
  } else {
    // The progress window lives only for this block, so the engine must not keep the observer
    // after it returns.
    PathProgressDialog progress(window());
    engine(progress);
  }
  // The explorer totals the paths when it shows them again; until it is
  // built the view does it.
  Paths()->RecalculateAll();
  SendMessage(this, kMsgRefresh, 0, 1);
  SendMessage(this, kMsgPathRecordingEnded);
  // The diagram lights the current path, on its layer.
  SendMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgShowCurrentPath, 0, 1);
  // PathsEditable asks for exactly 1, so this lets the path commands be offered again however the
  // engine left the value.
  SetAnalyzerIdle(1);
}

}  // namespace vorrel
