// The undo history on a large layer: a whole-layer snapshot step recorded,
// undone the first time (which also saves the state after) and undone and
// redone later, on 10,000 boxes; and the undo of a move of 1,000 boxes.

#include "generated_diagrams.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

constexpr int kBoxes = 10000;
constexpr int kMovedBoxes = 1000;

// A controller whose layer is a laid-out organisation chart.
std::unique_ptr<ViewController> MakeController() {
  // The runner is set on the class, not on one controller, and does nothing, so the positions come
  // from the explicit LayOut call below.
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  auto controller = std::make_unique<ViewController>();
  controller->GetUndoManager().OpenSnapshotFile();
  DiagramModel& model = *controller->GetModel();
  std::vector<Box*> boxes;
  // Box k hangs under box (k - 1) / 4, so boxes 1 to 4 go under box 0 and box 5 under box 1. A
  // parent's index is below its child's, so it is already in the vector.
  for (int k = 0; k < kBoxes; ++k)
    boxes.push_back(
        bench::AddBox(model, k == 0 ? nullptr : boxes[static_cast<std::size_t>((k - 1) / 4)], kBoxTypeTreeHead));
  bench::LayOut(model);
  return controller;
}

// A redo of 0 undoes and 1 redoes. The value handed back through the pointer is dropped.
int Undo(ViewController& controller, int redo) {
  int value = 0;
  return controller.UndoRedo(&value, redo);
}

void BM_RecordLayerSnapshot(benchmark::State& state) {
  const std::unique_ptr<ViewController> controller = MakeController();
  for (auto _ : state) {
    benchmark::DoNotOptimize(controller->RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString()));
    // The step is dropped off the clock, so that the history does not grow from round to round.
    state.PauseTiming();
    controller->GetUndoManager().DiscardLast();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordLayerSnapshot)->Unit(benchmark::kMillisecond);

void BM_FirstUndoOfLayerSnapshot(benchmark::State& state) {
  const std::unique_ptr<ViewController> controller = MakeController();
  for (auto _ : state) {
    state.PauseTiming();
    // A step has only one first undo, so each round needs a new one, recorded off the clock.
    controller->RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString());
    state.ResumeTiming();
    benchmark::DoNotOptimize(Undo(*controller, 0));
  }
}
BENCHMARK(BM_FirstUndoOfLayerSnapshot)->Unit(benchmark::kMillisecond);

void BM_LaterUndoOrRedoOfLayerSnapshot(benchmark::State& state) {
  const std::unique_ptr<ViewController> controller = MakeController();
  controller->RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString());
  // This untimed first undo bears the cost of saving the state after. It leaves the step undone,
  // so the loop has to begin with a redo.
  Undo(*controller, 0);
  int redo = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Undo(*controller, redo));
    redo = 1 - redo;
  }
}
BENCHMARK(BM_LaterUndoOrRedoOfLayerSnapshot)->Unit(benchmark::kMillisecond);

void BM_UndoOrRedoMoveOfBoxes(benchmark::State& state) {
  const std::unique_ptr<ViewController> controller = MakeController();
  BoxList& boxes = *controller->GetModel()->GetBoxList();
  // The stride is 10000 / 1000 = 10, which selects boxes 0, 10, up to 9990.
  for (int i = 0; i < kMovedBoxes; ++i) boxes.GetAt(i * (kBoxes / kMovedBoxes))->SetSelected(1);
  boxes.MoveSelectedClamped(40, 30, 0);
  // The move is already made, so the step is given the offsets that lead back, and the loop begins
  // with an undo.
  controller->RecordUndo(kUndoMoveBox, 0, &boxes, -40, -30, -1, QString());
  int redo = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Undo(*controller, redo));
    redo = 1 - redo;
  }
}
BENCHMARK(BM_UndoOrRedoMoveOfBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel
