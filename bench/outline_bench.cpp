// The Outline view's rebuild of a large layer: rows from the script lines
// of 10,000 boxes of an organisation chart, laid out with the screen's font
// metrics (line height, number column, indentation, row widths).

#include "generated_scripts.h"
#include "gui_benchmark_main.h"

#include "engine/app/outline_item_list.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/memory_dc.h"
#include "engine/view/view_controller.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vorrel;

constexpr int kBoxes = 10000;

void BM_OutlineRebuildOf10000Boxes(benchmark::State& state) {
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  ViewController controller;
  controller.SetScriptAndApply(bench::MakeOrganisationChartScript(kBoxes));
  DiagramModel& model = *controller.GetModel();
  model.GetDisplayOptions().boxNumbers = 1;
  if (model.GetBoxList()->GetCount() < kBoxes) state.SkipWithError("the layer was not built");
  OutlineItemList rows;
  rows.SetModel(&model);
  MemoryDC dc;
  for (auto _ : state) {
    rows.Build();
    rows.Layout(&dc);
    benchmark::DoNotOptimize(rows.GetBounds());
  }
  state.counters["rows"] = rows.GetRowCount();
  ViewController::SetLayoutRunner({});
}
BENCHMARK(BM_OutlineRebuildOf10000Boxes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
