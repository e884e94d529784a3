// Generate All Paths: a depth-first walk over the successors of every
// start box. The marks of the boxes say which boxes are on the route being
// explored, the cursors of their branch records which successors were tried.

#include "engine/model/analysis_data.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/analyzer_observer.h"
#include "engine/analyzer/path_group_text.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/build_variant.h"

#include <algorithm>

namespace vorrel {

namespace {

// The pause after each route; shorter once many paths were kept.
constexpr int kRoutePauseMs = 5;
constexpr int kBusyRoutePauseMs = 1;
constexpr int kBusyPathCount = 100;

bool StopAsked() { return AnalyzerIdle() != 0; }

Box* NextUntriedSuccessor(const Box* box) {
  BranchRecord* record = box->GetBranchRecord();
  return record ? record->NextTarget() : nullptr;
}

bool HasUntriedSuccessor(const Box* box) {
  const BranchRecord* record = box->GetBranchRecord();
  return record && record->HasMoreTargets();
}

void ResetSuccessorCursor(const Box* box) {
  if (BranchRecord* record = box->GetBranchRecord()) record->ResetCursor();
}

void MarkSteps(const AnalysisPath& path, quint8 mark) {
  for (Box* box : path.GetSteps()) box->SetMark(mark);
}

// The layers' boxes unmarked, with fresh branch records whose cursors
// stand at their first branch.
void PrepareLayers(LayerList& layers) {
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel* layer = layers.GetAt(i);
    BoxList* boxes = layer ? layer->GetBoxList() : nullptr;
    if (!boxes) continue;
    boxes->SetMarkAll(0);
    boxes->BuildBranchRecords(layer->GetStatements());
    boxes->ResetBranchCursors();
  }
}

void ClearLayerMarks(LayerList& layers) {
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    if (BoxList* boxes = layers.GetAt(i) ? layers.GetAt(i)->GetBoxList() : nullptr) boxes->SetMarkAll(0);
  }
}

}  // namespace

// The walk of one generation over the analysis data.
class PathGenerator {
 public:
  PathGenerator(AnalysisData& data, const GenerationRequest& request, AnalyzerObserver& observer)
      : m_data(data), m_request(request), m_observer(observer) {}

  void Run();

 private:
  bool Extend(AnalysisPath& path, bool mostLikely);
  void Backtrack(AnalysisPath& path);
  void WalkFrom(Box* start);
  void FileCopy();
  std::vector<Box*> StartBoxesOf(DiagramModel* layer);

  AnalysisData& m_data;
  const GenerationRequest& m_request;
  AnalyzerObserver& m_observer;
  AnalysisPath m_scratch;
  FiledPathDescriptions m_descriptions;
  std::unique_ptr<PathGroup> m_group;
  int m_keptCounter = 1;
  int m_pause = kRoutePauseMs;
};

// The most likely walk follows the most probable branch of each box and
// does not look at the stop flag; the descent takes the next untried one.
bool PathGenerator::Extend(AnalysisPath& path, bool mostLikely) {
  Box* q = path.GetLastBox();
  if (!q) return false;
  path.SetTermination(AnalysisPath::kTerminatedOnStop);
  while (Box* s = mostLikely ? q->GetMostLikelySuccessor() : NextUntriedSuccessor(q)) {
    path.AddBox(s);
    if (!mostLikely && StopAsked()) return false;
    if (s->IsMarked()) {
      // The repeated box stays as the last step.
      path.SetTermination(AnalysisPath::kTerminatedOnLoop);
      break;
    }
    s->SetMark(1);
    if (m_data.IsEndBox(s)) break;
    q = s;
  }
  return true;
}

void PathGenerator::Backtrack(AnalysisPath& path) {
  if (StopAsked()) return;
  MarkSteps(path, 0);
  if (path.GetTermination() == AnalysisPath::kTerminatedOnLoop) path.RemoveLastStep();
  const std::vector<Box*>& steps = path.GetSteps();
  for (int i = path.GetStepCount() - 1; i >= 0; --i) {
    Box* box = steps[static_cast<std::size_t>(i)];
    // A route ends at an end box: its successors are never tried from it.
    const bool endsHere = i > 0 && m_data.IsEndBox(box);
    if (!endsHere && HasUntriedSuccessor(box)) break;
    if (std::find(steps.begin(), steps.begin() + i, box) == steps.begin() + i) ResetSuccessorCursor(box);
    path.RemoveLastStep();
  }
  MarkSteps(path, 1);
}

void PathGenerator::FileCopy() {
  AnalysisPath* path = m_data.AddNewPath();
  if (!path) return;
  path->CopyFrom(m_scratch);
  ++m_keptCounter;
  path->SetRecording(0);
  path->SetKind(AnalysisPath::kAnalysisKind);
  m_descriptions.Describe(*path);
  // Only this engine files into its new group, so the next id is the count.
  AnalysisData::FilePathInGroup(*m_group, *path, m_group->GetPathCount() + 1);
}

std::vector<Box*> PathGenerator::StartBoxesOf(DiagramModel* layer) {
  std::vector<Box*> starts;
  if (m_request.useStartAndEndBoxes) {
    m_data.ResolveStartBoxes(layer);
    starts = m_data.GetStartBoxes();
  }
  if (starts.empty() && layer->GetRootBox()) {
    for (Box* box = layer->GetRootBox()->GetFirstChild(); box; box = box->GetNextSibling()) starts.push_back(box);
  }
  return starts;
}

void PathGenerator::WalkFrom(Box* start) {
  if (BoxList* boxes = start->GetModel() ? start->GetModel()->GetBoxList() : nullptr) boxes->SetMarkAll(0);
  m_scratch.ClearSteps();
  m_scratch.AddBox(start);
  start->SetMark(1);
  if (m_request.mode == GenerationRequest::kMostLikelyOnly) {
    if (Extend(m_scratch, true)) FileCopy();
    return;
  }
  int route = 1;
  while (Extend(m_scratch, false)) {
    if (StopAsked()) break;
    m_observer.Progress(route++, m_keptCounter);
    bool keep = m_request.mode == GenerationRequest::kAllPaths || m_request.mode == m_scratch.GetTermination();
    Box* last = m_scratch.GetLastBox();
    if (keep && m_request.useStartAndEndBoxes && !m_data.GetEndBoxes().empty() && !m_data.IsEndBox(last) &&
        m_data.IsInEndBoxLayer(last))
      keep = false;
    if (keep) FileCopy();
    m_observer.LetEventsRun();
    Backtrack(m_scratch);
    if (m_keptCounter > kBusyPathCount) m_pause = kBusyRoutePauseMs;
    m_observer.Pause(m_pause);
  }
}

void PathGenerator::Run() {
  LayerList* layers = m_data.GetLayerList();
  SetAnalyzerIdle(0);
  m_observer.Begin();
  m_group = std::make_unique<PathGroup>();
  m_data.ResolveStartBoxes(nullptr);
  m_data.ResolveEndBoxes(m_request.useStartAndEndBoxes);
  WritePathGroupText(*m_group, m_data, AnalysisPath::kAnalysisKind, m_request.mode, m_request.useStartAndEndBoxes, 0, 0);
  if (layers) {
    PrepareLayers(*layers);
    const int first = m_request.allLayers ? 0 : layers->GetCurrentLayerIndex();
    const int last = m_request.allLayers ? layers->GetLayerCount() - 1 : first;
    for (int i = first; i <= last && i >= 0 && !StopAsked(); ++i) {
      DiagramModel* layer = layers->GetAt(i);
      if (!layer) continue;
      for (Box* start : StartBoxesOf(layer)) {
        if (StopAsked()) break;
        WalkFrom(start);
      }
    }
    ClearLayerMarks(*layers);
  }
  FileEngineGroup(m_data, m_scratch, std::move(m_group), AnalysisPath::kAnalysisKind, m_observer);
}

void AnalysisData::GeneratePaths(const GenerationRequest& request, AnalyzerObserver& observer) {
  // The viewer shows the paths a document keeps and makes none.
  if (IsViewerBuild()) {
    SetAnalyzerIdle(1);
    return;
  }
  PathGenerator(*this, request, observer).Run();
}

}  // namespace vorrel
