// Simulation runs: a token set sent through the current layer many times.
// Each box passes the token to successors drawn by the percentages of its
// lines; successors of one group all take it, and where such parallel
// branches meet again the tokens wait for each other. A LOOP box walks its
// body as often as its loop count says. The visit counters of the boxes
// count one run.

#include "analyzer/analysis_data.h"

#include "analyzer/analyzer_idle.h"
#include "analyzer/analyzer_observer.h"
#include "analyzer/condition_evaluator.h"
#include "analyzer/path_group_text.h"
#include "model/box.h"
#include "model/box_format.h"
#include "model/box_list.h"
#include "model/branch_record.h"
#include "model/data_field_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "util/random_generator.h"

#include <algorithm>

namespace vorrel {

namespace {

// The pause after each run; shorter once many runs were kept.
constexpr int kRunPauseMs = 5;
constexpr int kBusyRunPauseMs = 1;
constexpr int kBusyRunCount = 100;
// A box reached more often than this many times per cycle is taken for a
// flow that never ends; as many processed boxes per box and cycle without
// the condition being met ask the user whether to go on.
constexpr qint64 kVisitsPerCycle = 1000;
// LOOP bodies inside LOOP bodies deeper than this are walked as skipped,
// so that no flow can exhaust the stack.
constexpr int kMostNestedLoops = 256;

constexpr int kInfiniteLoopTextId = 93762;
constexpr int kConditionsUnreachedTextId = 93763;
constexpr int kConditionHeadingTextId = 93764;

bool SimulationStopAsked() { return AnalyzerIdle() != 0; }

bool HasSumGroup(const Box* box) { return box && box->GetFormat().Get(BoxFormat::Field::AnalyzerFlag) != 0; }

}  // namespace

// One simulation over the analysis data.
class Simulator {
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
  // Counts a visit of the box and watches for flows that never end; false
  // when the simulation must stop.
  bool CountVisit(Box* box);
  // The box's values join the sums; false once the condition ends the run.
  bool Evaluate(Box* box);
  bool LoopBody(Box* loop, BoxArray* next, int depth);
  void AddFirstVisit(Box* box) {
    if (box->GetVisitCounter() == 0) m_scratch.AddBox(box);
  }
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
  BoxArray m_joins;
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
  m_group->GetStartPairs() = m_data.GetStartPairs();
  m_group->GetEndPairs() = m_data.GetEndPairs();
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

bool Simulator::CountVisit(Box* box) {
  box->SetVisitCounter(box->GetVisitCounter() + 1);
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

bool Simulator::Evaluate(Box* box) {
  if (m_terminateOn == SimulationRequest::kLastCycle) return true;
  m_conditionUsed = true;
  if (m_evaluator.Evaluate(box) != 0) return true;
  m_conditionEnded = true;
  return false;
}

// Walks the body of a LOOP box as often as its loop count says, unless the
// draw at the LOOP box goes straight to its UNTIL box. The body is the part
// of the flow between the two in list order. Puts the UNTIL box into next,
// when given, unless the run ended.
bool Simulator::LoopBody(Box* loop, BoxArray* next, int depth) {
  const BranchRecord* record = loop ? loop->GetBranchRecord() : nullptr;
  if (!record) return true;
  const int count = record->GetLoopCount();
  Box* drawn = loop->PickRandomTarget();
  Box* until = loop->FindUntilChild();
  if (!drawn) return true;
  if (!until || drawn == until || depth > kMostNestedLoops) {
    if (until && next) next->push_back(until);
    return true;
  }
  const int first = loop->GetPosition();
  const int last = until->GetPosition();
  bool result = true;
  for (int repeat = 0; repeat < std::max(count, 1) && result; ++repeat) {
    Box* body = loop->FindFirstNonUntilChild();
    if (!body) break;
    AddFirstVisit(body);
    if (!CountVisit(body)) return false;
    if (m_data.IsEndBox(body)) break;
    result = Evaluate(body);
    Box* p = body->PickRandomTarget();
    while (p && result && p != loop && p != until && p->GetPosition() > first && p->GetPosition() < last) {
      if (SimulationStopAsked()) return false;
      AddFirstVisit(p);
      if (!CountVisit(p)) return false;
      if (m_data.IsEndBox(p)) break;
      result = Evaluate(p);
      if (result && p->IsLoop()) {
        result = LoopBody(p, nullptr, depth + 1);
        p = p->FindUntilChild();
      } else {
        p = p->PickRandomTarget();
      }
    }
  }
  if (result && next) next->push_back(until);
  return result;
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
  m_stepLimit = std::max<qint64>(1, boxes * m_request.cycles * kVisitsPerCycle);
  // Every start box is drawn as often as the others; the seed is taken
  // after this draw, so that a replay from it walks the same run.
  RandomGenerator& generator = GetGlobalRandomGenerator();
  const int n = static_cast<int>(m_starts.size());
  const int k = std::min(static_cast<int>(generator.Next() * n), n - 1);
  Box* start = m_starts[static_cast<std::size_t>(k)];
  const qint32 seed = generator.seed;

  m_scratch.ClearSteps();
  m_joins.clear();
  m_sincePrompt = 0;
  m_conditionUsed = false;
  m_conditionEnded = false;
  bool going = true;
  int cycle = 0;
  int step = 0;
  BoxArray active;
  BoxArray next;
  BoxArray drawn;
  while (!SimulationStopAsked()) {
    active.assign(1, start);
    while (!active.empty() && going && !SimulationStopAsked()) {
      m_observer.Progress(++step, run);
      next.clear();
      for (Box* box : active) {
        m_observer.LetEventsRun();
        if (SimulationStopAsked()) break;
        AddFirstVisit(box);
        if (m_joins.Contains(box)) {
          if (box->GetVisitCounter() == 0) box->SetVisitCounter(1);
          // The token waits here for the other branches.
          if (box->GetParent() && !HasSumGroup(box->GetParent())) continue;
        }
        if (!CountVisit(box)) break;
        if (m_data.IsEndBox(box)) {
          const Box* parent = box->GetParent();
          if (!(parent && parent->IsPlainBox() && HasSumGroup(parent))) break;
        }
        going = Evaluate(box);
        if (!going) break;
        if (box->IsLoop()) {
          going = LoopBody(box, &next, 0);
        } else if (box->IsPlainBox()) {
          drawn.clear();
          box->PickRandomGroup(drawn);
          Box* join = box->FindChild(0);
          if (!HasSumGroup(box) && drawn.size() > 1 && join) m_joins.push_back(join);
          next.insert(next.end(), drawn.begin(), drawn.end());
        } else {
          box->PickRandomGroup(next);
        }
        if (!going) break;
      }
      if (next.empty() && !m_joins.empty()) {
        Box* join = m_joins.back();
        m_joins.pop_back();
        join->PickRandomGroup(next);
      }
      active.swap(next);
    }
    ++cycle;
    if (m_terminateOn != SimulationRequest::kCondition && going && cycle >= m_request.cycles) going = false;
    if (!going) break;
  }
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
