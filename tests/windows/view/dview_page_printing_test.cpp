#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/diagram_print_job.h"
#include "support/pdf_pages.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/plain_text_printer.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <map>

namespace vorrel::test {
namespace {

// A procedure of a hundred steps in one column, many pages down.
QString HundredStepProcedure() {
  QString script = QStringLiteral("Procedure\r\n\r\n");
  for (int step = 1; step <= 100; ++step) script += QStringLiteral("Step %1.\r\n").arg(step);
  return script;
}

class PagePrinting : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    Layout().options.flags &= ~PageOptions::kPrintEmptyPages;
    Layout().options.header.SetLineTexts(0, QStringLiteral("&[LayerName]"), QString(), QStringLiteral("&[Page]"));
    Layout().options.footer.SetLineTexts(0, QString(), QStringLiteral("Map &[Map]"), QString());
    // As the page layout command leaves it: tiles of the body the bands
    // leave.
    Size body;
    Layout().GetBodySize(&body, 0);
    Model().GetPageGrid().SetPageSize(body.cx, body.cy);
    Controller().SetScriptAndApply(HundredStepProcedure());
    // A note two pages to the right: the tiles between it and the column,
    // and below it, stay empty.
    const Size page = Model().GetPageGrid().GetPageSizeAsSize();
    auto* note = new FreeShape(Rect(2 * page.cx + 100, 100, 2 * page.cx + 300, 200));
    note->SetText(QStringLiteral("Side note"));
    GetFreeShapes(&Model())->AddShape(note);
    Controller().UpdatePageExtent();
  }
  PageLayout& Layout() { return Controller().GetLayerList().GetPageLayout(); }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  // The page map the job will print from, and the tile of each page.
  std::map<int, int> ExpectedTiles() {
    Layout().UpdatePageSize();
    const int last = Layout().Paginate((Layout().options.flags & PageOptions::kPrintEmptyPages) != 0);
    std::map<int, int> tiles;
    for (int page = 1; page <= last; ++page) tiles[page] = Layout().FindTileOfPage(page);
    Layout().FreePageMap();
    return tiles;
  }

  QTemporaryDir folder;
};

TEST_F(PagePrinting, AHundredStepProcedurePrintsOnlyTheTilesOfItsPageMap) {
  const Size page = Model().GetPageGrid().GetPageSizeAsSize();
  Size body;
  Layout().GetBodySize(&body, 0);
  ASSERT_EQ(page, body) << "the tiles are the printed body";
  const std::map<int, int> tiles = ExpectedTiles();
  int columns = 0;
  int rows = 0;
  Model().GetPageGrid().GetColumnsRows(&columns, &rows);
  ASSERT_GT(rows, 2);
  ASSERT_LT(static_cast<int>(tiles.size()), columns * rows) << "some tiles are empty";

  const QString path = Path("procedure.pdf");
  ASSERT_TRUE(view.PrintDirectToPath(path));
  ASSERT_EQ(ReadPdfPages(path).count, static_cast<int>(tiles.size()));
  for (const auto& [number, tile] : tiles) {
    SCOPED_TRACE(testing::Message() << "page " << number << " tile " << tile);
    const QString text = ReadPdfPageText(path, number);
    // The page's own header and footer, with the tile's codes.
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(tile + 1)));
    Layout().currentPage = tile + 1;
    Layout().pageCount = columns * rows;
    EXPECT_TRUE(text.contains(QStringLiteral("Map ") + Layout().GetMapText()));
    // No page is blank: the boxes that lie in the tile are on it, and no box
    // of another tile. The words of a box are placed one by one: the
    // spaces between them vary.
    const QString flat = text.simplified() + QStringLiteral(" ");
    const Rect rect(Point((tile % columns) * page.cx, (tile / columns) * page.cy), page);
    int onPage = 0;
    for (Box* box : Model().GetBoxList()->GetBoxes()) {
      if (!box->GetText().startsWith(QStringLiteral("Step "))) continue;
      const Rect boxRect = box->GetRect();
      const QString word = box->GetText() + QStringLiteral(" ");
      if (rect.PtInRect(boxRect.TopLeft()) && rect.PtInRect(Point(boxRect.right - 1, boxRect.bottom - 1))) {
        EXPECT_TRUE(flat.contains(word)) << box->GetText().toStdString();
        ++onPage;
      } else {
        Rect overlap;
        if (!overlap.IntersectRect(rect, boxRect)) {
          EXPECT_FALSE(flat.contains(word)) << box->GetText().toStdString();
        }
      }
    }
    if (tile == 2) {
      EXPECT_TRUE(text.contains(QStringLiteral("Side note")));
    } else {
      EXPECT_GT(onPage, 0) << "the page is not blank";
    }
  }
  EXPECT_EQ(Model().GetPageGrid().GetPageSizeAsSize(), page);

  // With empty pages printed, every tile is a page.
  Layout().options.flags |= PageOptions::kPrintEmptyPages;
  const QString all = Path("all.pdf");
  ASSERT_TRUE(view.PrintDirectToPath(all));
  EXPECT_EQ(ReadPdfPages(all).count, columns * rows);
}

// Cancels after the first page.
class CancelAfterFirstPage : public PrintJobMonitor {
 public:
  void ShowPage(const QString&, const QString&) override { ++pages; }
  bool Continue() override { return pages < 1; }
  int pages = 0;
};

TEST_F(PagePrinting, TheGridGetsItsPageSizeBackAfterTheJobAndAfterACancel) {
  // Tiles of another size than the printed body: the job lays the diagram
  // out on the body's tiles and gives the grid its own size back.
  Model().GetPageGrid().SetPageSize(600, 700);
  Controller().RelayoutAndRedraw(nullptr);
  for (const bool cancel : {false, true}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(cancel ? "cancelled.pdf" : "whole.pdf"));
    PrinterPlainTextDevice device(printer);
    DiagramPrintJob job(Controller());
    CancelAfterFirstPage monitor;
    if (cancel) job.SetMonitor(&monitor);
    job.SetLayers({0});
    EXPECT_EQ(job.Run(device, QStringLiteral("grid")),
              cancel ? DiagramPrintJob::Result::kCancelled : DiagramPrintJob::Result::kDone);
    EXPECT_EQ(Model().GetPageGrid().GetPageSizeAsSize(), Size(600, 700)) << cancel;
    EXPECT_TRUE(Layout().pageMap.empty());
  }
}

TEST_F(PagePrinting, TwoLayersPrintInTurnEachWithItsName) {
  Controller().CreateLayer();
  LayerList& layers = Controller().GetLayerList();
  layers.GetAt(1)->SetName(QStringLiteral("Second"));
  Controller().SetScriptAndApply(QStringLiteral("Second\r\n\r\nOnly step.\r\n"));
  Controller().SwitchToLayer(0);
  layers.GetAt(0)->SetName(QStringLiteral("First"));
  const int firstPages = static_cast<int>(ExpectedTiles().size());
  const QString path = Path("layers.pdf");
  ASSERT_TRUE(view.PrintDirectToPath(path));
  ASSERT_EQ(ReadPdfPages(path).count, firstPages + 1);
  EXPECT_TRUE(ReadPdfPageText(path, 1).contains(QStringLiteral("First")));
  const QString last = ReadPdfPageText(path, firstPages + 1);
  EXPECT_TRUE(last.contains(QStringLiteral("Second")));
  EXPECT_TRUE(last.contains(QStringLiteral("Only step.")));
}

TEST_F(PagePrinting, ShowPageBreaksDrawsTheBreaksOnScreen) {
  PageGrid& grid = Model().GetPageGrid();
  grid.SetShowGrid(0);
  // The first break across, at the zoom's scale.
  Point breakAt(grid.GetPageSizeAsSize().cx, 10);
  Controller().GetZoom().PointToDevice(breakAt);
  ASSERT_LT(breakAt.x, view.width());
  const auto greyInColumn = [&] {
    const QImage shot = view.viewport()->grab().toImage();
    int grey = 0;
    for (int y = 0; y < shot.height(); ++y)
      if (shot.pixelColor(breakAt.x, y) == QColor(128, 128, 128)) ++grey;
    return grey;
  };
  grid.SetShowPageBreaks(0);
  view.viewport()->update();
  EXPECT_EQ(greyInColumn(), 0);
  grid.SetShowPageBreaks(1);
  view.viewport()->update();
  EXPECT_GT(greyInColumn(), 10) << "a dashed line down the page break";
}

}  // namespace
}  // namespace vorrel::test
