// The Box Properties window over the generated 10,000-box procedure: Apply
// of a fill change to every box (the undo step included), Apply of a new
// content with "Apply To All Boxes" (the text layouts and the relayout
// included), and the window refilled for another selected box.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/view/box_content_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_properties_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;

// Serves as the window's owner and answers 0 to every message it is sent.
class BenchOwner : public QWidget, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

struct PropertiesOverProcedure {
  // The order matters: the window class is registered before the list is asked to create the
  // window, and the boxes exist and are selected before it opens on the first one. Events posted
  // along the way are delivered here, so they do not fall into the timed loop.
  PropertiesOverProcedure() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    RegisterBoxPropertiesWindow(list);
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetScriptAndApply(MakeProcedureScript(kBoxes));
    boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    controller.GetSelection().SelectAll(controller.GetModel()->GetBoxList());
    controller.GetSelection().SetCurrentAndRedraw(boxes.front());
    dialog = static_cast<BoxPropertiesDialog*>(list.FindOrCreate(kBoxPropertiesWindow, boxes.front(), &owner));
    QCoreApplication::sendPostedEvents();
  }
  // No event loop runs between benchmarks, so deferred deletions are carried out by hand while the
  // controller and owner still exist. The "all boxes" choice is static and would otherwise carry
  // over into the next benchmark.
  ~PropertiesOverProcedure() {
    list.Close(kBoxPropertiesWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoxContentPage::SetApplyToAllBoxes(false);
  }

  BenchOwner owner;
  WindowList list;
  ViewController controller;
  std::vector<Box*> boxes;
  BoxPropertiesDialog* dialog = nullptr;
};

void BM_ApplyFillChangeToTenThousandSelectedBoxes(benchmark::State& state) {
  PropertiesOverProcedure p;
  int colour = kPaletteRed;
  for (auto _ : state) {
    // The first pass turns red into light yellow and the next turns it back, so each Apply brings
    // a colour different from the last.
    colour = colour == kPaletteRed ? kPaletteLightYellow : kPaletteRed;
    SendMessage(&p.dialog->GetFillPage(), kMsgColorChosen, GetPaletteColor(colour), BOX_FILL_DLG::kSolidColorButton);
    p.dialog->OnApply();
  }
  state.counters["boxes"] = static_cast<double>(p.boxes.size());
}
BENCHMARK(BM_ApplyFillChangeToTenThousandSelectedBoxes)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ApplyNewContentToAllBoxesWithLayout(benchmark::State& state) {
  PropertiesOverProcedure p;
  BoxContentPage::SetApplyToAllBoxes(true);
  BoxContentPage& content = p.dialog->GetContentPage();
  for (auto _ : state) {
    // Notes in and out by turns: every box gets a list that differs.
    if (content.GetShownList()->count() > 1) {
      content.GetShownList()->setCurrentRow(1);
      content.MoveItem(false);
    } else {
      content.GetAvailableList()->setCurrentRow(0);
      content.MoveItem(true);
    }
    p.dialog->OnApply();
    p.controller.RelayoutAndRedraw(nullptr);
  }
  state.counters["boxes"] = static_cast<double>(p.boxes.size());
}
BENCHMARK(BM_ApplyNewContentToAllBoxesWithLayout)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RefillOnSelectionChange(benchmark::State& state) {
  PropertiesOverProcedure p;
  std::size_t i = 0;
  for (auto _ : state) {
    // 997 shares no factor with 10,000, so with that many boxes each is visited once before any
    // repeats: 997, 1994 and so on to 9970, then 967.
    i = (i + 997) % p.boxes.size();
    p.list.Broadcast(1, reinterpret_cast<LPARAM>(p.boxes[i]));
  }
}
BENCHMARK(BM_RefillOnSelectionChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
