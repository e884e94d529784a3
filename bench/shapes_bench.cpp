// The shape library under load: 10,000 boxes of mixed built-in shapes drawn
// to an offscreen image (a tenth with gradients), 100,000 outline points,
// and the route pass of the 10,000-box procedure with and without the line
// ends clipped to the boxes' shapes. With clipping, the route pass and the
// clipping are also timed apart (processor time of this thread), so their
// ratio compares the two on the same layer at the same moments: the machine
// the benchmarks run on is shared, and runs apart differ more than that.

#include "engine/model/fill_info.h"
#include "engine/model/fill_painter.h"
#include "engine/model/shape_library.h"
#include "engine/platform/painter_dc.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_pass.h"
#include "engine/util/palette.h"
#include "generated_diagrams.h"
#include "gui_benchmark_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

namespace vorrel {
namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int kBoxCount = 10000;
constexpr int kOutlineQueries = 100000;
constexpr int kContentTop = 67;

ShapeLibrary& LoadedLibrary() {
  static ShapeLibrary& library = []() -> ShapeLibrary& {
    ShapeLibrary& l = GetShapeLibrary();
    if (!l.HasShapes()) l.LoadBuiltIn();
    return l;
  }();
  return library;
}

// Codes over the whole library, spread so that neighbours differ.
int MixedCode(int i) { return 1 + (i * 37) % 452; }

void DrawMixedShapes(benchmark::State& state) {
  ShapeLibrary& library = LoadedLibrary();
  constexpr int kColumns = 100, kCellWidth = 40, kCellHeight = 24;
  QImage image(kColumns * kCellWidth, (kBoxCount / kColumns) * kCellHeight, QImage::Format_ARGB32_Premultiplied);
  FillInfo gradient;
  gradient.colour1 = kPaletteRed;
  gradient.colour2 = kPaletteWhite;
  gradient.angle = 45;
  for (auto _ : state) {
    // Clearing the 38 MB image costs about as much as the shapes and is no
    // part of drawing them.
    state.PauseTiming();
    image.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&image);
    PainterDC dc(painter);
    dc.SelectObject(Brush::Solid(RGB(255, 255, 200)));
    for (int i = 0; i < kBoxCount; ++i) {
      const int x = (i % kColumns) * kCellWidth;
      const int y = (i / kColumns) * kCellHeight;
      if (i % 10 == 0) GetFillPainter().Setup(gradient, kPaletteBlack, 1);
      library.DrawShape(&dc, Rect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2), MixedCode(i));
    }
  }
  state.counters["boxes"] = kBoxCount;
}

void AskOutlinePoints(benchmark::State& state) {
  ShapeLibrary& library = LoadedLibrary();
  for (auto _ : state) {
    long long sum = 0;
    for (int i = 0; i < kOutlineQueries; ++i) {
      const Rect box(0, 0, 96, 48);
      // From outside, in every direction, towards the centre.
      const int dx = (i * 13) % 301 - 150;
      const int dy = (i * 7) % 201 - 100;
      const Point p = library.GetOutlinePoint(MixedCode(i), box, 48 + dx, 24 + dy, 48, 24);
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["queries"] = kOutlineQueries;
}

// The procedure of the routing benchmark, its boxes in mixed shapes, routed
// in full; with clipping the line ends then go onto the outlines as the
// layout's fix-ups put them.
void RouteProcedure(benchmark::State& state) {
  const bool clip = state.range(0) != 0;
  ShapeLibrary& library = LoadedLibrary();
  std::unique_ptr<DiagramModel> model = bench::MakeProcedure(kBoxCount);
  int i = 0;
  for (Box* box : model->GetBoxList()->GetBoxes())
    box->GetFormat().SetShapeCode(box->IsPlainBox() ? 2 : MixedCode(i++));
  bench::LayOut(*model);
  BoxList* boxes = model->GetBoxList();
  boxes->SetScopeAll(1);
  LevelChannels channels;
  channels.SetModel(model.get());
  channels.Allocate();
  channels.MeasureScope();
  channels.PlaceLevels(kContentTop);
  boxes->SaveBoxRects();
  RoutePass pass;
  pass.SetModel(model.get());
  pass.SetChannels(&channels);
  double routing = 0, clipping = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    pass.RouteConnectorLines();
    pass.RouteGotoLines();
    pass.RouteRemainingGotoLines();
    const double routed = ThreadSeconds();
    if (clip && library.HasShapes()) {
      model->GetConnectorLines()->ClipEndsToShapes();
      model->GetGotoLines()->ClipEndsToShapes();
    }
    routing += routed - start;
    clipping += ThreadSeconds() - routed;
  }
  state.counters["lines"] = model->GetConnectorLines()->GetCount();
  const double runs = double(state.iterations());
  state.counters["route_ms"] = 1000 * routing / runs;
  if (clip) {
    state.counters["clip_ms"] = 1000 * clipping / runs;
    state.counters["clip_pct"] = routing > 0 ? 100 * clipping / routing : 0;
  }
}

BENCHMARK(DrawMixedShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(AskOutlinePoints)->Unit(benchmark::kMillisecond);
BENCHMARK(RouteProcedure)->ArgName("clip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
