// The box list and the records boxes come from: boxes built from the rows of
// a data import (also with a view open, which lays the layer out for the
// positions the rows give), a layer restored from its XML records after a rebuild, the
// line records of an XML import, and the anchors of free objects after a
// box was deleted.

#include "engine/model/xml_box_record.h"
#include "generated_diagrams.h"
#include "gui_benchmark_main.h"

#include "engine/model/box_data_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/platform/view_window.h"
#include "engine/view/view_controller.h"
#include "engine/xml/connector_line_xml.h"
#include "engine/xml/line_list_xml_import.h"
#include "engine/xml/xml_line_record.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

std::vector<BoxDataRecord> MakeRows(int count) {
  std::vector<BoxDataRecord> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    BoxDataRecord& row = rows[static_cast<std::size_t>(i)];
    row.step = QStringLiteral("S%1").arg(i);
    row.boxText = QStringLiteral("Step %1").arg(i);
    row.parent = QStringLiteral("NONE");
    row.color = i % 2 ? QStringLiteral("#FF0000") : QStringLiteral("#123457");
    row.position = QStringLiteral("%1_%2").arg(i % 100 * 120).arg(i / 100 * 80);
    row.fontSize = 10 + i % 4;
  }
  return rows;
}

// Create, attach, sort with map, apply formats and record the rows.
void BM_BoxesFromImportRows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Built and freed while the timer stands.
  std::vector<BoxDataRecord> rows;
  std::unique_ptr<DiagramModel> model;
  std::vector<ImportedRowEntry> table;
  for (auto _ : state) {
    state.PauseTiming();
    rows = MakeRows(count);
    model = std::make_unique<DiagramModel>();
    table.clear();
    state.ResumeTiming();
    BoxList& boxes = *model->GetBoxList();
    boxes.CreateBoxesFromImportRows(rows);
    boxes.AttachRootBoxes();
    const std::vector<int> map = boxes.SortByIndexWithMap();
    boxes.ApplyImportedFormats(rows, map);
    boxes.RecordImportedRows(table, rows);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_BoxesFromImportRows)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A view that draws nothing: the layouts the rows ask for still run.
class BlankView : public ViewWindow {
 public:
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}
};

// Every row a top-level box with a position, so every box is locked.
void BM_PositionedRowsWithViewOpen(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<BoxDataRecord> rows;
  std::unique_ptr<ViewController> controller;
  BlankView view;
  for (auto _ : state) {
    state.PauseTiming();
    rows = MakeRows(count);
    controller = std::make_unique<ViewController>();
    controller->SetViewWnd(&view);
    BoxList& boxes = *controller->GetModel()->GetBoxList();
    boxes.CreateBoxesFromImportRows(rows);
    boxes.AttachRootBoxes();
    const std::vector<int> map = boxes.SortByIndexWithMap();
    state.ResumeTiming();
    boxes.ApplyImportedFormats(rows, map);
    state.PauseTiming();
    controller.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PositionedRowsWithViewOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RestoreAfterRebuild(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = bench::MakeOrganisationChart(10000);
  BoxList& boxes = *model->GetBoxList();
  std::vector<XmlBoxRecord> records;
  for (Box* box : boxes.GetBoxes()) box->FillRecord(records.emplace_back());
  std::vector<int> map(records.size());
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<int>(i);
  for (auto _ : state) boxes.RestoreAfterRebuild(records, map);
}
BENCHMARK(BM_RestoreAfterRebuild)->Unit(benchmark::kMillisecond);

void BM_ApplyLineRecords(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = bench::MakeOrganisationChart(10001);
  LineList& lines = *model->GetConnectorLines();
  int id = 1;
  for (Box* box : model->GetBoxList()->GetBoxes()) {
    box->SetExternalId(id++);
    if (Box* parent = box->GetParent(); parent && !box->IsTopLevel()) {
      lines.Add(new ConnectorLine(parent, box, &model->GetLineLayer()));
    }
  }
  std::vector<XmlLineRecord> owned;
  std::vector<XmlLineGroup> groups;
  for (ListElement* e : lines.GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    owned.push_back(ToXmlRecord(*line, -1));
    owned.back().endArrow = 3;
    groups.push_back({line->GetStartBox()->GetExternalId(), {{line->GetEndBox()->GetExternalId(), owned.back().id}}});
  }
  std::vector<XmlLineRecord*> records;
  for (XmlLineRecord& record : owned) records.push_back(&record);
  for (auto _ : state) ApplyImportedLineProperties(lines, records, groups);
}
BENCHMARK(BM_ApplyLineRecords)->Unit(benchmark::kMillisecond);

// 5,000 anchored free shapes follow when the first of 10,000 boxes goes.
void BM_RemapAnchorsAfterDelete(benchmark::State& state) {
  std::unique_ptr<DiagramModel> model;
  for (auto _ : state) {
    state.PauseTiming();
    model = bench::MakeOrganisationChart(10000);
    const std::vector<Box*> all = model->GetBoxList()->GetBoxes();
    for (int i = 0; i < 5000; ++i) {
      Box* box = all[static_cast<std::size_t>(i * 2 + 1)];
      FreeShape* shape = GetFreeShapes(model.get())->AddShape(new FreeShape(box->GetRect()));
      shape->AttachTo(box->GetPosition(), 0, 0);
    }
    all.back()->SetMark(1);
    all[1]->SetMark(1);
    state.ResumeTiming();
    model->GetBoxList()->DeleteMarked();
  }
}
BENCHMARK(BM_RemapAnchorsAfterDelete)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
