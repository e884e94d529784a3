// Find All over a large layer: the Find and Replace window lists every hit
// in the notes of 10,000 boxes of an organisation chart, selecting each
// box in turn as it goes, and fills its result list.

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/platform/message_target.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/app/find_replace_dialog.h"
#include "windows/widgets/find_result_list.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;

// Answers the window's question for the active document.
class MainWindow : public MessageTarget {
 public:
  explicit MainWindow(CZorbDoc& document) : m_document(document) {}
  ~MainWindow() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    if (id == kMsgGetActiveDocument) *reinterpret_cast<CZorbDoc**>(lParam) = &m_document;
    return 1;
  }

 private:
  CZorbDoc& m_document;
};

void BM_FindAllInTheNotesOf10000Boxes(benchmark::State& state) {
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  CZorbDoc document;
  document.OnNewDocument();
  MainWindow mainWindow(document);
  ViewController::SetMainWindow(&mainWindow);
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(MakeOrganisationChartScript(kBoxes));
  int number = 0;
  for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes())
    box->SetNotes(QStringLiteral("Checked by the audit team, batch %1.").arg(++number));
  if (number < kBoxes) state.SkipWithError("the layer was not built");

  FindReplaceDialog::GetSettings().where = FindReplaceDialog::kWhereNotes;
  FindReplaceDialog dialog(nullptr);
  dialog.GetFindCombo().setEditText(QStringLiteral("audit"));
  for (auto _ : state) {
    // Find All lists the hits after the selected box: each run starts with
    // nothing selected.
    controller.GetSelection().SelectObject(nullptr, 0);
    dialog.OnFindAll();
    benchmark::DoNotOptimize(dialog.GetResultList().topLevelItemCount());
  }
  state.counters["hits"] = static_cast<double>(dialog.GetHits().size());
  ViewController::SetMainWindow(nullptr);
  ViewController::SetLayoutRunner({});
}
BENCHMARK(BM_FindAllInTheNotesOf10000Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
