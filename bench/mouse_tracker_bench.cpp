// A drag of 1,000 selected boxes: what one mouse move costs while the
// feedback follows it, as the diagram view does it: the feedback offset,
// the kept image of the diagram copied to the viewport and the feedback
// painted over it.

#include "generated_diagrams.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/view_window.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/view_controller.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

constexpr int kBoxes = 1000;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;

// Repaints the viewport from the kept image on every feedback update.
class ImageView : public ViewWindow {
 public:
  explicit ImageView(MouseTracker& tracker) : m_tracker(tracker) { m_kept.fill(Qt::white); }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}
  Rect GetClientRect() const override { return {0, 0, kViewWidth, kViewHeight}; }
  void UpdateDragFeedback() override {
    QPainter painter(&m_viewport);
    painter.drawImage(0, 0, m_kept);
    PainterDC dc(painter);
    m_tracker.PaintFeedback(dc);
  }

 private:
  MouseTracker& m_tracker;
  QImage m_kept{kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied};
  QImage m_viewport{kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied};
};

void BM_DragFeedbackOfSelectedBoxes(benchmark::State& state) {
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  ViewController controller;
  MouseTracker& tracker = controller.GetTracker();
  ImageView view(tracker);
  controller.SetViewWnd(&view);
  controller.GetZoom().SetPercent(100);
  DiagramModel& model = *controller.GetModel();
  std::vector<Box*> boxes;
  for (int k = 0; k < kBoxes; ++k)
    boxes.push_back(
        bench::AddBox(model, k == 0 ? nullptr : boxes[static_cast<std::size_t>((k - 1) / 4)], kBoxTypeTreeHead));
  bench::LayOut(model);
  controller.GetSelection().SelectAll(model.GetBoxList());

  std::uint32_t now = 0;
  SetTickSource([&now] { return now; });
  const Point press = boxes.front()->GetCenter();
  tracker.OnButtonDown(press.x, press.y);
  now += 100;
  tracker.OnMouseMove(MouseTracker::kLeftButtonFlag, press.x, press.y);
  if (!tracker.IsDragging() || tracker.GetFeedbackRects().size() != kBoxes) state.SkipWithError("no drag");
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 50;
    tracker.OnMouseMove(MouseTracker::kLeftButtonFlag, press.x + step, press.y + step);
  }
  tracker.Reset();
  SetTickSource({});
  ViewController::SetLayoutRunner({});
}
BENCHMARK(BM_DragFeedbackOfSelectedBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel
