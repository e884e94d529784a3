#include "analyzer/ui/analyzer_view.h"

#include "analyzer/analysis_data.h"
#include "analyzer/analysis_settings.h"
#include "analyzer/ui/path_progress_dialog.h"
#include "platform/message_bus.h"
#include "platform/view_window.h"
#include "platform/window_messages.h"
#include "view/undo_step.h"
#include "view/view_controller.h"

namespace vorrel {

namespace {
QString ValuesText(const int* values, size_t count) {
  QStringList texts;
  for (size_t i = 0; i < count; ++i) texts << QString::number(values[i]);
  return texts.join(u' ');
}
}  // namespace

AnalysisData* AnalyzerView::Paths() const { return m_controller ? &m_controller->GetPathList() : nullptr; }

bool AnalyzerView::IsRecording() const {
  const AnalysisData* paths = Paths();
  return paths && paths->IsRecording();
}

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
    paths->StartPath();
    paths->SetRecording(1);
    paths->SetWalkActive(1);
  }
}

void AnalyzerView::OnKeepPath() {
  Record(QStringLiteral("OnKeepPath"));
  if (AnalysisData* paths = Paths()) {
    paths->SetRecording(0);
    paths->SetWalkActive(0);
  }
}

void AnalyzerView::GeneratePaths(const AnalysisSettings& settings) {
  Record(QStringLiteral("GeneratePaths ") + ValuesText(settings.analysisValues.data(), settings.analysisValues.size()));
  AnalysisData* paths = Paths();
  if (!paths) return;
  const auto& values = settings.analysisValues;
  GenerationRequest request;
  request.mode = values[kGenerationModeValue] >= GenerationRequest::kAllPaths &&
                         values[kGenerationModeValue] <= GenerationRequest::kMostLikelyOnly
                     ? values[kGenerationModeValue]
                     : GenerationRequest::kAllPaths;
  request.useStartAndEndBoxes = values[kUseStartAndEndBoxesValue] != 0;
  request.allLayers = values[kAllLayersValue] != 0;
  m_controller->RecordUndo(kUndoGenerateAnalysisPath, -1, nullptr, 0, 0, -1, QString());
  if (values[kClearExistingValue] != 0) paths->DeletePathsOfKind(AnalysisPath::kAnalysisKind);
  if (m_observer) {
    paths->GeneratePaths(request, *m_observer);
  } else {
    PathProgressDialog progress(window());
    paths->GeneratePaths(request, progress);
  }
  SendMessage(this, kMsgRefresh, 0, 1);
  SendMessage(this, kMsgPathRecordingEnded);
  // The diagram lights the current path, on its layer.
  SendMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgShowCurrentPath, 0, 1);
  SetAnalyzerIdle(1);
}

void AnalyzerView::RunSimulation(const AnalysisSettings& settings) {
  Record(QStringLiteral("RunSimulation ") +
         ValuesText(settings.simulationValues.data(), settings.simulationValues.size()));
}

}  // namespace vorrel
