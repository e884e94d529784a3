// Documents whose page grid record a damaged or crafted file has made huge:
// they open with their sizes within the drawable range, paint only what a
// device shows, and save what they hold.
#include "engine/document/document_stream.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_grid_limits.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/stored_geometry.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/view_controller.h"
#include "support/temp_config.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace vorrel {
namespace {

// Where the first layer's page grid record lies in the fixture: page count,
// columns, rows, page width and height, grid spacing across and down.
constexpr int kColumnsAt = 0x384;
constexpr int kRowsAt = 0x388;
constexpr int kPageWidthAt = 0x38c;
constexpr int kPageHeightAt = 0x390;
constexpr int kSpacingXAt = 0x394;
constexpr int kSpacingYAt = 0x398;

QByteArray DamagedDocument() {
  // A small document with stored queries whose byte 914, part of the page
  // height, was flipped: 1000 became 16,712,680.
  QFile file(test::FixturePath(QStringLiteral("document/stored_queries_damaged_page_height.vrs")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void Put(QByteArray& bytes, int at, qint32 value) { qToLittleEndian(value, bytes.data() + at); }

TEST(DamagedGeometry, HugePageGridsOpenAndPaintOnlyWhatIsSeen) {
  struct Change {
    int at;
    qint32 value;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
  };
  constexpr qint32 kNearLimit = std::numeric_limits<int>::max() - 3;
  const Case cases[] = {
      {"page height from one flipped byte", {}},
      {"page height near the int limit", {{kPageHeightAt, kNearLimit}}},
      {"page width near the int limit", {{kPageWidthAt, kNearLimit}}},
      {"grid spacing of one", {{kSpacingXAt, 1}, {kSpacingYAt, 1}}},
      {"huge column and row counts", {{kColumnsAt, kNearLimit}, {kRowsAt, 1 << 30}}},
      {"everything at once",
       {{kColumnsAt, kNearLimit}, {kRowsAt, kNearLimit}, {kPageWidthAt, kNearLimit}, {kPageHeightAt, kNearLimit},
        {kSpacingXAt, 1}, {kSpacingYAt, 1}}},
  };
  const QByteArray damaged = DamagedDocument();
  ASSERT_EQ(damaged.size(), 1758);
  const int oldMode = RenderMode();
  SetRenderMode(kRenderScreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = damaged;
    for (const Change& change : c.changes) Put(bytes, change.at, change.value);
    DocumentReadResult read = ReadDocumentStream(bytes);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    DiagramModel* layer = read.document->GetAt(0);
    const PageGrid& grid = layer->GetPageGrid();
    EXPECT_LE(grid.GetPageSizeAsSize().cx, PageGrid::kMostPageSide);
    EXPECT_LE(grid.GetPageSizeAsSize().cy, PageGrid::kMostPageSide);

    // A window's worth of device: the paint follows it, not the grid.
    RecordingDC dc({96, 96}, Rect(0, 0, 1200, 900));
    layer->Draw(&dc);
    EXPECT_LT(dc.Records().size(), 2200u);

    // What opened saves and opens again with the same grid.
    const DocumentWriteResult written = WriteDocumentStream(*read.document);
    ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
    DocumentReadResult again = ReadDocumentStream(written.contents);
    ASSERT_EQ(again.status, DocumentReadStatus::kRead);
    EXPECT_EQ(again.document->GetAt(0)->GetPageGrid().GetPageSizeAsSize(), grid.GetPageSizeAsSize());
  }
  SetRenderMode(oldMode);
}

// Opens the document, fits its page grid to its extent as the view does,
// and renders the whole extent in each way the program does; the size of
// the grid's tiles.
Size OpenAndRenderWhole(const QByteArray& contents) {
  DocumentReadResult read = ReadDocumentStream(contents);
  EXPECT_EQ(read.status, DocumentReadStatus::kRead);
  if (read.status != DocumentReadStatus::kRead) return {};
  ViewController opened;
  opened.ReadDocument(std::move(read.document), read.fileVersion);
  opened.UpdatePageExtent();
  DiagramModel* model = opened.GetModel();
  const PageGrid& grid = model->GetPageGrid();
  const Rect extent = model->GetExtent();
  EXPECT_FALSE(extent.IsRectEmpty());
  EXPECT_LE(grid.GetPageCount(), kMostPageGridTiles);
  // The tiles reach the extent's far corner.
  int width = 0;
  int height = 0;
  grid.GetTotalWidthHeight(&width, &height);
  EXPECT_GT(width, extent.right);
  EXPECT_GT(height, extent.bottom);

  // The whole extent drawn: one fill for each tile at most, and the box.
  RecordingDC dc({96, 96}, extent);
  opened.RenderMetafileContent(&dc, extent);
  EXPECT_LE(dc.Records().size(), std::size_t(kMostPageGridTiles) + 100);
  EXPECT_FALSE(opened.RenderToMetafile(QString(), extent, 0).isEmpty());
  EXPECT_FALSE(opened.RenderToSvg(extent).isEmpty());
  EXPECT_FALSE(RenderLayerRect(opened, extent).isNull());
  EXPECT_EQ(GetLayerExportRects(*model, 1).size(), std::size_t(grid.GetPageCount()));
  return grid.GetPageSizeAsSize();
}

// Documents with a box whose size comes near the coordinate limit, or pages
// of the smallest and the largest size a file holds: the page grid fitted to
// such an extent keeps its tiles within the limit by making them larger, so
// that every render of the whole diagram (the clipboard's, the exports', the
// automation's and the control's) draws a bounded number of them.
TEST(DamagedGeometry, BoxesNearTheCoordinateLimitOpenAndRenderWhole) {
  struct Case {
    const char* name;
    Size page;
    Point centre;
    Size half;
    int tileWidth = 0;  // when told
    const char* seed = nullptr;  // the document reader's seed it is written to
  };
  constexpr int kLimit = kMaxStoredCoordinate;
  const Case cases[] = {
      {"height at the limit", {800, 1000}, {200, kLimit}, {48, kLimit}, 0, "12_box_height_at_limit.vrs"},
      {"height just inside the limit", {800, 1000}, {200, kLimit - 1}, {48, kLimit - 1}},
      {"height past the limit", {800, 1000}, {200, kLimit}, {48, kLimit + 5}},
      {"width at the limit", {800, 1000}, {kLimit, 200}, {kLimit, 24}},
      {"both past the limit", {800, 1000}, {kLimit + 9, kLimit + 9}, {kLimit + 9, kLimit + 9}},
      {"pages of one", {1, 1}, {5000, 5000}, {48, 24}},
      {"pages of one, box at the limit", {1, 1}, {kLimit, kLimit}, {kLimit, kLimit}, 0, "13_pages_of_one.vrs"},
      {"largest pages, box at the limit", {PageGrid::kMostPageSide, PageGrid::kMostPageSide}, {kLimit, kLimit},
       {kLimit, kLimit}},
      // 128 x 128 pages of 100: the most tiles of the page size; one page
      // more across and the tiles double.
      {"at the tile limit", {100, 100}, {12300, 12300}, {499, 499}, 100},
      {"one page past the tile limit", {100, 100}, {12400, 12300}, {499, 499}, 200},
  };
  const int oldMode = RenderMode();
  SetRenderMode(kRenderScreen);
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewController made;
    made.SetScriptAndApply(QStringLiteral("[TREE]\r\nBoss.\r\n"));
    DiagramModel* layer = made.GetModel();
    Box* box = layer->GetBoxList()->GetBoxes().front();
    box->SetCenter(c.centre);
    box->SetHalfSize(c.half);
    layer->GetPageGrid().SetPageSize(c.page.cx, c.page.cy);
    const DocumentWriteResult written = WriteDocumentStream(made.GetLayerList());
    ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);

    if (c.seed && qEnvironmentVariableIsSet("VORREL_WRITE_SEEDS")) {
      QFile seed(test::FixturePath(QStringLiteral("../../fuzz/corpus/document_reader/")) + QString::fromUtf8(c.seed));
      ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
      seed.write(written.contents);
    }
    const Size tile = OpenAndRenderWhole(written.contents);
    EXPECT_EQ(tile.cx % c.page.cx, 0);
    EXPECT_EQ(tile.cx / c.page.cx, tile.cy / c.page.cy);
    if (c.tileWidth) {
      EXPECT_EQ(tile.cx, c.tileWidth);
    }
  }
  ViewController::SetLayoutRunner(nullptr);
  SetRenderMode(oldMode);
}

// The seeds of such documents in the document reader's corpus, as a
// fuzzer's mutations of them come: they open and render whole.
TEST(DamagedGeometry, TheCorpusSeedsAtTheLimitOpenAndRenderWhole) {
  const int oldMode = RenderMode();
  SetRenderMode(kRenderScreen);
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  for (const char* name : {"12_box_height_at_limit.vrs", "13_pages_of_one.vrs"}) {
    SCOPED_TRACE(name);
    QFile seed(test::FixturePath(QStringLiteral("../../fuzz/corpus/document_reader/")) + QString::fromUtf8(name));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    OpenAndRenderWhole(seed.readAll());
  }
  ViewController::SetLayoutRunner(nullptr);
  SetRenderMode(oldMode);
}

}  // namespace
}  // namespace vorrel
