// Preview Box Information on a 10,000-box organisation chart whose boxes
// all have notes, two attachments and three data values: the sheet filled
// from the layer's box information file.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/output/box_information_text.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/document/preview_box_info_dialog.h"
#include "windows/widgets/sheet_widget.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
constexpr int kAllKinds = kBoxInformationNotes | kBoxInformationAttachments | kBoxInformationValues;

// The layer's box information file with every kind, written once.
struct BoxInformationFile {
  BoxInformationFile() {
    controller.SetScriptAndApply(MakeOrganisationChartScript(kBoxes));
    DiagramModel& layer = *controller.GetModel();
    for (const char* name : {"Cost", "Owner", "Due"}) {
      auto field = std::make_unique<DataField>();
      field->SetName(QString::fromLatin1(name));
      layer.GetDataFields().AddField(std::move(field));
    }
    int n = 0;
    for (Box* box : layer.GetBoxList()->GetBoxes()) {
      ++n;
      box->SetNotes(QStringLiteral("Checks the order of \"customer\" %1,\r\nthen passes it on.").arg(n));
      box->AddAttachment(QStringLiteral("/docs/procedures/step%1.doc").arg(n));
      box->AddAttachment(QStringLiteral("http://intranet/steps/%1").arg(n));
      box->GetDataValues().Add(DataValue(0, QString::number(n * 1.5)));
      box->GetDataValues().Add(DataValue(0, QStringLiteral("Team %1").arg(n % 40)));
      box->GetDataValues().Add(DataValue(0, QStringLiteral("2026-03-%1").arg(n % 28 + 1)));
    }
    path = folder.filePath(QStringLiteral("boxinfo.txt"));
    WriteBoxInformationText(controller, QStringLiteral("Chart"), path, kAllKinds);
  }
  ViewController controller;
  QTemporaryDir folder;
  QString path;
};

void BM_PreviewFillOf10000Boxes(benchmark::State& state) {
  static BoxInformationFile file;
  int rows = 0;
  int columns = 0;
  for (auto _ : state) {
    PreviewBoxInfoDialog preview(kAllKinds);
    preview.SetDataFile(file.path);
    preview.Fill();
    rows = preview.GetSheet()->GetLastRow();
    columns = preview.GetSheet()->GetLastColumn();
  }
  // What was filled: a row per box under the heading, a column per cell.
  state.counters["rows"] = rows;
  state.counters["columns"] = columns;
}
BENCHMARK(BM_PreviewFillOf10000Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
