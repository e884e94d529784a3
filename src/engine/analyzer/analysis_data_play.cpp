// Playing a path on the diagram, and replaying a simulation run from its
// seed.

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/path_player.h"
#include "engine/analyzer/run_flow.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/path_end_mark.h"
#include "engine/util/random_generator.h"

#include <algorithm>
#include <numeric>

namespace vorrel {

namespace {
bool PlayStopAsked() { return AnalyzerIdle() != 0; }

// Lights a run's boxes turn by turn as its tokens reach them again: the
// simulation's own flow from the run's start box with the same draws,
// ended where the run ended, after its cycles or, for a run its condition
// ended, at its last counted visit.
class RunReplay : public RunFlow {
 public:
  RunReplay(const AnalysisPath& run, std::vector<Box*> endBoxes, PathPlayer& player, int delayMs)
      : m_run(run), m_endBoxes(std::move(endBoxes)), m_player(player), m_delayMs(delayMs),
        m_byVisits(run.GetTermination() == AnalysisPath::kTerminatedOnConditions),
        m_visits(std::accumulate(run.GetVisitCounts().begin(), run.GetVisitCounts().end(), qint64{0})) {}

  // The box lit last.
  Box* Play() {
    Walk(m_run.GetSteps().front(), m_run.GetCycles(), !m_byVisits);
    return m_last;
  }

 protected:
  void Reach(Box* box) override {
    box->SetState(Box::kPathHighlight, true);
    m_turn.push_back(box);
    m_last = box;
  }
  // The lines may have changed since the run: a flow that no longer ends
  // is given up as the simulation gives it up.
  bool Counted(Box* box) override {
    return m_byVisits || box->GetVisitCounter() <= qint64(m_run.GetCycles()) * kVisitsPerCycle;
  }
  bool GoesOn(Box*) override { return !m_byVisits || GetCountedVisits() < m_visits; }
  bool IsEndBox(const Box* box) const override {
    return std::find(m_endBoxes.begin(), m_endBoxes.end(), box) != m_endBoxes.end();
  }
  void EndTurn() override {
    m_player.ShowTurn(m_previous, m_turn);
    m_player.LetEventsRun();
    m_player.Pause(m_delayMs);
    m_previous.swap(m_turn);
    m_turn.clear();
  }

 private:
  const AnalysisPath& m_run;
  const std::vector<Box*> m_endBoxes;
  PathPlayer& m_player;
  const int m_delayMs;
  const bool m_byVisits;
  const qint64 m_visits;
  BoxArray m_previous;
  BoxArray m_turn;
  Box* m_last = nullptr;
};

// The end boxes the run's group kept.
std::vector<Box*> EndBoxesOf(const AnalysisData& data, const AnalysisPath& run) {
  std::vector<Box*> boxes;
  const PathGroup* group = data.FindGroupOf(&run);
  const LayerList* layers = data.GetLayerList();
  if (!group || !layers) return boxes;
  for (const auto& [boxNumber, layerNumber] : group->GetEndPairs()) {
    if (layerNumber < 0 || layerNumber >= layers->GetLayerCount()) continue;
    if (Box* box = layers->GetBoxAt(boxNumber, layerNumber)) boxes.push_back(box);
  }
  return boxes;
}

// The box lit last, null for none.
Box* ReplayRun(AnalysisData& data, const AnalysisPath& run, PathPlayer& player, int delayMs) {
  // The flow is walked as the simulation walked it: with the branches the
  // lines give, from counters at zero, ending at the end boxes the run's
  // group kept.
  data.BuildBranchRecords();
  LayerList* layers = data.GetLayerList();
  for (int i = 0; layers && i < layers->GetLayerCount(); ++i) {
    if (BoxList* boxes = layers->GetAt(i) ? layers->GetAt(i)->GetBoxList() : nullptr) boxes->ResetVisitCounts();
  }
  RunReplay replay(run, EndBoxesOf(data, run), player, delayMs);
  // The generator is put back however the replay ends.
  RandomGenerator& generator = GetGlobalRandomGenerator();
  const RandomGenerator saved = generator;
  generator.seed = run.GetSeed();
  generator.Init();
  Box* last = replay.Play();
  generator = saved;
  return last;
}
}  // namespace

void AnalysisData::PlayPath(AnalysisPath* path, PathPlayer& player, int delayMs) {
  if (PlayStopAsked()) return;
  if (!path) path = GetCurrentPath();
  if (!path || path->GetSteps().empty()) return;
  m_playing = 1;
  player.BeginPlay();
  Box* last = nullptr;
  if (path->GetKind() == AnalysisPath::kSimulationKind) {
    last = ReplayRun(*this, *path, player, delayMs);
  } else {
    for (Box* box : path->GetSteps()) {
      if (PlayStopAsked()) break;
      player.LetEventsRun();
      if (box->IsHidden()) continue;
      box->SetState(Box::kPathHighlight, true);
      player.ShowStep(box, last);
      last = box;
      player.LetEventsRun();
      player.Pause(delayMs);
    }
  }
  // A stopped play keeps the boxes it lit but ends like any other; only a
  // play that ran to its end marks where the path ended.
  const bool stopped = PlayStopAsked();
  if (last && !stopped) SetPathEndMark(*last, true);
  m_playing = 0;
  player.EndPlay(stopped ? nullptr : last);
}

}  // namespace vorrel
