// The Data view's grid over a large layer: the full rebuild that every layer
// change costs, and one typed value committed into a box whose calculated
// field, row and column totals follow.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/view/view_controller.h"
#include "generated_diagrams.h"
#include "widget_benchmark_main.h"
#include "windows/data/data_field_grid.h"
#include "windows/view/dview_base.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel::bench {
namespace {

// The kinds array in GridLayer holds kFields - 1 entries, nine for ten fields. A larger kFields
// needs more entries there, or the loop reads past the end of the array.
constexpr int kFields = 10;

// A host for the grid that reports itself visible and answers each message with 0, so the timings
// hold no work that a message would set off in a real view.
class QuietView : public DataViewBase {
 public:
  bool IsWindowVisible() const override { return true; }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// Nine value fields of several kinds and a tenth calculated from three.
struct GridLayer {
  explicit GridLayer(int boxes) : grid(&host) {
    DiagramModel& model = *view.GetController().GetModel();
    const int kinds[] = {0, 4, 2, 6, 3, 8, 5, 11, 13};
    for (int f = 0; f < kFields; ++f) {
      auto field = std::make_unique<DataField>();
      field->SetName(QStringLiteral("Field %1").arg(f));
      if (f < kFields - 1)
        field->SetFormatKind(kinds[f]);
      else
        field->SetFormula(QStringLiteral("B+C*D"));
      model.GetDataFields().AddField(std::move(field));
    }
    for (int b = 0; b < boxes; ++b) {
      Box* box = AddBox(model, nullptr);
      // Each box gets ten values, one of them for the calculated field. Box 100 holds 3, 4.5, 6
      // and so on in steps of 1.5.
      for (int f = 0; f < kFields; ++f) box->GetDataValues().Add(DataValue(b % 97 + f * 1.5, QString()));
    }
    grid.SetController(&view.GetController());
    grid.resize(1000, 700);
    grid.show();
  }

  DviewBase view;
  QuietView host;
  // Declared last, so the grid is built after the host and the view whose controller it uses, and
  // is destroyed before them.
  DataFieldGrid grid;
};

void BM_RebuildGrid(benchmark::State& state) {
  GridLayer layer(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(layer.grid.Rebuild(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CommitCellWithItsRowAndTotals(benchmark::State& state) {
  GridLayer layer(static_cast<int>(state.range(0)));
  // This untimed rebuild comes first because the row to edit is taken from the grid's box count.
  layer.grid.Rebuild(0);
  const int row = layer.grid.GetBoxCount() / 2;
  int n = 0;
  for (auto _ : state) {
    // The typed number runs from 1 to 999, then 0, and starts over, so no pass types the same
    // value as the one before it.
    layer.grid.SetItemText(row, 3, QString::number(++n % 1000));
    layer.grid.CommitCell(row, 3);
  }
}

}  // namespace

BENCHMARK(BM_RebuildGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCellWithItsRowAndTotals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
