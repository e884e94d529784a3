// The viewer on a 10,000-box organisation chart: opening the file in the
// viewer's variant beside opening it in the main program's (the same file,
// the same reader but for the sections the viewer passes over), and a
// repaint of the whole diagram view of the viewer's document window.

#include "generated_scripts.h"
#include "widget_benchmark_main.h"

#include "engine/document/zorb_doc.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/user_notice.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/v_diagram_view.h"
#include "viewer/ui/zorb_doc.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kViewerBenchBoxes = 10000;

// A refusal is the benchmark's error, not a window.
class SilentNotice : public UserNotice {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  bool AskYesNo(const QString&) override { return false; }
};

// The chart as the main program saves it, written once.
const QString& ChartFile() {
  static QTemporaryDir folder;
  static const QString path = [] {
    const QString file = folder.filePath(QStringLiteral("chart.vrd"));
    SetBuildVariant(BuildVariant::kMain);
    CZorbDoc document;
    document.OnNewDocument();
    document.GetViewController().SetScriptAndApply(MakeOrganisationChartScript(kViewerBenchBoxes));
    document.OnSaveDocument(file);
    SetBuildVariant(BuildVariant::kViewer);
    return file;
  }();
  return path;
}

void BM_OpenDocumentMainVariant(benchmark::State& state) {
  const QString& path = ChartFile();
  SetBuildVariant(BuildVariant::kMain);
  for (auto _ : state) {
    CZorbDoc opened;
    if (!opened.OnOpenDocument(path)) state.SkipWithError("open failed");
  }
  SetBuildVariant(BuildVariant::kViewer);
}

void BM_ViewerOpenDocument(benchmark::State& state) {
  const QString& path = ChartFile();
  SilentNotice notice;
  for (auto _ : state) {
    CZorbDoc shared;
    viewer::CZorbDoc opened(shared);
    if (!opened.Open(path, notice)) state.SkipWithError("open failed");
  }
}

void BM_ViewerRepaintDiagramView(benchmark::State& state) {
  viewer::VChildFrame frame;
  frame.resize(2560, 960);
  if (!frame.Open(ChartFile())) {
    state.SkipWithError("open failed");
    return;
  }
  frame.GetView().GetController().GetZoom().SetPercent(100);
  frame.GetView().GetController().UpdateViewExtent();
  for (auto _ : state) {
    QImage image = frame.GetView().RenderClientImage();
    benchmark::DoNotOptimize(image);
  }
}

// The main program's variant builds the file, so the viewer's comes after.
BENCHMARK(BM_OpenDocumentMainVariant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerOpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerRepaintDiagramView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) {
  vorrel::SetBuildVariant(vorrel::BuildVariant::kViewer);
  return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv);
}
