// The document window with a 10,000-box procedure script, as a user who
// opens the script from the command line gets it: File Open of the script
// into a new document window of the shown main window, up to the first
// paint of the main window (the laid-out diagram and the Editor beside it).
// That open is timed in a fresh process (counters "first_ms", processor
// time of the main thread, and "first_wall_ms"). On a window opened once
// and idle (the Editor's layout of the script's lines, which runs on after
// the first paint, finished): the repaint of the diagram view after a
// scroll, and one box dragged by the mouse to a new place and the view
// repainted.

#include "fresh_process_run.h"
#include "generated_scripts.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "opened_script_window.h"
#include "platform/tick_clock.h"
#include "view/ui/dview_base.h"
#include "widget_benchmark_main.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
const QString kOpenCase = QStringLiteral("Open");

// The 10,000-box procedure opened in the main window.
struct OpenedScript : OpenedScriptWindow {
  OpenedScript() : OpenedScriptWindow(MakeProcedureScript(kBoxes), kBoxes) {}
};

int RunFirstRun(const QString& name) {
  if (name != kOpenCase) return 2;
  OpenedScript opened;
  QElapsedTimer wall;
  wall.start();
  const double start = ThreadSeconds();
  if (!opened.Open()) return 1;
  const double seconds = ThreadSeconds() - start;
  PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * seconds}, {QStringLiteral("wall_ms"), double(wall.elapsed())}});
  return 0;
}

void BM_OpenScriptToFirstPaint(benchmark::State& state) {
  AddFirstRunCounters(state, kOpenCase);
  for (auto _ : state) {
    OpenedScript opened;
    if (!opened.Open()) state.SkipWithError("the script did not open");
  }
}
BENCHMARK(BM_OpenScriptToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// Made at the first use, left to finish what the open started, and closed
// while the application still runs: its windows cannot outlive the
// application object.
OpenedScript& Opened() {
  static std::unique_ptr<OpenedScript> opened;
  if (!opened) {
    opened = std::make_unique<OpenedScript>();
    if (!opened->Open()) std::abort();
    opened->WaitUntilIdle();
    qAddPostRoutine([] { opened.reset(); });
  }
  return *opened;
}

// Down the diagram a wheel's step at a time and back, the view painted
// after every step as its paint event paints it.
void BM_RepaintAfterScroll(benchmark::State& state) {
  DviewBase& view = Opened().View();
  QScrollBar* bar = view.verticalScrollBar();
  const int step = bar->singleStep() * 3;
  int direction = 1;
  for (auto _ : state) {
    if (bar->value() + step > bar->maximum() || bar->value() - step < bar->minimum()) direction = -direction;
    bar->setValue(bar->value() + direction * step);
    view.viewport()->repaint();
  }
  state.counters["scroll_max"] = bar->maximum();
}
BENCHMARK(BM_RepaintAfterScroll)->Unit(benchmark::kMillisecond);

// A box in view pressed, dragged 30 pixels aside and dropped, and what the
// drop posted handled as the event loop handles it, the view's paint with
// it; the next drag takes it back.
void BM_MoveOneBox(benchmark::State& state) {
  DviewBase& view = Opened().View();
  // A step a little way down the flow, scrolled into view.
  const std::vector<Box*> boxes = Opened().child->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes();
  const Box* moved = boxes.size() > 20 ? boxes[20] : nullptr;
  if (!moved || !moved->IsVisible()) {
    state.SkipWithError("no box to move");
    return;
  }
  view.ScrollToObject(const_cast<Box*>(moved));
  QCoreApplication::processEvents();
  // The press is held long enough to start a drag.
  std::uint32_t now = 1000;
  const auto oldClock = SetTickSource([&now] { return now += 100; });
  QWidget* viewport = view.viewport();
  int dx = 30;
  for (auto _ : state) {
    // The box's centre in the viewport: its device point less the scroll.
    const Point centre = moved->GetCenter();
    Point device = centre;
    view.GetController().GetZoom().PointToDevice(device);
    const Point scroll = view.GetScrollPosition();
    const QPoint from(device.x - scroll.x, device.y - scroll.y);
    const QPoint to = from + QPoint(dx, 0);
    SendMouse(viewport, QEvent::MouseButtonPress, from);
    SendMouse(viewport, QEvent::MouseMove, from + QPoint(dx / 2, 0));
    SendMouse(viewport, QEvent::MouseMove, to);
    SendMouse(viewport, QEvent::MouseButtonRelease, to);
    // What the drop posted, the paint of the area it changed among it.
    QCoreApplication::processEvents();
    // A press beside the box would time a band selection instead.
    if (moved->GetCenter() == centre) {
      state.SkipWithError("the drag did not move the box");
      break;
    }
    dx = -dx;
  }
  SetTickSource(oldClock);
  state.counters["moved_x"] = moved->GetCenter().x;
}
BENCHMARK(BM_MoveOneBox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) {
  return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv, vorrel::bench::RunFirstRun);
}
