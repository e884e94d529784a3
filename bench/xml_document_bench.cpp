// The XML form of a two-layer document, written and read back as the
// program does it: the export of every layer to a file, and the import of
// that file into a new document, including the rebuild of each layer from
// its script and the layout. The layers are the generated diagrams of the
// script-to-diagram benchmark: a procedure with decisions, GOTO lines and
// loops, and an organisation chart, joined by a LINK and a LINKTO. Every
// connector and GOTO line carries attributes of its own (sides, positions,
// corners, arrows, a text), and each layer holds 1,000 free shapes and
// 1,000 free lines. Times are processor time of this thread; "per box" in
// microseconds. Each size is also exported and imported once in a fresh
// process (counters "first_ms"): the run a user who has just started the
// program waits for. A first run keeps what it made where the environment
// variable VORREL_BENCH_SAVE_TO names a file: the exported XML, or the
// stream of the imported document, so that two builds can be compared byte
// for byte.

#include "generated_scripts.h"
#include "gui_benchmark_main.h"

#include "engine/document/document_stream.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/sole_selection.h"
#include "engine/view/view_controller.h"
#include "engine/xml/connector_line_xml.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"
#include "engine/xml/xml_line_record.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vorrel;
using bench::ThreadSeconds;

DiagramModel* AddNamedLayer(ViewController& controller, const QString& name) {
  LayerList& layers = controller.GetLayerList();
  layers.AddLayer();
  controller.SwitchToLayer(layers.GetLayerCount() - 1);
  DiagramModel* model = controller.GetModel();
  if (model) model->SetName(name);
  return model;
}

constexpr int kFreeObjectsPerLayer = 1000;

// Every line of the layer with attributes of its own, and the free shapes
// and free lines.
void AddLineAttributesAndFreeObjects(DiagramModel& model) {
  XmlLineRecord record;
  record.incomingSide = 3;
  record.outgoingSide = 1;
  record.incomingPosition = 30;
  record.outgoingPosition = 70;
  record.corners = 2;
  record.startArrow = 3;
  record.endArrow = 5;
  record.arrowSize = 2;
  record.lineWidth = 2;
  TextRun run;
  run.Reset();
  run.text = QStringLiteral("on");
  record.textRuns.Add(run);
  record.textRuns.SetText(run.text);
  SoleSelectionRun formats(&model);
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (int i = 0; i < list->GetCount(); ++i) {
      ConnectorLine& line = *list->LineAt(i);
      formats.Change(line, [&] { ApplyXmlRecord(line, &record); });
    }
  }
  FreeShapeList& shapes = *GetFreeShapes(&model);
  FreeLineList& lines = *GetFreeLines(&model);
  const int boxCount = model.GetBoxList()->GetCount();
  for (int i = 0; i < kFreeObjectsPerLayer; ++i) {
    FreeShape* shape = shapes.AddShape(new FreeShape);
    shape->SetShapeType(static_cast<FreeShapeType>(i % 4));
    shape->SetCenter({100 + (i % 40) * 80, 100 + (i / 40) * 60});
    shape->SetHalfSize({30, 20});
    shape->SetText(QStringLiteral("Note %1").arg(i));
    if (i % 10 == 0 && boxCount > 0) shape->AttachTo(i % boxCount, 0, 0);
    FreeLine* line = lines.AddLine(new FreeLine);
    line->SetPoints({{i, 0}, {i + 40, 30}, {i + 80, 0}, {i + 120, 30}});
    if (i % 2) line->GetStyle().flags |= StyleAttributes::kGradient;
  }
}

// Half the boxes in each layer; a LINK in the first, its LINKTO in the second.
std::unique_ptr<ViewController> MakeDocument(int boxes) {
  auto controller = std::make_unique<ViewController>();
  QString procedure = bench::MakeProcedureScript(boxes / 2);
  procedure.replace(QStringLiteral("[HEAD]\r\n"), QStringLiteral("[HEAD]\r\n[LINK = Hub]\r\n"));
  controller->SetScriptAndApply(procedure);
  AddLineAttributesAndFreeObjects(*controller->GetModel());
  AddNamedLayer(*controller, QStringLiteral("Organisation"));
  QString chart = bench::MakeOrganisationChartScript(boxes / 2);
  chart += QStringLiteral("[LINKTO = Hub:1]\r\n");
  controller->SetScriptAndApply(chart);
  AddLineAttributesAndFreeObjects(*controller->GetModel());
  return controller;
}

int CountBoxes(ViewController& controller) {
  int count = 0;
  LayerList& layers = controller.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) count += layers.GetAt(i)->GetBoxList()->GetCount();
  return count;
}

// A new document, as the import command makes it.
std::unique_ptr<ViewController> NewDocument() {
  auto controller = std::make_unique<ViewController>();
  controller->SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  return controller;
}

// The file into the new document.
void ImportInto(ViewController& imported, const QString& path) {
  XmlDocumentIO io;
  io.ImportXml(path);
  ApplyImportedXml(io, imported, [&](const QString& name) { return AddNamedLayer(imported, name); });
}

// The first-run process: "Export/<boxes>" builds the document untimed and
// exports it; "Import/<path>" imports the file the benchmark exported.
int RunFirstRun(const QString& name) {
  const qsizetype slash = name.indexOf(u'/');
  const QString kind = name.left(slash);
  const QString argument = name.mid(slash + 1);
  const QString keepAt = qEnvironmentVariable("VORREL_BENCH_SAVE_TO");
  double seconds = 0;
  if (kind == QLatin1String("Export")) {
    auto document = MakeDocument(argument.toInt());
    QTemporaryDir folder;
    const QString path = keepAt.isEmpty() ? folder.filePath(QStringLiteral("bench.vrx")) : keepAt;
    const double start = ThreadSeconds();
    if (!XmlDocumentIO().ExportXml(path, document.get())) return 1;
    seconds = ThreadSeconds() - start;
  } else if (kind == QLatin1String("Import")) {
    auto imported = NewDocument();
    const double start = ThreadSeconds();
    ImportInto(*imported, argument);
    seconds = ThreadSeconds() - start;
    if (!keepAt.isEmpty()) {
      const DocumentWriteResult written = WriteDocumentStream(imported->GetLayerList());
      QFile file(keepAt);
      if (written.status != DocumentWriteStatus::kWritten || !file.open(QIODevice::WriteOnly) ||
          file.write(written.contents) != written.contents.size())
        return 1;
    }
  } else {
    return 2;
  }
  bench::PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * seconds}});
  return 0;
}

void Export(benchmark::State& state) {
  bench::AddFirstRunCounters(state, QStringLiteral("Export/%1").arg(state.range(0)));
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
  bench::AddFirstRunCounters(state, QStringLiteral("Import/") + path);
  double total = 0;
  for (auto _ : state) {
    auto imported = NewDocument();
    const double start = ThreadSeconds();
    ImportInto(*imported, path);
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

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv, RunFirstRun); }
