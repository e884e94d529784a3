/*
 * Runs print jobs against a device that writes down the calls it gets, so the order of
 * orientation, start, pages and end can be compared as text. The fixture builds a document of
 * three layers and leaves the middle one shown. While a job runs it switches the controller from
 * layer to layer, and the device reads the layer name and tile back from that same controller.
 * Render mode and the monochrome flag are global, so the tests check that jobs put them back, and
 * TearDown resets them in any case.
 */
#include "engine/output/diagram_print_job.h"

#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorrel {
namespace {

// Writes down the job's calls; a page can be made to fail.
class RecordingPrintDevice : public PlainTextPrintDevice {
 public:
  // Only a reference is kept, so the controller must outlive the device.
  explicit RecordingPrintDevice(ViewController& controller) : m_controller(controller) {}

  // Orientation 2 is landscape; any other value is logged as portrait.
  void SetOrientation(int orientation) override { log.push_back(orientation == 2 ? "landscape" : "portrait"); }
  bool StartDoc(const QString& name) override {
    // Logged before the result is known, so a refused start leaves this entry too.
    log.push_back("start " + name.toStdString());
    return !failStart;
  }
  CDC& GetDC() override { return dc; }
  // Pages count from 1, so the default failPage of 0 never matches and no page fails. The failing
  // page is counted as started.
  bool StartPage() override { return ++pagesStarted != failPage; }
  bool EndPage() override {
    const PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
    // Written at the end of a page, so a page that could not start leaves no entry. The number
    // logged is one higher than the tile index in the fixture's description: tile 3 appears as
    // "tile 4".
    log.push_back(m_controller.GetModel()->GetName().toStdString() + " tile " + std::to_string(layout.currentPage));
    return true;
  }
  void EndDoc() override { log.push_back("end"); }
  void AbortDoc() override { log.push_back("abort"); }

  RecordingDC dc{Size(300, 300), Rect(0, 0, 2400, 3300), true};
  std::vector<std::string> log;
  bool failStart = false;
  int failPage = 0;
  int pagesStarted = 0;

 private:
  ViewController& m_controller;
};

class CancelAfter : public PrintJobMonitor {
 public:
  explicit CancelAfter(int pages) : m_left(pages) {}
  // Answers yes as often as the constructor was told and then no: with 1, the first call tests 1 >
  // 0 and the second 0 > 0.
  bool Continue() override { return m_left-- > 0; }

 private:
  int m_left;
};

// Three layers "A", "B" and "C" of 2 x 2 pages of 100 x 200: A fills
// tiles 0 and 3, B none, C (landscape, 200 x 100 pages) tiles 0 and 1. The
// paper's body in pixels is the page, so the tiles print as they stand.
class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LayerList& layers = controller.GetLayerList();
    // The controller already has one layer, so two more make three.
    controller.CreateLayer();
    controller.CreateLayer();
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      DiagramModel* layer = layers.GetAt(i);
      layer->SetName(QString::fromLatin1(names[i]));
      layer->GetPageGrid().SetPageSize(i == 2 ? 200 : 100, i == 2 ? 100 : 200);
      layer->GetPageGrid().SetColumnsRows(2, 2);
    }
    PageLayout& layout = layers.GetPageLayout();
    layout.units = 0;
    layout.margins = Rect();
    layout.printableSize = Size(100, 200);
    AddShape(layers.GetAt(0), Rect(10, 10, 20, 20));
    // With pages of 100 x 200, x 150 lies in column 1 and y 250 in row 1, which is tile 1 * 2 + 1
    // = 3.
    AddShape(layers.GetAt(0), Rect(150, 250, 160, 260));
    // From x 10 to 390 the shape crosses the border between the two 200 wide columns, so it fills
    // tiles 0 and 1.
    AddShape(layers.GetAt(2), Rect(10, 10, 390, 20));
    // B is shown while the jobs mostly print A and C, so a layer that is not switched back shows
    // up as index 0 or 2.
    controller.SwitchToLayer(1);
    // Empty pages are skipped and printing is in gray unless a test says
    // otherwise.
    controller.GetLayerList().GetPageLayout().options.flags &=
        ~(PageOptions::kPrintEmptyPages | PageOptions::kPrintInColour);
  }
  void TearDown() override {
    // Reset even when a test stopped halfway, so that the global state does not reach the next
    // test.
    SetRenderMode(kRenderScreen);
    SetMonochromeOutput(false);
  }
  static void AddShape(DiagramModel* layer, const Rect& rect) { GetFreeShapes(layer)->AddShape(new FreeShape(rect)); }
  int CurrentLayer() const { return controller.GetLayerList().GetCurrentLayerIndex(); }

  ViewController controller;
  // Declared after the controller because it is built with a reference to it.
  RecordingPrintDevice device{controller};
};

TEST_F(PrintJobTest, EveryLayerPrintsItsOwnPagesAndTheShownLayerComesBack) {
  DiagramPrintJob job(controller);
  // The first orientation is set before the document starts, then each printing layer sets its
  // own. B sets none, as it has no page to print. Two pages of A and two of C make the four
  // counted below.
  job.SetLayers({0, 1, 2});
  EXPECT_EQ(job.Run(device, QStringLiteral("Doc")), DiagramPrintJob::Result::kDone);
  // B has only empty tiles: no page, and the job goes on.
  EXPECT_EQ(device.log, (std::vector<std::string>{"portrait", "start Doc", "portrait", "A tile 1", "A tile 4",
                                                  "landscape", "C tile 1", "C tile 2", "end"}));
  EXPECT_EQ(job.GetPagesPrinted(), 4);
  EXPECT_EQ(CurrentLayer(), 1);
  EXPECT_EQ(RenderMode(), kRenderScreen);
  EXPECT_FALSE(IsMonochromeOutput());
}

// The range counts the pages that print, not the tiles: page 2 of A is tile 4, because the two
// tiles between are empty. A range from 2 to 1 reverses the pages within each layer but not the
// order of the layers, and 2 to 9 ends at each layer's last page.
TEST_F(PrintJobTest, PageRangesRunEitherWayAndAreLimitedToEachLayer) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {2, 1, {"A tile 4", "A tile 1", "C tile 2", "C tile 1"}},
      {2, 9, {"A tile 4", "C tile 2"}},
      {1, 1, {"A tile 1", "C tile 1"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own device, so its log starts empty.
    RecordingPrintDevice pages(controller);
    DiagramPrintJob job(controller);
    job.SetLayers({0, 2});
    job.SetPageRange(c.from, c.to);
    job.Run(pages, QString());
    std::vector<std::string> printed;
    // Only page entries are compared; orientation, start and end are left out.
    for (const std::string& entry : pages.log)
      if (entry.find(" tile ") != std::string::npos) printed.push_back(entry);
    EXPECT_EQ(printed, c.pages) << c.from << "-" << c.to;
  }
}

TEST_F(PrintJobTest, EmptyPagesPrintWhenThePageOptionsSaySo) {
  // SetUp has cleared this flag. With it set, all 2 x 2 tiles of B print although the layer holds
  // no shape.
  controller.GetLayerList().GetPageLayout().options.flags |= PageOptions::kPrintEmptyPages;
  DiagramPrintJob job(controller);
  job.SetLayers({1});
  job.Run(device, QString());
  EXPECT_EQ(job.GetPagesPrinted(), 4);
}

TEST_F(PrintJobTest, ACancelOrAPageErrorAbortsAndStillRestoresTheLayer) {
  {
    DiagramPrintJob job(controller);
    CancelAfter monitor(1);  // the first layer goes ahead; its first page is the last
    // The job is given a pointer, so the monitor has to live until Run returns.
    job.SetMonitor(&monitor);
    job.SetLayers({0, 2});
    EXPECT_EQ(job.Run(device, QString()), DiagramPrintJob::Result::kCancelled);
    EXPECT_EQ(device.log.back(), "abort");
    EXPECT_EQ(job.GetPagesPrinted(), 1);
    EXPECT_EQ(CurrentLayer(), 1);
  }
  {
    RecordingPrintDevice failing(controller);
    // C comes first and has two pages, so the failure falls in the middle of that layer, while the
    // controller is away from layer 1.
    failing.failPage = 2;
    DiagramPrintJob job(controller);
    job.SetLayers({2, 0});
    EXPECT_EQ(job.Run(failing, QString()), DiagramPrintJob::Result::kPageError);
    EXPECT_EQ(failing.log.back(), "abort");
    EXPECT_EQ(CurrentLayer(), 1);
    EXPECT_EQ(RenderMode(), kRenderScreen);
  }
  {
    RecordingPrintDevice refusing(controller);
    // The job ends before any page, yet the shown layer must still be the one from before.
    refusing.failStart = true;
    DiagramPrintJob job(controller);
    job.SetLayers({0});
    EXPECT_EQ(job.Run(refusing, QString()), DiagramPrintJob::Result::kCouldNotStart);
    EXPECT_EQ(CurrentLayer(), 1);
  }
}

TEST_F(PrintJobTest, LayerIndexesThatNameNoLayerAreLeftOut) {
  DiagramPrintJob job(controller);
  // Valid indexes here are 0 to 2, so -1 and 7 are dropped when the layers are set, not when the
  // job runs.
  job.SetLayers({-1, 7, 2});
  EXPECT_EQ(job.GetLayers(), (std::vector<int>{2}));
  job.SetLayers({});
  EXPECT_EQ(job.Run(device, QString()), DiagramPrintJob::Result::kNothingToPrint);
  // With no layers the device is not touched at all, not even for the orientation.
  EXPECT_TRUE(device.log.empty());
}

TEST_F(PrintJobTest, ThePathCaptionStandsOnTheFirstPageOfEachLayerOnly) {
  DiagramPrintJob job(controller);
  job.SetLayers({0, 2});
  job.SetPathCaption(true);
  // Both layers print two pages, so a caption on every page would give four records instead of
  // two.
  job.Run(device, QString());
  std::vector<QString> captions;
  for (const DrawRecord& record : device.dc.Records())
    if (record.op == DrawOp::TextOut && record.text.startsWith(QLatin1String("Layer"))) captions.push_back(record.text);
  EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Layer  A : Path "), QStringLiteral("Layer  C : Path ")}));
}

TEST_F(PrintJobTest, TheGrayFlagIsSetWhilePrintingUnlessInColour) {
  DiagramPrintJob job(controller);
  // Begin and End are called without Run to look at the state between them. The colour option is
  // read in Begin, so changing it between the two rounds takes effect in the second.
  job.Begin();
  EXPECT_EQ(RenderMode(), kRenderPrint);
  EXPECT_TRUE(IsMonochromeOutput());
  job.End();
  controller.GetLayerList().GetPageLayout().options.flags |= PageOptions::kPrintInColour;
  job.Begin();
  EXPECT_FALSE(IsMonochromeOutput());
  job.End();
  EXPECT_EQ(RenderMode(), kRenderScreen);
}

}  // namespace
}  // namespace vorrel
