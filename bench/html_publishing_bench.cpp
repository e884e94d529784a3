// Publishing a 10,000-box layer as HTML, one file per page on a 10 x 10
// page grid, 2,000 of the boxes carrying attachments: the HTML of the 100
// pages alone, and the whole layer with its page images.

#include "gui_benchmark_main.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/html_file_names.h"
#include "engine/output/html_page_generator.h"
#include "engine/view/view_controller.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vorrel;

constexpr int kHtmlBoxCount = 10000;
// Both sides of the page grid: 10 columns by 10 rows give the 100 pages that the page loop below
// counts through.
constexpr int kHtmlGridSide = 10;
const QString kHtmlDocument = QStringLiteral("/bench/Large.vrd");

// Builds the laid-out layer, its attachments and its page grid once, and points the global export
// options at a temporary folder for as long as the object lives.
struct PublishedLayer {
  PublishedLayer() {
    QString script = QStringLiteral("Title\r\n\r\n");
    for (int i = 0; i < kHtmlBoxCount; ++i)
      script += i % 20 == 0 ? QStringLiteral("Step %1.\r\n").arg(i) : QStringLiteral("\tTask %1.\r\n").arg(i);
    controller.SetScriptAndApply(script);
    const std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    // Every fifth box gets a web link and every tenth a document as well: box 5 has one
    // attachment, box 10 has two. Over 10,000 boxes that makes 3,000 attachments on 2,000 boxes.
    for (size_t i = 0; i < boxes.size(); i += 5) {
      boxes[i]->GetAttachments().Insert(QStringLiteral("http://example.com/%1").arg(i), QString(), QStringLiteral("Web"));
      if (i % 10 == 0) boxes[i]->GetAttachments().Insert(QStringLiteral("Notes %1.doc").arg(i), QString(), QString());
    }
    PageGrid& grid = controller.GetModel()->GetPageGrid();
    const Rect extent = controller.GetModel()->GetExtent();
    // The added 1 makes up for the integer division, so that ten pages reach past the extent: a
    // right edge of 1234 gives pages 124 wide, 1240 in all. The lower bound of 1 keeps the size
    // positive for a negative extent.
    grid.SetPageSize(std::max(1, extent.right / kHtmlGridSide + 1), std::max(1, extent.bottom / kHtmlGridSide + 1));
    grid.SetColumnsRows(kHtmlGridSide, kHtmlGridSide);
    // The copy must be taken before the reset below, as the destructor puts it back for whatever
    // runs next in this process.
    saved = GetHtmlExportOptions();
    HtmlExportOptions& options = GetHtmlExportOptions();
    options = HtmlExportOptions();
    options.outputFolder = dir.path();
    options.linkBoxesToDocuments = 1;
    options.publishLinkedDocuments = 1;
    options.generateNotes = 0;
    options.generateData = 0;
  }
  ~PublishedLayer() { GetHtmlExportOptions() = saved; }
  // Leaves the exporter open, so the caller must call End once it has finished with the hot spots.
  // A result of 0 means success.
  int Publish(HtmlExporter& exporter) {
    exporter.Begin(&controller);
    exporter.ClearPageImageNames();
    exporter.SetLayerTotal(1);
    return exporter.WritePageImages(kHtmlDocument, 1);
  }
  ViewController controller;
  QTemporaryDir dir;
  HtmlExportOptions saved;
};

void BM_PublishPageHtml(benchmark::State& state) {
  PublishedLayer layer;
  HtmlExporter exporter;
  // Once with the images; the hot spots stay until the exporter is ended.
  if (layer.Publish(exporter) != 0) state.SkipWithError("publishing failed");
  for (auto _ : state) {
    // Publishing has moved this position on; each iteration starts again from 0.
    exporter.GetPageImagePosition() = 0;
    HtmlPageGenerator generator(&exporter);
    for (int k = 1; k <= kHtmlGridSide * kHtmlGridSide; ++k)
      generator.Generate(HtmlFilePath(layer.dir.path(), HtmlFileName(kHtmlDocument, HtmlFile::kPageImage, 1, k)), k, 0);
    generator.Generate(layer.dir.filePath(QStringLiteral("Large.jpg")), 1, 1);
  }
  // Read before End, which gives up the hot spots.
  state.counters["hot spots"] = static_cast<double>(exporter.GetHotSpots().size());
  exporter.End();
}
BENCHMARK(BM_PublishPageHtml)->Unit(benchmark::kMillisecond);

void BM_PublishLayerWithImages(benchmark::State& state) {
  PublishedLayer layer;
  HtmlExporter exporter;
  // Begin, inside Publish, and End are paired in each iteration, so both are part of the time.
  for (auto _ : state) {
    benchmark::DoNotOptimize(layer.Publish(exporter));
    exporter.End();
  }
}
BENCHMARK(BM_PublishLayerWithImages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
