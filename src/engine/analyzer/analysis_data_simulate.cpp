// Simulation runs: a token set sent through the current layer many times
// along the flow of run_flow.h, each run filed with its seed and visit
// counts. The visit counters of the boxes count one run.

#include "engine/model/analysis_data.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/analyzer_observer.h"
#include "engine/analyzer/condition_evaluator.h"
#include "engine/analyzer/path_group_text.h"
#include "engine/analyzer/run_flow.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/util/random_generator.h"

#include <algorithm>

namespace vorrel {

namespace {

// The pause after each run; shorter once many runs were kept.
constexpr int kRunPauseMs = 5;
constexpr int kBusyRunPauseMs = 1;
constexpr int kBusyRunCount = 100;

constexpr int kInfiniteLoopTextId = 93762;
constexpr int kConditionsUnreachedTextId = 93763;
constexpr int kConditionHeadingTextId = 93764;

bool SimulationStopAsked() { return AnalyzerIdle() != 0; }

}  // namespace

// One simulation over the analysis data.
class Simulator : public RunFlow {
 public:
  Simulator(AnalysisData& data, const SimulationRequest& request, AnalyzerObserver& observer)
      : m_data(data), m_request(request), m_observer(observer), m_terminateOn(request.terminateOn) {}

  void Run();

 private:
  // False when the simulation cannot start.
  bool Prepare(DiagramModel& layer);
  // False when the simulation stops.
  bool RunOnce(int run);
  void FileRun(qint32 seed);
  // A box reached for the first time becomes a step of the run.
  void Reach(Box* box) override {
    if (box->GetVisitCounter() == 0) m_scratch.AddBox(box);
  }
  // Watches for flows that never end; false when the simulation must stop.
  bool Counted(Box* box) override;
  // The box's values join the sums; false once the condition ends the run.
  bool GoesOn(Box* box) override;
  bool IsEndBox(const Box* box) const override { return m_data.IsEndBox(box); }
  void BeginTurn() override { m_observer.Progress(++m_step, m_run); }
  void BeforeBox() override { m_observer.LetEventsRun(); }
  // The start boxes of the pairs in the layer, else its top-level boxes.
  void CollectStartBoxes(DiagramModel& layer);

  AnalysisData& m_data;
  const SimulationRequest& m_request;
  AnalyzerObserver& m_observer;
  int m_terminateOn;
  ConditionEvaluator m_evaluator;
  std::unique_ptr<PathGroup> m_group;
  std::vector<Box*> m_starts;
  AnalysisPath m_scratch;
  FiledPathDescriptions m_descriptions;
  int m_run = 0;
  int m_step = 0;
  int m_keptCounter = 1;
  int m_pause = kRunPauseMs;
  qint64 m_stepLimit = 0;
  qint64 m_sincePrompt = 0;
  bool m_conditionUsed = false;
  bool m_conditionEnded = false;
};

void Simulator::CollectStartBoxes(DiagramModel& layer) {
  m_starts.clear();
  if (m_request.useStartAndEndBoxes) {
    m_data.ResolveStartBoxes(&layer);
    m_starts = m_data.GetStartBoxes();
  }
  if (m_starts.empty() && layer.GetRootBox()) {
    for (Box* box = layer.GetRootBox()->GetFirstChild(); box; box = box->GetNextSibling()) m_starts.push_back(box);
  }
}

bool Simulator::Prepare(DiagramModel& layer) {
  const DataFieldList& fields = layer.GetDataFields();
  m_evaluator.SetFieldCount(fields.GetFieldCount());
  m_group = std::make_unique<PathGroup>();
  m_group->SetCondition(m_data.GetTerminationCondition());
  // The group keeps the pairs its runs used, so that a replay ends at the
  // same end boxes.
  if (m_request.useStartAndEndBoxes) {
    m_group->GetStartPairs() = m_data.GetStartPairs();
    m_group->GetEndPairs() = m_data.GetEndPairs();
  }
  m_data.ResolveEndBoxes(m_request.useStartAndEndBoxes);
  const QString& condition = m_group->GetCondition();
  m_evaluator.SetCondition(condition);
  if (m_evaluator.IsDisabled()) m_terminateOn = SimulationRequest::kLastCycle;
  // A condition that cannot be read would end every run at its first box:
  // the user hears why before anything is filed.
  QString error;
  if (m_terminateOn != SimulationRequest::kLastCycle &&
      !ConditionEvaluator::CheckSyntax(condition, fields.GetFieldCount(), &error)) {
    m_observer.ShowMessage(error);
    return false;
  }
  CollectStartBoxes(layer);
  WritePathGroupText(*m_group, m_data, AnalysisPath::kSimulationKind, m_terminateOn, m_request.useStartAndEndBoxes,
                     m_request.runs, m_request.cycles);
  if (!condition.isEmpty() && m_terminateOn != SimulationRequest::kLastCycle) {
    m_group->SetDescription(m_group->GetDescription() + AnalyzerText(kConditionHeadingTextId) +
                            QStringLiteral("\r\n") + fields.FormulaToNames(condition) + QStringLiteral("\r\n"));
  }
  return true;
}

bool Simulator::Counted(Box* box) {
  ++m_sincePrompt;
  if (m_terminateOn == SimulationRequest::kCondition && m_sincePrompt >= m_stepLimit) {
    if (m_observer.AskYesNo(AnalyzerText(kConditionsUnreachedTextId))) {
      SetAnalyzerIdle(1);
      return false;
    }
    m_sincePrompt = 0;
  }
  if (m_terminateOn != SimulationRequest::kCondition &&
      box->GetVisitCounter() > qint64(m_request.cycles) * kVisitsPerCycle) {
    m_observer.ShowMessage(AnalyzerText(kInfiniteLoopTextId));
    SetAnalyzerIdle(1);
    return false;
  }
  return true;
}

bool Simulator::GoesOn(Box* box) {
  if (m_terminateOn == SimulationRequest::kLastCycle) return true;
  m_conditionUsed = true;
  if (m_evaluator.Evaluate(box) != 0) return true;
  m_conditionEnded = true;
  return false;
}

bool Simulator::RunOnce(int run) {
  m_evaluator.Reset();
  qint64 boxes = 0;
  LayerList& layers = *m_data.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    if (BoxList* list = layers.GetAt(i) ? layers.GetAt(i)->GetBoxList() : nullptr) {
      list->ResetVisitCounts();
      boxes += list->GetCount();
    }
  }
  // As many processed boxes per box and cycle without the condition being
  // met ask the user whether to go on.
  m_stepLimit = std::max<qint64>(1, boxes * m_request.cycles * kVisitsPerCycle);
  // Every start box is drawn as often as the others; the seed is taken
  // after this draw, so that a replay from it walks the same run.
  RandomGenerator& generator = GetGlobalRandomGenerator();
  const int n = static_cast<int>(m_starts.size());
  const int k = std::min(static_cast<int>(generator.Next() * n), n - 1);
  Box* start = m_starts[static_cast<std::size_t>(k)];
  const qint32 seed = generator.seed;

  m_scratch.ClearSteps();
  m_sincePrompt = 0;
  m_conditionUsed = false;
  m_conditionEnded = false;
  m_run = run;
  m_step = 0;
  Walk(start, m_request.cycles, m_terminateOn != SimulationRequest::kCondition);
  if (SimulationStopAsked()) return false;
  m_observer.Progress(0, m_keptCounter);
  if (m_terminateOn != SimulationRequest::kCondition || m_conditionUsed) FileRun(seed);
  m_observer.LetEventsRun();
  m_scratch.ClearSteps();
  if (m_keptCounter > kBusyRunCount) m_pause = kBusyRunPauseMs;
  m_observer.Pause(m_pause);
  return true;
}

void Simulator::FileRun(qint32 seed) {
  AnalysisPath* path = m_data.AddNewPath();
  if (!path) return;
  path->CopyFrom(m_scratch);
  ++m_keptCounter;
  path->SetRecording(0);
  path->SetKind(AnalysisPath::kSimulationKind);
  path->SetCycles(m_request.cycles);
  path->SetSeed(seed);
  path->SetTermination(m_conditionEnded ? AnalysisPath::kTerminatedOnConditions : AnalysisPath::kTerminatedOnStop);
  path->TakeVisitCountsFromBoxes();
  m_descriptions.Describe(*path);
  // Only this engine files into its new group, so the next id is the count.
  AnalysisData::FilePathInGroup(*m_group, *path, m_group->GetPathCount() + 1);
}

void Simulator::Run() {
  SetAnalyzerIdle(0);
  m_observer.Begin();
  LayerList* layers = m_data.GetLayerList();
  DiagramModel* layer = layers ? layers->GetCurrentLayer() : nullptr;
  if (layer && Prepare(*layer) && !m_starts.empty()) {
    for (int i = 0; i < layers->GetLayerCount(); ++i) {
      DiagramModel* each = layers->GetAt(i);
      if (BoxList* boxes = each ? each->GetBoxList() : nullptr) boxes->BuildBranchRecords(each->GetStatements());
    }
    for (int run = 1; run <= m_request.runs; ++run) {
      if (!RunOnce(run)) break;
    }
  }
  FileEngineGroup(m_data, m_scratch, std::move(m_group), AnalysisPath::kSimulationKind, m_observer);
}

void AnalysisData::RunSimulation(const SimulationRequest& request, AnalyzerObserver& observer) {
  Simulator(*this, request, observer).Run();
}

}  // namespace vorrel
