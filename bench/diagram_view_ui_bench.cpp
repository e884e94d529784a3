// The diagram view with a 10,000-box organisation chart: a repaint of the
// whole viewport at 100 %, and one feedback update of a drag that moves
// 1,000 selected boxes (the kept image and the feedback over it).

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/tick_clock.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/view/dview_base.h"

#include <QFrame>

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
constexpr int kDragged = 1000;

struct ViewWithChart {
  ViewWithChart() {
    view.setFrameStyle(QFrame::NoFrame);
    view.resize(1280, 960);
    document.AttachViewController(&view.GetController());
    document.OnNewDocument();
    view.GetController().SetScriptAndApply(MakeOrganisationChartScript(kBoxes));
    view.GetController().GetZoom().SetPercent(100);
    view.OnInitialUpdate();
    view.GetController().UpdateViewExtent();
  }
  // The controller belongs to the view, so the document lets go of it here, before either member
  // is destroyed.
  ~ViewWithChart() { document.AttachViewController(nullptr); }
  DviewBase view;
  CZorbDoc document;
};

// The chart is built at the first call and shared by both benchmarks, so the selection made by the
// drag benchmark stays in it afterwards.
ViewWithChart& Chart() {
  static ViewWithChart chart;
  return chart;
}

void BM_RepaintWholeViewport(benchmark::State& state) {
  DviewBase& view = Chart().view;
  for (auto _ : state) {
    QImage image = view.RenderClientImage();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RepaintWholeViewport)->Unit(benchmark::kMillisecond);

void BM_DragFeedbackUpdate(benchmark::State& state) {
  DviewBase& view = Chart().view;
  ViewController& controller = view.GetController();
  std::uint32_t now = 1000;
  // The tick source reads the local variable now by reference, so the old source has to be put
  // back before this function returns.
  const auto oldClock = SetTickSource([&now] { return now; });
  Selection& selection = controller.GetSelection();
  const std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
  selection.SelectObject(nullptr, 0);
  // The first box is selected without a flag and the following ones with Shift, which extends the
  // selection up to kDragged boxes, or fewer if the layer is smaller.
  for (int i = 0; i < kDragged && i < static_cast<int>(boxes.size()); ++i)
    selection.SelectObject(boxes[static_cast<std::size_t>(i)], i == 0 ? 0 : DviewBase::kShiftFlag);
  selection.SetCurrentAndRedraw(boxes.front());
  MouseTracker& tracker = controller.GetTracker();
  const Point press = boxes.front()->GetRect().CenterPoint();
  tracker.OnButtonDown(press.x, press.y);
  // The clock moves from 1000 to 1100 between press and move, so that the press counts as held
  // long enough to become a drag.
  now += 100;
  Point device = press;
  // The press takes the box's centre as it stands, while the moves take device coordinates, so a
  // copy of the point is converted for them.
  controller.GetZoom().PointToDevice(device);
  tracker.OnMouseMove(DviewBase::kLeftButtonFlag | DviewBase::kControlFlag, device.x, device.y);
  int step = 0;
  for (auto _ : state) {
    ++step;
    // The offsets cycle through 0 to 39 across and 0 to 29 down, so the pointer is at a new place
    // in each pass; step 41 gives 1 and 11.
    tracker.OnMouseMove(DviewBase::kLeftButtonFlag, device.x + (step % 40), device.y + (step % 30));
    QImage frame = view.RenderDragFrame();
    benchmark::DoNotOptimize(frame.constBits());
  }
  // The drag ends by a reset with no button release sent, so no drop is timed or handled here.
  tracker.Reset();
  SetTickSource(oldClock);
}
BENCHMARK(BM_DragFeedbackUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
