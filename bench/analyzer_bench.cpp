// The analyzer's engines with their observer silent: generating every path
// of a flow of rejoining decisions, simulation runs over a long process,
// and totalling many paths.
#include "engine/analyzer/analyzer_observer.h"
#include "engine/analyzer/branching_box_search.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"

#include "generated_scripts.h"
#include "gui_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using vorrel::Box;

// A layer of k two-way decisions, each of whose branches rejoins at the
// next decision: 2^k routes from the first box to the last.
struct DecisionChain {
  // Each decision adds three boxes to the first one, so k decisions give 3k + 1 boxes, 31 for k =
  // 10. With k = 0 the loop adds nothing and a single unconnected box remains.
  explicit DecisionChain(int decisions, int values = 0) {
    layer = layers.AddLayer();
    Box* decision = Add(values);
    for (int i = 0; i < decisions; ++i) {
      Box* left = Add(values);
      Box* right = Add(values);
      Box* next = Add(values);
      Connect(decision, left);
      Connect(decision, right);
      Connect(left, next);
      Connect(right, next);
      decision = next;
    }
    // The index is rebuilt once, after the last box of the chain is in the list.
    layer->GetBoxList()->RebuildIndex(0);
    layers.GetAnalysisData().GetStartPairs() = {{0, 0}};
  }
  // Needs layer to be set, since the box goes both into the layer's box list and under its root
  // box. Its values count up from 1; the default of 0 leaves it without any.
  Box* Add(int values) {
    auto* box = new Box(QStringLiteral("Box"));
    for (int v = 0; v < values; ++v) box->GetDataValues().Add(vorrel::DataValue(v + 1));
    layer->GetBoxList()->AddBox(box);
    layer->GetRootBox()->AddChild(box);
    return box;
  }
  void Connect(Box* from, Box* to) {
    layer->GetConnectorLines()->Add(new vorrel::ConnectorLine(from, to, &layer->GetLineLayer()));
  }

  vorrel::LayerList layers;
  // Points into layers, which must outlive every use of it.
  vorrel::DiagramModel* layer = nullptr;
};

void BM_GenerateAllPaths(benchmark::State& state) {
  const int decisions = static_cast<int>(state.range(0));
  DecisionChain chain(decisions);
  vorrel::AnalysisData& data = chain.layers.GetAnalysisData();
  vorrel::GenerationRequest request;
  request.useStartAndEndBoxes = true;
  vorrel::AnalyzerObserver silent;
  for (auto _ : state) {
    // Only this call is timed; the count check and the clean-up run with the timer paused.
    data.GeneratePaths(request, silent);
    state.PauseTiming();
    // The shift binds tighter than the comparison, so 10 decisions must give exactly 1,024 paths.
    if (data.GetPathCount() != 1 << decisions) state.SkipWithError("wrong number of paths");
    // Without emptying the list, paths of earlier iterations could add to the count and fail the
    // check above.
    data.DeleteAll();
    state.ResumeTiming();
  }
  // The shift is done in 64 bits because the iteration count multiplies it further.
  state.SetItemsProcessed(state.iterations() * (int64_t{1} << decisions));
  state.SetLabel("items are filed paths");
}
// The three sizes file 1,024, 8,192 and 65,536 paths per iteration.
BENCHMARK(BM_GenerateAllPaths)->Arg(10)->Arg(13)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_SimulationRuns(benchmark::State& state) {
  // 333 decisions make a process of 1,000 boxes.
  DecisionChain chain(333);
  vorrel::AnalysisData& data = chain.layers.GetAnalysisData();
  vorrel::SimulationRequest request;
  request.runs = 1000;
  request.cycles = 10;
  request.useStartAndEndBoxes = true;
  vorrel::AnalyzerObserver silent;
  for (auto _ : state) {
    data.RunSimulation(request, silent);
    state.PauseTiming();
    // One path is expected for each run; the number of cycles does not enter into the count.
    if (data.GetPathCount() != request.runs) state.SkipWithError("wrong number of runs");
    data.DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * request.runs);
  state.SetLabel("items are runs");
}
BENCHMARK(BM_SimulationRuns)->Unit(benchmark::kMillisecond);

void BM_TotalPaths(benchmark::State& state) {
  // No decisions are wanted here: the paths are put together by hand below, so the fifty boxes
  // with ten values each need no connector lines.
  DecisionChain chain(0);
  std::vector<Box*> boxes;
  for (int i = 0; i < 50; ++i) boxes.push_back(chain.Add(10));
  vorrel::AnalysisData& data = chain.layers.GetAnalysisData();
  // All 10,000 paths step through the same fifty boxes, which makes 500,000 steps to total in each
  // iteration.
  for (int p = 0; p < 10000; ++p) {
    vorrel::AnalysisPath* path = data.AddNewPath();
    path->SetKind(vorrel::AnalysisPath::kAnalysisKind);
    for (Box* box : boxes) path->AddStep(box);
  }
  for (auto _ : state) {
    for (int p = 0; p < data.GetPathCount(); ++p) data.GetPath(p)->ComputeTotals();
    // Hands the first path's totals to the benchmark library so that the compiler cannot treat the
    // results as unused.
    benchmark::DoNotOptimize(data.GetPath(0)->GetTotals().data());
  }
  state.SetItemsProcessed(state.iterations() * data.GetPathCount());
}
BENCHMARK(BM_TotalPaths)->Unit(benchmark::kMillisecond);

// Ten layers of 10,000 boxes with ten values each, for the what-if tables.
struct WhatIfLayers {
  // Makes 100,000 boxes and 1,000,000 values in all, and rebuilds each layer's index once its
  // boxes are in.
  WhatIfLayers() {
    for (int l = 0; l < 10; ++l) {
      vorrel::DiagramModel* layer = layers.AddLayer();
      for (int b = 0; b < 10000; ++b) {
        auto* box = new Box(QStringLiteral("Box"));
        for (int v = 0; v < 10; ++v) box->GetDataValues().Add(vorrel::DataValue(v + 1));
        layer->GetBoxList()->AddBox(box);
        layer->GetRootBox()->AddChild(box);
      }
      layer->GetBoxList()->RebuildIndex(0);
    }
  }
  vorrel::LayerList layers;
};

void BM_RebuildAllBoxTables(benchmark::State& state) {
  // Built before the loop, so creating the boxes is not part of the measured time.
  WhatIfLayers what;
  for (auto _ : state) what.layers.RebuildAllBoxTables();
}
BENCHMARK(BM_RebuildAllBoxTables)->Unit(benchmark::kMillisecond);

void BM_ApplyVariations(benchmark::State& state) {
  WhatIfLayers what;
  // The tables come first because the loop below dereferences what GetVariations returns for a
  // box.
  what.layers.RebuildAllBoxTables();
  // Every other box tries another first value.
  for (int l = 0; l < what.layers.GetLayerCount(); ++l) {
    vorrel::BoxList* boxes = what.layers.GetAt(l)->GetBoxList();
    const std::vector<Box*> all = boxes->GetBoxes();
    // Steps over every second box, which varies 5,000 boxes a layer and 50,000 in all.
    for (std::size_t b = 0; b < all.size(); b += 2) {
      // This is a copy, so the change to 42 takes effect only through SetVariations. No box holds
      // 42 among its own values, which run from 1 to 10.
      std::vector<double> values = *boxes->GetVariations(all[b]);
      values[0] = 42;
      boxes->SetVariations(all[b], values);
    }
  }
  for (auto _ : state) what.layers.ApplyVariations();
}
BENCHMARK(BM_ApplyVariations)->Unit(benchmark::kMillisecond);

// The Probabilities window's Next Unbalanced Box on a 10,000-box procedure
// whose decisions all add up: the search goes round the whole layer.
void BM_NextUnbalancedBox(benchmark::State& state) {
  vorrel::ViewController controller;
  controller.SetScriptAndApply(vorrel::bench::MakeProcedureScript(10000));
  vorrel::DiagramModel& layer = *controller.GetModel();
  vorrel::BoxList& boxes = *layer.GetBoxList();
  // The branch records are built once, untimed, before the search that is measured.
  boxes.BuildBranchRecords(layer.GetStatements());
  const Box* first = boxes.GetBoxes().front();
  for (auto _ : state)
    benchmark::DoNotOptimize(vorrel::FindBranchingBox(boxes, first, true, true, true));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.GetBoxes().size()));
}
BENCHMARK(BM_NextUnbalancedBox)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
