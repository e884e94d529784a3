// Step tables of 1,000 and 10,000 rows: the import (rows read into records,
// the tree, option labels and GOTO lines built on a layer, without the
// rebuild from script and the layout that follow it) and the export of a
// diagram of as many boxes to comma-separated text (the rows built, without
// the file). The table is a binary tree in which every fifth box is a
// question with labelled branches and every seventh jumps back to the
// start.

#include "gui_benchmark_main.h"

#include "engine/data/record_table.h"
#include "engine/data/step_table_exporter.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

using namespace vorrel;

QString StepOf(int i) { return i == 0 ? QStringLiteral("START") : QStringLiteral("STEP%1").arg(i + 1); }

QString GenerateTable(int rows) {
  QString text = QStringLiteral(
      "\"Step\",\"BoxText\",\"Parent\",\"Options\",\"VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;"
      "OPTION=OPTION\"\r\n");
  for (int i = 0; i < rows; ++i) {
    const bool question = i % 5 == 0;
    QString options;
    const int left = 2 * i + 1;
    const int right = 2 * i + 2;
    if (left < rows) options += (question ? QStringLiteral("(Yes)") : QStringLiteral("(OPTION1)")) + StepOf(left);
    if (right < rows) options += (question ? QStringLiteral(";(No)") : QStringLiteral(";(OPTION2)")) + StepOf(right);
    if (i > 0 && i % 7 == 0) options += (options.isEmpty() ? QString() : QStringLiteral(";")) + "(back)START";
    if (options.isEmpty()) options = QStringLiteral("NONE");
    text += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"\r\n")
                .arg(StepOf(i), question ? QStringLiteral("Question %1?").arg(i) : QStringLiteral("Box %1.").arg(i),
                     i == 0 ? QStringLiteral("NONE") : StepOf((i - 1) / 2), options);
  }
  return text;
}

void BM_ImportStepTable(benchmark::State& state) {
  const QString text = GenerateTable(static_cast<int>(state.range(0)));
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  DiagramModel& model = *controller.GetModel();
  for (auto _ : state) {
    state.PauseTiming();
    model.GetGotoLines()->RemoveAll();
    model.GetConnectorLines()->RemoveAll();
    model.GetBoxList()->RemoveAll();
    model.GetRootBox()->ClearTreeLinks();
    state.ResumeTiming();
    RecordTable table;
    table.ParseCsv(QString(), text);
    BoxList& boxes = *model.GetBoxList();
    boxes.CreateBoxesFromImportRows(table.GetRecords().Records());
    table.GetRecords().BuildTree(boxes);
    boxes.AttachRootBoxes();
    int counter = -1;
    model.GetRootBox()->NumberTree(counter);
    boxes.SortByIndex();
    boxes.ComputeDepths();
    table.ConnectOptions(model);
    benchmark::DoNotOptimize(model.GetGotoLines()->GetCount());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ImportStepTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExportStepTable(benchmark::State& state) {
  ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  ViewController controller;
  QString script = QStringLiteral("Title\r\n\r\n");
  for (int i = 0; i < state.range(0); ++i)
    script += i % 5 == 0 ? QStringLiteral("Question %1?\r\n\t(Yes) Yes %1.\r\n\t(No) No %1.\r\n").arg(i)
                         : QStringLiteral("Box %1.\r\n").arg(i);
  controller.SetScriptAndApply(script);
  DiagramModel& model = *controller.GetModel();
  StepTableExporter exporter(controller, QStringLiteral("bench.vrd"), QStringLiteral("bench.csv"));
  exporter.columns = {kColumnStep, kColumnBoxText, kColumnParent, kColumnOptions, kColumnNumOptions};
  for (auto _ : state) benchmark::DoNotOptimize(exporter.BuildTable(model).size());
  state.counters["boxes"] = static_cast<double>(model.GetBoxList()->GetCount());
  ViewController::SetLayoutRunner(nullptr);
}
BENCHMARK(BM_ExportStepTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
