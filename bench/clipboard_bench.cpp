// Copy and paste of large selections: 10,000 selected boxes written as the
// private clipboard block, and the block pasted into another layer (read,
// placed and the box index rebuilt; the script is not rewritten here).

#include "generated_diagrams.h"

#include "engine/model/layer_free_objects.h"
#include "engine/platform/memory_block.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

std::unique_ptr<DiagramModel> MakeSelectedChart(int count) {
  std::unique_ptr<DiagramModel> model = bench::MakeOrganisationChart(count);
  BoxList& boxes = *model->GetBoxList();
  boxes.ComputeDepths();
  for (Box* box : boxes.GetBoxes()) box->SetSelected(1);
  return model;
}

void BM_CopySelectedBoxes(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeSelectedChart(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<MemoryBlock> block = model->GetBoxList()->CopySelectedToClipboard();
    benchmark::DoNotOptimize(block->Data());
  }
}
BENCHMARK(BM_CopySelectedBoxes)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PasteBoxesIntoAnotherLayer(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> source = MakeSelectedChart(static_cast<int>(state.range(0)));
  const QByteArray block = source->GetBoxList()->CopySelectedToClipboard()->Bytes();
  std::unique_ptr<DiagramModel> target;
  for (auto _ : state) {
    state.PauseTiming();
    target = std::make_unique<DiagramModel>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(PasteFromClipboard(*target, block));
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteBoxesIntoAnotherLayer)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel
