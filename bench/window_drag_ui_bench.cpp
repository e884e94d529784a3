// A box dragged in the program's window at 10,000 boxes whose texts have two
// to five words, through the real window classes as a user's mouse drives
// them: pressed on a box in view, moved 100 pixels in steps, released, and
// what the release posted handled as the event loop handles it, the view's
// paint among it. Timed (manual time) from the release to the end of that
// paint; the counter "drag_ms" is the whole drag from the press. For each
// layout (a procedure under GOTO logic, the same procedure without GOTOs as
// plain flow, an organisation chart) and each state of the window a user
// reaches: as opened, after Fit in Window and then 100 % from the zoom box,
// and after earlier drags of other boxes.

#include "engine/document/document_commands.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/window_messages.h"
#include "generated_scripts.h"
#include "opened_script_window.h"
#include "widget_benchmark_main.h"
#include "windows/view/dview_base.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
constexpr int kDragPixels = 100;
constexpr int kDragSteps = 10;
constexpr int kEarlierDrags = 10;

enum Layout { kGotoLogic, kPlainFlow, kOrganisationChart };
enum WindowState { kAsOpened, kAfterFitAnd100, kAfterEarlierDrags };

QString LayoutScript(int layout) {
  switch (layout) {
    case kGotoLogic:
      return MakeProcedureScript(kBoxes, BoxTexts::Words);
    case kPlainFlow:
      return MakeProcedureScript(kBoxes, BoxTexts::Words, false);
    default:
      return MakeOrganisationChartScript(kBoxes, BoxTexts::Words);
  }
}

// One window at a time: a new layout closes the window of the last.
OpenedScriptWindow* Window(int layout) {
  static std::unique_ptr<OpenedScriptWindow> opened;
  static int openedLayout = -1;
  if (openedLayout != layout) {
    opened.reset();
    opened = std::make_unique<OpenedScriptWindow>(LayoutScript(layout), kBoxes);
    openedLayout = layout;
    if (!opened->Open()) {
      opened.reset();
      return nullptr;
    }
    opened->WaitUntilIdle();
    static bool closing = false;
    if (!closing) qAddPostRoutine([] { opened.reset(); });
    closing = true;
  }
  return opened.get();
}

// The visible box nearest the middle of the view, or null.
Box* BoxInMiddle(DviewBase& view) {
  DiagramModel* model = view.GetController().GetModel();
  if (!model) return nullptr;
  const Rect client = view.GetClientRect();
  Point middle = client.CenterPoint();
  const Point scroll = view.GetScrollPosition();
  middle = Point(middle.x + scroll.x, middle.y + scroll.y);
  view.GetController().GetZoom().PointToLogical(middle);
  Box* nearest = nullptr;
  qint64 best = 0;
  for (Box* box : model->GetBoxList()->GetBoxes()) {
    if (!box->IsVisible()) continue;
    const Point c = box->GetCenter();
    const qint64 d = qint64(c.x - middle.x) * (c.x - middle.x) + qint64(c.y - middle.y) * (c.y - middle.y);
    if (!nearest || d < best) {
      nearest = box;
      best = d;
    }
  }
  return nearest;
}

// The box's centre in the viewport.
QPoint OnScreen(DviewBase& view, const Box& box) {
  Point device = box.GetCenter();
  view.GetController().GetZoom().PointToDevice(device);
  const Point scroll = view.GetScrollPosition();
  return {device.x - scroll.x, device.y - scroll.y};
}

struct DragTimes {
  double releaseToPaint = 0;
  double whole = 0;
};

// The box dragged dx pixels across; false when it did not move.
bool DragBox(DviewBase& view, Box& box, int dx, DragTimes& times) {
  QWidget* viewport = view.viewport();
  const Point before = box.GetCenter();
  const QPoint from = OnScreen(view, box);
  QElapsedTimer whole;
  whole.start();
  SendMouse(viewport, QEvent::MouseButtonPress, from);
  for (int step = 1; step <= kDragSteps; ++step) {
    SendMouse(viewport, QEvent::MouseMove, from + QPoint(dx * step / kDragSteps, 0));
    QCoreApplication::processEvents();
  }
  QElapsedTimer release;
  release.start();
  SendMouse(viewport, QEvent::MouseButtonRelease, from + QPoint(dx, 0));
  // What the drop posted, the paint of the area it changed among it.
  QCoreApplication::processEvents();
  times.releaseToPaint = double(release.nsecsElapsed()) * 1e-9;
  times.whole = double(whole.nsecsElapsed()) * 1e-9;
  return box.GetCenter() != before;
}

bool BringWindowTo(OpenedScriptWindow& window, int state) {
  DviewBase& view = window.View();
  switch (state) {
    case kAfterFitAnd100:
      SendMessage(window.frame, kMsgCommand, kDocCmdFitInWindow);
      QCoreApplication::processEvents();
      SendMessage(window.frame, kMsgZoomTo, 100);
      QCoreApplication::processEvents();
      return true;
    case kAfterEarlierDrags: {
      DragTimes times;
      // Where the layout puts a dragged box back (a tree's), it stays.
      for (int i = 0; i < kEarlierDrags; ++i) {
        Box* other = BoxInMiddle(view);
        if (!other) return false;
        DragBox(view, *other, i % 2 ? -kDragPixels / 2 : kDragPixels / 2, times);
      }
      return true;
    }
    default:
      return true;
  }
}

void BM_DragBoxInWindow(benchmark::State& state) {
  OpenedScriptWindow* window = Window(static_cast<int>(state.range(0)));
  if (!window) {
    state.SkipWithError("the script did not open");
    return;
  }
  // The press is held long enough to start a drag.
  std::uint32_t now = 1000;
  const auto oldClock = SetTickSource([&now] { return now += 100; });
  DviewBase& view = window->View();
  if (!BringWindowTo(*window, static_cast<int>(state.range(1)))) state.SkipWithError("an earlier drag failed");
  Box* box = BoxInMiddle(view);
  if (!box) state.SkipWithError("no box in view");
  int dx = kDragPixels;
  double whole = 0;
  for (auto _ : state) {
    DragTimes times;
    if (!DragBox(view, *box, dx, times)) {
      state.SkipWithError("the drag did not move the box");
      break;
    }
    state.SetIterationTime(times.releaseToPaint);
    whole += times.whole;
    dx = -dx;
  }
  SetTickSource(oldClock);
  state.counters["drag_ms"] = benchmark::Counter(1000 * whole, benchmark::Counter::kAvgIterations);
  state.counters["zoom"] = view.GetController().GetZoom().GetPercent();
}
BENCHMARK(BM_DragBoxInWindow)
    ->ArgNames({"layout", "state"})
    ->ArgsProduct({{kGotoLogic, kPlainFlow, kOrganisationChart}, {kAsOpened, kAfterEarlierDrags, kAfterFitAnd100}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
