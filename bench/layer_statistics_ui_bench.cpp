// The statistics and link windows on a layer of 10,000 boxes: the
// consistency report with 2,000 GOTO lines (and as many connector lines),
// and Create LinkTo filled for that layer with a label on every tenth box.

#include "engine/document/layer_statistics.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/link_array.h"
#include "widget_benchmark_main.h"
#include "windows/dialogs/create_linkto_dialog.h"

#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vorrel;

constexpr int kBenchBoxes = 10000;
constexpr int kBenchGotos = 2000;

// A flat layer of boxes, every fifth an IF head over the next box, with
// connector lines and GOTO lines between neighbours.
void FillBenchLayer(DiagramModel& model) {
  BoxList& boxes = *model.GetBoxList();
  std::vector<Box*> made;
  Box* head = nullptr;
  for (int i = 0; i < kBenchBoxes; ++i) {
    auto* box = new Box(QStringLiteral("Box %1").arg(i + 1));
    box->SetCenter({100, 40 * i});
    box->SetHalfSize({20, 10});
    boxes.AddBox(box);
    (i % 5 == 1 && head ? head : model.GetRootBox())->AddChild(box);
    if (i % 5 == 0) {
      box->GetFormat().SetBoxType(kBoxTypeIfHead);
      head = box;
    }
    if (i % 10 == 0) {
      LinkEntry label;
      label.m_position = i;
      label.m_label = QStringLiteral("L%1").arg(i);
      boxes.GetLinkLabels().Add(label);
    }
    made.push_back(box);
  }
  for (int i = 0; i < kBenchGotos; ++i) {
    Box* start = made[static_cast<std::size_t>(i * 5)];
    Box* end = made[static_cast<std::size_t>(i * 5 + 2)];
    model.GetConnectorLines()->Add(new ConnectorLine(start, end, &model.GetLineLayer()));
    model.GetGotoLines()->Add(new ConnectorLine(end, start, &model.GetLineLayer()));
  }
  boxes.RenumberObjects();
}

void BM_ConsistencyReportOfTenThousandBoxes(benchmark::State& state) {
  DiagramModel model;
  FillBenchLayer(model);
  for (auto _ : state) benchmark::DoNotOptimize(BuildConsistencyReport(&model));
}
BENCHMARK(BM_ConsistencyReportOfTenThousandBoxes)->Unit(benchmark::kMillisecond);

void BM_CreateLinkToFilledForTenThousandBoxes(benchmark::State& state) {
  LayerList layers;
  DiagramModel* layer = layers.AddLayer();
  FillBenchLayer(*layer);
  for (auto _ : state) {
    CREATE_LINKTO_DLG dialog(layers);
    benchmark::DoNotOptimize(dialog.GetBoxList()->rowCount());
  }
}
BENCHMARK(BM_CreateLinkToFilledForTenThousandBoxes)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
