// Drawing a deployment table on the recording device context, and one
// picture of a table for a person to look at.

#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/style_drawing.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace vorrel {
namespace {

// Tests draw into a RecordingDC and compare the recorded operations, so no pixels are needed apart
// from the last test. MakeTable lays out the texts once; a test that changes a text afterwards has
// to raise the pending flag and lay them out again.
class DeploymentTableDrawing : public ::testing::Test {
 protected:
  DeploymentTable& MakeTable(int layout) {
    DeploymentTable* table = model.GetDeploymentTables()->AddTable(layout, 3, 3);
    table->LayoutTexts();
    return *table;
  }
  std::vector<DrawRecord> Draw(DeploymentTable& table) {
    RecordingDC dc;
    table.Draw(&dc);
    return dc.Records();
  }
  // Keeps the order of drawing, so a comparison with a whole vector checks the order as well as
  // the rectangles.
  static std::vector<Rect> RectsOf(const std::vector<DrawRecord>& records, DrawOp op) {
    std::vector<Rect> rects;
    for (const DrawRecord& r : records)
      if (r.op == op) rects.push_back(r.rect);
    return rects;
  }
  static int Count(const std::vector<DrawRecord>& records, DrawOp op) {
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [op](const DrawRecord& r) { return r.op == op; }));
  }
  static bool Has(const std::vector<Rect>& rects, const Rect& r) {
    return std::find(rects.begin(), rects.end(), r) != rects.end();
  }

  // Declared before the model, so the metrics are in force when the model is built and until it is
  // gone.
  test::ScreenMetricsScope metrics;
  DiagramModel model;
};

TEST_F(DeploymentTableDrawing, FillAndFrameSwitches) {
  DeploymentTable& table = MakeTable(0);
  const Rect lanes = table.GetLanesRect();
  // Looks for the lanes rectangle and not for an absence of fills, since the header cells are
  // filled with the same operation.
  EXPECT_FALSE(Has(RectsOf(Draw(table), DrawOp::FillRect), lanes)) << "no fill while the switch is off";

  table.SetFill(1);
  std::vector<DrawRecord> records = Draw(table);
  auto fill =
      std::find_if(records.begin(), records.end(), [](const DrawRecord& r) { return r.op == DrawOp::FillRect; });
  // Stops the test before the iterator is used, in case nothing was filled.
  ASSERT_NE(fill, records.end());
  EXPECT_EQ(fill->rect, lanes) << "the table's fill comes first and covers the lanes";
  EXPECT_EQ(fill->brush, GetFillBrush(table.GetStyle()));
  EXPECT_FALSE(Has(RectsOf(records, DrawOp::Rectangle), table.GetTableRect()));

  table.SetFrame(1);
  table.GetStyle().fillPattern = 4;
  records = Draw(table);
  fill = std::find_if(records.begin(), records.end(), [](const DrawRecord& r) { return r.op == DrawOp::FillRect; });
  EXPECT_EQ(fill->rect, table.GetTableRect()) << "with the frame the fill covers the whole table";
  EXPECT_EQ(fill->brush.style, BrushStyle::Hatched);
  EXPECT_TRUE(Has(RectsOf(records, DrawOp::Rectangle), table.GetTableRect()));

  table.GetStyle().flags |= StyleAttributes::kGradient;
  records = Draw(table);
  EXPECT_GE(Count(records, DrawOp::GradientPolygon), 1);
  // The gradient takes the place of the plain fill; it isn't drawn on top of it.
  EXPECT_FALSE(Has(RectsOf(records, DrawOp::FillRect), table.GetTableRect()));
}

TEST_F(DeploymentTableDrawing, HeaderCellsGradientsAndLaneLinesByBand) {
  // Layout 3: the top band only, so the columns draw lane lines and the rows
  // none, whatever their own line styles.
  DeploymentTable& table = MakeTable(3);
  const Rect lanes = table.GetLanesRect();
  std::vector<DrawRecord> records = Draw(table);
  // A line record holds its start and its end, and an equal x in both means a vertical line. Three
  // columns give two lines, at the inner boundaries 129 and 258; the last boundary, 387, is the
  // edge of the lanes and gets none.
  std::vector<int> verticals;
  int horizontals = 0;
  for (const DrawRecord& r : records) {
    if (r.op != DrawOp::LineTo) continue;
    if (r.points[0].x == r.points[1].x)
      verticals.push_back(r.points[0].x);
    else
      ++horizontals;
  }
  EXPECT_EQ(verticals, (std::vector<int>{lanes.left + 129, lanes.left + 258}));
  EXPECT_EQ(horizontals, 0);
  const std::vector<Rect> fills = RectsOf(records, DrawOp::FillRect);
  EXPECT_TRUE(Has(fills, Rect(50, 70, 179, 119)));
  EXPECT_EQ(fills.size(), 3u) << "one cell per column, none for the hidden bands";

  // The flag goes on one header, so one of the three cells changes to a gradient and two plain
  // fills are left.
  table.GetColumnHeaders().GetFirstHeader()->GetStyle().flags |= StyleAttributes::kGradient;
  records = Draw(table);
  EXPECT_EQ(RectsOf(records, DrawOp::FillRect).size(), 2u);
  EXPECT_GE(Count(records, DrawOp::GradientPolygon), 1);
}

TEST_F(DeploymentTableDrawing, HorizontalAndTurnedHeaderTexts) {
  DeploymentTable& table = MakeTable(1);
  DeploymentHeader* column = table.GetColumnHeaders().GetFirstHeader();
  column->SetFirstBandText("North");
  column->SetSecondBandText("South");
  DeploymentHeader* row = table.GetRowHeaders().GetFirstHeader();
  row->SetFirstBandText("West");
  row->SetVerticalText(1);
  // The texts were changed after MakeTable had laid them out, so the layout has to be asked for
  // again.
  table.SetTextLayoutPending(true);
  table.LayoutTexts();
  EXPECT_FALSE(table.IsTextLayoutPending());
  // Keyed by the text, so the texts must differ from each other; a repeated one would overwrite
  // the earlier entry.
  std::map<QString, int> escapements;
  for (const DrawRecord& r : Draw(table))
    if (r.op == DrawOp::TextOut) escapements[r.text] = r.font.escapement;
  // Has to come before the lookups below: operator[] would add a missing text with the value 0,
  // and the checks for an escapement of 0 would pass although nothing was drawn.
  ASSERT_TRUE(escapements.count("North") && escapements.count("South") && escapements.count("West"));
  EXPECT_EQ(escapements["North"], 0);
  EXPECT_EQ(escapements["South"], 0) << "the second band draws its own text";
  // Escapement counts in tenths of a degree, so 900 is a quarter turn.
  EXPECT_EQ(escapements["West"], 900);
  EXPECT_EQ(column->GetActiveBand(), DeploymentHeader::kSecondBand) << "drawing leaves the active band alone";
}

TEST_F(DeploymentTableDrawing, SelectedHeadersInvertBothCellsAndTheAnchorIsFocusedOnTheScreenOnly) {
  DeploymentTable& table = MakeTable(1);
  table.SetSelected(1);
  // x = 300 lies in the second column, which runs from 99 + 129 = 228 to 99 + 258 = 357. Layout 1
  // shows a top and a bottom band, so the one header has two cells.
  table.SelectPartAt(300, 90, 0);
  std::vector<DrawRecord> records = Draw(table);
  EXPECT_EQ(RectsOf(records, DrawOp::InvertRect), (std::vector<Rect>{{228, 70, 357, 119}, {228, 362, 357, 411}}));
  // Inside each cell by twice the line width plus 2.
  const int inset = 2 * table.GetColumnHeaders().GetHeaderAt(1)->GetStyle().lineWidth + 2;
  Rect top(228, 70, 357, 119);
  Rect bottom(228, 362, 357, 411);
  top.DeflateRect(inset, inset);
  bottom.DeflateRect(inset, inset);
  EXPECT_EQ(RectsOf(records, DrawOp::FocusRect), (std::vector<Rect>{top, bottom}));

  // The render mode is global. It goes back to the screen right after the drawing, as the other
  // tests count on it.
  SetRenderMode(kRenderPrint);
  records = Draw(table);
  SetRenderMode(kRenderScreen);
  EXPECT_EQ(Count(records, DrawOp::FocusRect), 0);
  EXPECT_EQ(Count(records, DrawOp::InvertRect), 2);
}

TEST_F(DeploymentTableDrawing, TheScreenSkipsATableOutOfSight) {
  DeploymentTable& table = MakeTable(0);
  // The visible area ends at 40 and the table begins at (50, 70), so the two don't meet. The
  // metafile mode draws the table all the same.
  RecordingDC dc(Size(96, 96), Rect(0, 0, 40, 40));
  table.Draw(&dc);
  EXPECT_TRUE(dc.Records().empty());
  SetRenderMode(kRenderMetafile);
  table.Draw(&dc);
  SetRenderMode(kRenderScreen);
  EXPECT_FALSE(dc.Records().empty());
}

TEST_F(DeploymentTableDrawing, RendersATableWithASelectedHeaderOffscreen) {
  DeploymentTable& table = MakeTable(1);
  table.SetFill(1);
  table.GetRowHeaders().GetHeaderAt(1)->SetFirstBandText("Sales");
  table.GetRowHeaders().GetHeaderAt(1)->SetVerticalText(1);
  table.SetSelected(1);
  table.SelectPartAt(300, 90, 0);
  table.SetTextLayoutPending(true);
  model.LayoutTexts();
  QImage image(600, 450, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The painter lives in a block of its own so that it has finished before the image is read and
    // saved. The device context is declared after it and so goes first.
    QPainter painter(&image);
    PainterDC dc(painter);
    table.Draw(&dc);
  }
  // The selected cell is drawn inverted, unlike the cell of the first
  // column beside it.
  EXPECT_NE(image.pixelColor(235, 112), image.pixelColor(105, 112));
  EXPECT_EQ(image.pixelColor(580, 440), QColor(Qt::white));
  const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("deployment_demo")));
  // mkpath also succeeds when the folder exists already, so the test can be run again.
  ASSERT_TRUE(QDir().mkpath(folder.path()));
  const QString path = folder.filePath(QStringLiteral("table_with_selected_header.png"));
  ASSERT_TRUE(image.save(path));
  EXPECT_GT(QFileInfo(path).size(), 0);
}

}  // namespace
}  // namespace vorrel
