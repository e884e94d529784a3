// The Analyzer's windows on large analyses: the Analysis Explorer filled
// for a group of 10,000 paths over ten data fields (its tree, then the
// Path Totals grid with the statistics rows), and a path of 1,000 steps
// lit on a layer of 10,000 boxes, played at no delay and shown at once.
#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/path_highlight.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/diagram_path_player.h"
#include "windows/widgets/grid_ctrl.h"

#include "generated_scripts.h"
#include "widget_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using vorrel::AnalysisPath;
using vorrel::Box;

constexpr int kFieldCount = 10;

// A layer of the given number of procedure boxes with ten data fields.
struct AnalyzedLayer {
  explicit AnalyzedLayer(int boxCount) {
    controller.SetScriptAndApply(vorrel::bench::MakeProcedureScript(boxCount));
    vorrel::DiagramModel& layer = *controller.GetModel();
    for (int f = 0; f < kFieldCount; ++f) {
      auto field = std::make_unique<vorrel::DataField>();
      field->SetName(QStringLiteral("Field %1").arg(f + 1));
      layer.GetDataFields().AddField(std::move(field));
    }
    boxes = layer.GetBoxList()->GetBoxes();
    for (std::size_t b = 0; b < boxes.size(); ++b)
      for (int f = 0; f < kFieldCount; ++f) boxes[b]->GetDataValues().Add(vorrel::DataValue(double(b % 97 + f)));
  }
  // A path of the given boxes in one group of the list.
  AnalysisPath* AddPath(int kind, int firstBox, int steps) {
    vorrel::AnalysisData& paths = controller.GetPathList();
    AnalysisPath* path = paths.AddNewPath();
    path->SetKind(kind);
    path->SetRecording(0);
    for (int s = 0; s < steps; ++s) path->AddStep(boxes[static_cast<std::size_t>(firstBox + s) % boxes.size()]);
    if (paths.GetGroupList(kind).empty()) paths.AddGroup(kind, std::make_unique<vorrel::PathGroup>());
    vorrel::AnalysisData::FilePathInGroup(*paths.GetGroupList(kind).back(), *path,
                                          paths.GetGroupList(kind).back()->GetPathCount() + 1);
    return path;
  }

  vorrel::ViewController controller;
  std::vector<Box*> boxes;
};

void BM_FillExplorerForGroup(benchmark::State& state) {
  const int pathCount = static_cast<int>(state.range(0));
  AnalyzedLayer layer(200);
  for (int p = 0; p < pathCount; ++p) layer.AddPath(AnalysisPath::kAnalysisKind, p % 200, 10);
  vorrel::AnalysisExplorerDialog explorer;
  explorer.SetController(&layer.controller);
  explorer.resize(800, 600);
  for (auto _ : state) {
    layer.controller.GetPathList().SetTreeDirty(1);
    explorer.Refresh(0);
    explorer.SelectGroup(AnalysisPath::kAnalysisKind, 0);
    state.PauseTiming();
    if (explorer.GetTotalsGrid()->GetRowCount() != pathCount + 3) state.SkipWithError("the group's rows are missing");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * pathCount);
  state.SetLabel("items are paths");
}
BENCHMARK(BM_FillExplorerForGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlayPathAtNoDelay(benchmark::State& state) {
  AnalyzedLayer layer(10000);
  AnalysisPath* path = layer.AddPath(AnalysisPath::kAnalysisKind, 0, 1000);
  vorrel::DiagramPathPlayer player(layer.controller, nullptr);
  for (auto _ : state) {
    vorrel::SetAnalyzerIdle(0);
    layer.controller.GetPathList().PlayPath(path, player, 0);
  }
  vorrel::SetAnalyzerIdle(1);
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel("items are steps");
}
BENCHMARK(BM_PlayPathAtNoDelay)->Unit(benchmark::kMillisecond);

// What the diagram view does when the current path changes.
void BM_ShowPathAtOnce(benchmark::State& state) {
  AnalyzedLayer layer(10000);
  AnalysisPath* path = layer.AddPath(AnalysisPath::kAnalysisKind, 0, 1000);
  for (auto _ : state) {
    layer.controller.ClearPathMarks();
    vorrel::HighlightPath(*path, &layer.controller.GetLayerList(), nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel("items are steps");
}
BENCHMARK(BM_ShowPathAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
