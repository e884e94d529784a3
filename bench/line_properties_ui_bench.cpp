// The Line Properties window over the generated 10,000-box procedure with
// its connector lines: Apply of a colour change to 5,000 selected lines
// (the undo step included), Apply of a side change to them (with the
// layout and the routing), and the window refilled for another line.

#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/view/line_properties_dialog.h"
#include "windows/view/line_style_page.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kLineBenchBoxes = 10000;
constexpr int kLineBenchSelected = 5000;

// Stands in for the window that owns the dialog. It answers 0 to each message, so the owner adds
// no work of its own to the times.
class LineBenchOwner : public QWidget, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// Opens the window over a compiled procedure with its lines selected. The steps build on each
// other: the window kind is registered before it is asked for, and the script is applied before
// its lines can be collected.
struct LinePropertiesOverProcedure {
  LinePropertiesOverProcedure() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    RegisterLinePropertiesWindow(list);
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetScriptAndApply(MakeProcedureScript(kLineBenchBoxes));
    LineList* all = controller.GetModel()->GetConnectorLines();
    // First and Next take no position, so the walk is copied into a vector that the benchmarks can
    // index. The pointers are borrowed from the model.
    for (DiagramObject* o = all->First(); o; o = all->Next()) lines.push_back(o);
    Selection& selection = controller.GetSelection();
    // The first line is selected alone and the others are added to it as with Shift held. The loop
    // ends at 5,000 or when the lines run out, which is why the benchmarks report the count
    // actually reached.
    selection.SelectObject(lines.front(), 0);
    for (std::size_t i = 1; i < lines.size() && selection.GetCount() < kLineBenchSelected; ++i)
      selection.SelectObject(lines[i], Selection::kShiftHeld);
    selection.SetCurrentAndRedraw(lines.front());
    dialog = static_cast<LinePropertiesDialog*>(list.FindOrCreate(kLinePropertiesWindow, lines.front(), &owner));
    // Delivers what opening the window has posted, so that it does not fall into the first timed
    // iteration.
    QCoreApplication::sendPostedEvents();
  }
  // Deletions put off until an event loop runs are carried out here, while the controller, the
  // window list and the owner still exist.
  ~LinePropertiesOverProcedure() {
    list.Close(kLinePropertiesWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  LineBenchOwner owner;
  WindowList list;
  ViewController controller;
  std::vector<DiagramObject*> lines;
  LinePropertiesDialog* dialog = nullptr;
};

void BM_ApplyColourToFiveThousandSelectedLines(benchmark::State& state) {
  LinePropertiesOverProcedure p;
  int colour = kPaletteRed;
  for (auto _ : state) {
    // Alternates the colour so that every Apply has a real change to make; the first iteration
    // turns to light yellow.
    colour = colour == kPaletteRed ? kPaletteLightYellow : kPaletteRed;
    SendMessage(&p.dialog->GetStylePage(), kMsgColorChosen, GetPaletteColor(colour), LineStylePage::kLineColorButton);
    p.dialog->OnApply();
  }
  state.counters["selected"] = static_cast<double>(p.controller.GetSelection().GetCount());
}
BENCHMARK(BM_ApplyColourToFiveThousandSelectedLines)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ApplySideToFiveThousandSelectedLinesWithLayout(benchmark::State& state) {
  LinePropertiesOverProcedure p;
  int side = 9;
  for (auto _ : state) {
    // Switches between 3 and 9, beginning with 3, so that no Apply repeats the side set just
    // before.
    side = side == 9 ? 3 : 9;
    p.dialog->GetFormat().line[kLineIncomingSide] = side;
    p.dialog->OnApply();
  }
  state.counters["selected"] = static_cast<double>(p.controller.GetSelection().GetCount());
}
BENCHMARK(BM_ApplySideToFiveThousandSelectedLinesWithLayout)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RefillLineWindowOnSelectionChange(benchmark::State& state) {
  LinePropertiesOverProcedure p;
  std::size_t i = 0;
  for (auto _ : state) {
    // Strides through the lines instead of taking neighbours. With 10,000 lines the indices would
    // run 997, 1994 and so on to 9970, then wrap to 967.
    i = (i + 997) % p.lines.size();
    p.list.Broadcast(1, reinterpret_cast<LPARAM>(p.lines[i]));
  }
}
BENCHMARK(BM_RefillLineWindowOnSelectionChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
