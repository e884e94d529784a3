// A calculated data-field column over a large layer: what the Data view pays
// to recalculate every box after an edit.
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBoxes = 100000;

// The pointers aim at elements of boxes, so boxes must keep its size once they are taken; growing
// it could move the elements and leave the pointers dangling.
struct Layer {
  vorrel::DataFieldList fields;
  std::vector<vorrel::DataValueList> boxes;
  std::vector<vorrel::DataValueList*> pointers;
};

// Four plain fields and one calculated from them.
std::unique_ptr<Layer> MakeLayer(const char* formula) {
  auto layer = std::make_unique<Layer>();
  for (int f = 0; f < 4; ++f) {
    auto field = std::make_unique<vorrel::DataField>();
    field->SetName(QStringLiteral("Field %1").arg(f));
    layer->fields.AddField(std::move(field));
  }
  auto calculated = std::make_unique<vorrel::DataField>();
  calculated->SetName(QStringLiteral("Result"));
  calculated->SetFormula(QString::fromLatin1(formula));
  // Added last, the calculated field has index 4, which is where both benchmarks read its result.
  layer->fields.AddField(std::move(calculated));

  layer->boxes.resize(kBoxes);
  for (int b = 0; b < kBoxes; ++b) {
    // Five values go in for five fields, so the calculated one has a slot before the first
    // computation. Box 100 starts with 3, 4, 5, 6 and 7, since 100 % 97 is 3.
    for (int f = 0; f < 5; ++f) layer->boxes[b].Add(vorrel::DataValue(b % 97 + f));
    layer->pointers.push_back(&layer->boxes[b]);
  }
  return layer;
}

void ComputeColumn(benchmark::State& state, const char* formula) {
  auto layer = MakeLayer(formula);
  // Built once ahead of the timed loop, so the loop measures only the computation over the whole
  // column.
  vorrel::DataValueListArray boxes(layer->pointers);
  for (auto _ : state) {
    layer->fields.ComputeFormulaValues(boxes);
    benchmark::DoNotOptimize(layer->boxes.back().GetAt(4).GetNumber());
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

// The per-box form parses the formula again for every box.
void ComputeColumnBoxByBox(benchmark::State& state, const char* formula) {
  auto layer = MakeLayer(formula);
  for (auto _ : state) {
    for (vorrel::DataValueList& box : layer->boxes) layer->fields.ComputeFormulaValues(box);
    benchmark::DoNotOptimize(layer->boxes.back().GetAt(4).GetNumber());
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

}  // namespace

BENCHMARK_CAPTURE(ComputeColumn, Arithmetic, "B*C+D/2-E")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComputeColumn, Functions, "IF(B>C,SUM(B,C,D),MAX(D,E)^2)")->Unit(benchmark::kMillisecond);
// The formula matches the first ComputeColumn case, so the two results compare the column form
// with the per-box form directly.
BENCHMARK_CAPTURE(ComputeColumnBoxByBox, Arithmetic, "B*C+D/2-E")->Unit(benchmark::kMillisecond);
