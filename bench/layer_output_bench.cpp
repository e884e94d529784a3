// Output of a 10,000-box layer: the whole layer as one enhanced metafile,
// as one PNG picture, and as the PNG pictures of a 4 x 4 page grid, each
// written to a file.

#include "gui_benchmark_main.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/output/page_image_export.h"
#include "engine/view/view_controller.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vorrel;

constexpr int kBoxCount = 10000;

// A procedure of 10,000 boxes in blocks of twenty under their headings,
// laid out.
struct LargeLayer {
  LargeLayer() {
    QString script = QStringLiteral("Title\r\n\r\n");
    for (int i = 0; i < kBoxCount; ++i)
      script += i % 20 == 0 ? QStringLiteral("Step %1.\r\n").arg(i) : QStringLiteral("\tTask %1.\r\n").arg(i);
    controller.SetScriptAndApply(script);
  }
  int Boxes() { return controller.GetModel()->GetBoxList()->GetCount(); }
  ViewController controller;
  QTemporaryDir dir;
};

void BM_ExportLayerMetafile(benchmark::State& state) {
  LargeLayer layer;
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportPageImages(layer.controller, layer.dir.filePath("layer.emf"), 0, 0));
  state.counters["boxes"] = layer.Boxes();
}
BENCHMARK(BM_ExportLayerMetafile)->Unit(benchmark::kMillisecond);

void BM_ExportLayerPng(benchmark::State& state) {
  LargeLayer layer;
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportPagesAsImages(layer.controller, layer.dir.filePath("layer.png"), 0));
  state.counters["boxes"] = layer.Boxes();
}
BENCHMARK(BM_ExportLayerPng)->Unit(benchmark::kMillisecond);

void BM_ExportPagesPng4x4(benchmark::State& state) {
  LargeLayer layer;
  PageGrid& grid = layer.controller.GetModel()->GetPageGrid();
  const Rect extent = layer.controller.GetModel()->GetExtent();
  // Sixteen pages that together cover the layer.
  grid.SetPageSize(std::max(1, extent.right / 4 + 1), std::max(1, extent.bottom / 4 + 1));
  grid.SetColumnsRows(4, 4);
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportPagesAsImages(layer.controller, layer.dir.filePath("page.png"), 1));
  state.counters["boxes"] = layer.Boxes();
}
BENCHMARK(BM_ExportPagesPng4x4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
