// Printing a 10,000-box organisation chart laid over a 10 x 10 page grid:
// the crossing markers and page map of the layer, and the whole layer
// printed into a PDF file.

#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/diagram_print_job.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/plain_text_printer.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
constexpr int kPagesAcross = 10;

struct PagedChart {
  PagedChart() {
    document.AttachViewController(&view.GetController());
    document.OnNewDocument();
    view.GetController().SetScriptAndApply(MakeOrganisationChartScript(kBoxes));
    DiagramModel& layer = *view.GetController().GetModel();
    // Ten pages across and down over the chart's extent.
    const Rect extent = layer.GetExtent();
    PageGrid& grid = layer.GetPageGrid();
    grid.SetPageSize(std::max(1, extent.right / kPagesAcross + 1), std::max(1, extent.bottom / kPagesAcross + 1));
    grid.SetColumnsRows(kPagesAcross, kPagesAcross);
    // A paper whose body is the grid's page, so that the job prints the
    // tiles as they stand.
    PageLayout& layout = view.GetController().GetLayerList().GetPageLayout();
    layout.SetLayer(&layer);
    layout.units = 0;
    layout.margins = Rect();
    layout.minimumMargins = Rect();
    layout.printableSize = grid.GetPageSizeAsSize();
    layout.UpdatePageSize();
    layer.SetAutomaticPagination(1);
  }
  ~PagedChart() { document.AttachViewController(nullptr); }
  DviewBase view;
  CZorbDoc document;
};

PagedChart& Chart() {
  static PagedChart chart;
  return chart;
}

void BM_PageMapOf10000Boxes(benchmark::State& state) {
  PageLayout& layout = Chart().view.GetController().GetLayerList().GetPageLayout();
  // The crossing markers of the lines and the page map, as a job makes them.
  for (auto _ : state) {
    layout.UpdatePageCrossings();
    benchmark::DoNotOptimize(layout.Paginate(false));
  }
}
BENCHMARK(BM_PageMapOf10000Boxes)->Unit(benchmark::kMillisecond);

void BM_PrintLayerToPdf(benchmark::State& state) {
  QTemporaryDir folder;
  ViewController& controller = Chart().view.GetController();
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    PrinterPlainTextDevice device(printer);
    DiagramPrintJob job(controller);
    job.SetLayers({0});
    benchmark::DoNotOptimize(job.Run(device, QStringLiteral("chart")));
  }
}
BENCHMARK(BM_PrintLayerToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
