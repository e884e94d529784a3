// The XML form of a two-layer document, written and read back as the
// program does it: the export of every layer to a file, and the import of
// that file into a new document, including the rebuild of each layer from
// its script and the layout. The layers are the generated diagrams of the
// script-to-diagram benchmark: a procedure with decisions, GOTO lines and
// loops, and an organisation chart, joined by a LINK and a LINKTO. Times are
// processor time of this thread; "per box" in microseconds.

#include "generated_scripts.h"

#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "model/box_list.h"
#include "view/view_controller.h"
#include "xml/xml_document_io.h"
#include "xml/xml_import_steps.h"

#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

namespace {

using namespace vorrel;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

DiagramModel* AddNamedLayer(ViewController& controller, const QString& name) {
  LayerList& layers = controller.GetLayerList();
  layers.AddLayer();
  controller.SwitchToLayer(layers.GetLayerCount() - 1);
  DiagramModel* model = controller.GetModel();
  if (model) model->SetName(name);
  return model;
}

// Half the boxes in each layer; a LINK in the first, its LINKTO in the second.
std::unique_ptr<ViewController> MakeDocument(int boxes) {
  auto controller = std::make_unique<ViewController>();
  QString procedure = bench::MakeProcedureScript(boxes / 2);
  procedure.replace(QStringLiteral("[HEAD]\r\n"), QStringLiteral("[HEAD]\r\n[LINK = Hub]\r\n"));
  controller->SetScriptAndApply(procedure);
  AddNamedLayer(*controller, QStringLiteral("Organisation"));
  QString chart = bench::MakeOrganisationChartScript(boxes / 2);
  chart += QStringLiteral("[LINKTO = Hub:1]\r\n");
  controller->SetScriptAndApply(chart);
  return controller;
}

int CountBoxes(ViewController& controller) {
  int count = 0;
  LayerList& layers = controller.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) count += layers.GetAt(i)->GetBoxList()->GetCount();
  return count;
}

void Export(benchmark::State& state) {
  auto document = MakeDocument(static_cast<int>(state.range(0)));
  const int boxes = CountBoxes(*document);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.vrx"));
  double total = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    XmlDocumentIO io;
    benchmark::DoNotOptimize(io.ExportXml(path, document.get()));
    const double seconds = ThreadSeconds() - start;
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["boxes"] = boxes;
  state.counters["us_per_box"] = total / double(state.iterations()) / boxes * 1e6;
}

void Import(benchmark::State& state) {
  auto document = MakeDocument(static_cast<int>(state.range(0)));
  const int boxes = CountBoxes(*document);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.vrx"));
  XmlDocumentIO out;
  out.ExportXml(path, document.get());
  double total = 0;
  for (auto _ : state) {
    auto imported = std::make_unique<ViewController>();
    imported->SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    const double start = ThreadSeconds();
    XmlDocumentIO io;
    io.ImportXml(path);
    ApplyImportedXml(io, *imported, [&](const QString& name) { return AddNamedLayer(*imported, name); });
    const double seconds = ThreadSeconds() - start;
    total += seconds;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    imported.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = boxes;
  state.counters["us_per_box"] = total / double(state.iterations()) / boxes * 1e6;
}

BENCHMARK(Export)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
