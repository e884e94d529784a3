// Playing a path on the diagram, and replaying a simulation run from its
// seed.

#include "analyzer/analysis_data.h"
#include "analyzer/analyzer_idle.h"
#include "analyzer/path_player.h"
#include "model/box.h"
#include "util/random_generator.h"

#include <numeric>

namespace vorrel {

namespace {
bool PlayStopAsked() { return AnalyzerIdle() != 0; }

// Lights the run's boxes turn by turn with the same draws it made.
Box* ReplayRun(const AnalysisPath& run, PathPlayer& player, int delayMs) {
  Box* start = run.GetSteps().front();
  const bool byVisits = run.GetTermination() == AnalysisPath::kTerminatedOnConditions;
  const qint64 visits = std::accumulate(run.GetVisitCounts().begin(), run.GetVisitCounts().end(), qint64{0});
  qint64 turn = 1;
  int cycle = 0;
  bool going = true;
  Box* last = nullptr;
  BoxArray previous;
  BoxArray active;
  BoxArray next;
  while (!PlayStopAsked()) {
    previous.clear();
    active.assign(1, start);
    while (!PlayStopAsked() && !active.empty() && going) {
      next.clear();
      for (Box* box : active) {
        if (!going) break;
        ++turn;
        box->PickRandomGroup(next);
        box->SetState(Box::kPathHighlight, true);
        last = box;
        if (byVisits && turn >= visits) going = false;
      }
      player.ShowTurn(previous, active);
      player.LetEventsRun();
      player.Pause(delayMs);
      previous.swap(active);
      active.swap(next);
    }
    ++cycle;
    if (!byVisits && cycle >= run.GetCycles()) going = false;
    if (!going) break;
  }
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
    // The generator is put back however the replay ends.
    RandomGenerator& generator = GetGlobalRandomGenerator();
    const RandomGenerator saved = generator;
    generator.seed = path->GetSeed();
    generator.Init();
    last = ReplayRun(*path, player, delayMs);
    generator = saved;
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
  // A stopped play keeps the boxes it lit but ends like any other.
  m_playing = 0;
  player.EndPlay(PlayStopAsked() ? nullptr : last);
}

}  // namespace vorrel
