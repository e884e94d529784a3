// Documents whose page grid record a damaged or crafted file has made huge:
// they open with their sizes within the drawable range, paint only what a
// device shows, and save what they hold.
#include "document/document_stream.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/page_grid.h"
#include "platform/recording_dc.h"
#include "support/temp_config.h"
#include "util/drawing_globals.h"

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

}  // namespace
}  // namespace vorrel
