// The control's diagrams in and out on a 10,000-box layer, through its
// dispatch object as a container calls it: the document stream into a
// memory block and back, the XML form as text, and one PNG of the layer.
// The layer is the generated procedure of the script-to-diagram benchmark
// (decisions with GOTO lines, loops), built and laid out by the control
// itself. Goal for each: under 1 s.

#include "generated_scripts.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/global_memory.h"
#include "engine/view/view_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vorrel;

constexpr int kBoxes = 10000;

// One control for every benchmark: building and laying out the layer is
// not what is measured. It goes before the application does.
struct BenchControl {
  BenchControl() {
    ZorbocxModule::Get().StartEngine();
    control.resize(1000, 700);
    control.Create();
    control.show();
    automation.BuildDiagramFromText(bench::MakeProcedureScript(kBoxes));
    QCoreApplication::processEvents();
  }
  int Boxes() { return control.GetController()->GetModel()->GetBoxList()->CountObjects(); }

  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
};

std::unique_ptr<BenchControl>& SharedControl() {
  static std::unique_ptr<BenchControl> control;
  return control;
}

BenchControl& Control() {
  if (!SharedControl()) SharedControl() = std::make_unique<BenchControl>();
  return *SharedControl();
}

void BM_ControlBlobRoundTrip(benchmark::State& state) {
  BenchControl& c = Control();
  for (auto _ : state) {
    const int blob = c.automation.SaveToBlob();
    const int read = c.automation.ReadFromBlob(blob);
    GlobalMemory::Free(static_cast<GlobalMemory::Handle>(blob));
    if (!blob || read != 0) state.SkipWithError("the blob did not round-trip");
  }
  state.counters["boxes"] = c.Boxes();
}
BENCHMARK(BM_ControlBlobRoundTrip)->Unit(benchmark::kMillisecond);

void BM_ControlGetXml(benchmark::State& state) {
  BenchControl& c = Control();
  qsizetype length = 0;
  for (auto _ : state) {
    length = c.automation.GetXML().size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["boxes"] = c.Boxes();
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_ControlGetXml)->Unit(benchmark::kMillisecond);

void BM_ControlExportLayerPng(benchmark::State& state) {
  BenchControl& c = Control();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("layer.png"));
  for (auto _ : state) {
    if (c.automation.ExportToGraphics(path, 0) != 0) state.SkipWithError("the picture was not written");
  }
  state.counters["boxes"] = c.Boxes();
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_ControlExportLayerPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The control draws into images, never on a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  SharedControl().reset();
  benchmark::Shutdown();
  return 0;
}
