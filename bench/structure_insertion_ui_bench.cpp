// Boxes entering a large procedure by way of the script, in a real document
// window with the Editor's text: a five-box structure dropped onto a box in
// the middle of the generated 10,000-box procedure, and ten copied boxes
// pasted after a box there. Each runs the whole way: the script text, the
// compile, the rebuild, the layout and the Editor's line insertion.

#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/script/editor_partner.h"
#include "engine/script/structure_request.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/app/child_frame.h"
#include "windows/view/dview_base.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;

// Until the posted compile, rebuild and redraw have run.
void RunEventLoop() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

struct ProcedureWindow {
  ProcedureWindow() {
    window.GetDocument().OnNewDocument();
    window.OnInitialUpdate();
    window.resize(1000, 700);
    window.show();
    RunEventLoop();
    Controller().SetScriptAndApply(MakeProcedureScript(kBoxes));
    if (EditorPartner* editor = window.GetDocument().GetEditView()) editor->ReloadScript();
    RunEventLoop();
  }
  ViewController& Controller() { return window.GetDocument().GetViewController(); }
  // A step near the middle of the procedure: the boxes after it move.
  Box* MiddleBox(int step) {
    const QString text = QStringLiteral("Step %1.").arg(step);
    for (Box* box : window.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }

  CChildFrame window;
};

void BM_DropFiveBoxStructureOntoAProcedureBox(benchmark::State& state) {
  ProcedureWindow procedure;
  for (auto _ : state) {
    state.PauseTiming();
    Box* target = procedure.MiddleBox(kBoxes / 2);
    StructureRequest& request = StructureRequest::Global();
    request.Reset();
    request.structureType = kStructureList;
    request.boxCount = 5;
    request.targetBox = target;
    request.coordinateKind = 1;
    state.ResumeTiming();
    procedure.window.GetDocument().OnCommand(kDocCmdInsertStructure);
    RunEventLoop();
  }
  state.counters["boxes"] = procedure.window.GetDocument().GetCurrentModel()->GetBoxList()->GetCount();
}
BENCHMARK(BM_DropFiveBoxStructureOntoAProcedureBox)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PasteTenBoxesIntoAProcedure(benchmark::State& state) {
  ProcedureWindow procedure;
  Selection& selection = procedure.Controller().GetSelection();
  selection.SelectObject(procedure.MiddleBox(1000), 0);
  for (int step = 1001; step < 1020 && selection.GetSelectedObjects().size() < 10; ++step)
    if (Box* box = procedure.MiddleBox(step)) selection.SelectObject(box, Selection::kShiftHeld);
  procedure.window.GetView().OnEditCopy();
  for (auto _ : state) {
    state.PauseTiming();
    selection.SelectObject(procedure.MiddleBox(kBoxes / 2), 0);
    state.ResumeTiming();
    procedure.window.GetView().OnEditPaste();
    RunEventLoop();
  }
  state.counters["boxes"] = procedure.window.GetDocument().GetCurrentModel()->GetBoxList()->GetCount();
}
BENCHMARK(BM_PasteTenBoxesIntoAProcedure)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
