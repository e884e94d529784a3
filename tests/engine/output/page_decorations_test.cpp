/*
 * Checks how a PageLayout divides a layer into printed pages and what it draws round them. Header
 * and footer bands take their height from the body, the body gives the tile size, and PrepareDC
 * maps one tile onto the device. Further tests follow the texts through field codes and
 * placeholders into the drawn bands, and compare the frames in the print and metafile render
 * modes. The last two number the tiles that hold something and place markers where connector lines
 * leave a tile. Expected sizes rest on the fixture's fixed text metrics and on 96 pixels to the
 * inch.
 */
#include "engine/document/rich_document.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/field_code_values.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_connector.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel::test {
namespace {

// Values of the outside field codes with a fixed clock and locale.
class PinnedFieldValues : public FieldCodeValues {
 public:
  // Registers itself as the source of outside values for as long as it lives. The destructor
  // clears the registration, so that no pointer to a dead object stays behind after a test.
  PinnedFieldValues() { Install(this); }
  ~PinnedFieldValues() override { Install(nullptr); }
  QString UserName() const override { return QStringLiteral("Ada"); }
  QString CompanyName() const override { return QStringLiteral("Analytics Ltd"); }
  QString ActiveDocumentTitle() const override { return title; }
  // With the UK locale this gives a day-first date and a time without the seconds.
  QDateTime Now() const override { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 30)); }
  QLocale Locale() const override { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
  // While this is unset, &[DocName] gives the band's own documentName; once a test sets it, this
  // title wins.
  QString title;
};

// A Letter layout with half-inch margins in thousandths of an inch, on a
// layer of a document, measured with text 14 pixels high.
class PageDecorations : public ::testing::Test {
 protected:
  // The paper less its margins is the printable size: 8500 - 2 * 500 = 7500 and 11000 - 2 * 500 =
  // 10000 thousandths. At 96 pixels to the inch that is 720 x 960, the body size from which the
  // tests start.
  PageDecorations() : metrics(FixedTextMetrics(8, 14, 11)), model(*document.AddLayer()) {
    model.SetName(QStringLiteral("Orders"));
    model.SetDescription(QStringLiteral("Order handling"));
    layout.SetLayer(&model);
    layout.units = 1000;
    layout.paperSize = Size(8500, 11000);
    layout.margins = Rect(500, 500, 500, 500);
    layout.minimumMargins = Rect(200, 200, 200, 200);
    layout.printableSize = Size(7500, 10000);
  }
  // The width sits in bits 8 to 11, and the other border bits are kept. w isn't masked, so it must
  // stay within 0 to 15.
  void SetBorderWidth(int w) { layout.options.border = (layout.options.border & ~0xF00) | (w << 8); }

  // The order of these members matters. The text metrics are pinned before anything can measure
  // with them, model refers to a layer of document and so must follow it, and layout, which points
  // at that layer, is destroyed first.
  ScreenMetricsScope metrics;
  PinnedFieldValues values;
  LayerList document;
  DiagramModel& model;
  PageLayout layout;
};

// The second argument of GetBodySize chooses pixels (0) or layout units (1). One header line with
// border width 1 takes 19 pixels, leaving 960 - 19 = 941; in thousandths 19 * 1000 / 96 rounds to
// 198. Three lines at width 3 take 3 * 21 = 63 pixels, or 656 thousandths. At 2540 units to the
// inch one line of 22 pixels comes to 582.
TEST_F(PageDecorations, BodySizeLeavesRoomForTheBandsWithLines) {
  struct Case {
    int units;
    int headerLines;
    int footerLines;
    int border;
    Size pixels;
    Size layoutUnits;
  };
  // A band line is 14 + 4 + the border width field high.
  const Case cases[] = {
      {1000, 0, 0, 1, {720, 960}, {7500, 10000}},
      {1000, 1, 0, 1, {720, 941}, {7500, 10000 - 198}},
      {1000, 3, 0, 3, {720, 960 - 63}, {7500, 10000 - 656}},
      {1000, 1, 2, 1, {720, 960 - 57}, {7500, 10000 - 198 - 396}},
      {2540, 0, 1, 4, {720, 960 - 22}, {19050, 25400 - 582}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << " " << c.headerLines << " " << c.footerLines << " " << c.border);
    layout.units = c.units;
    layout.printableSize = c.units == 1000 ? Size(7500, 10000) : Size(19050, 25400);
    SetBorderWidth(c.border);
    // Clears the lines of the previous case, which would otherwise still take room.
    layout.options.header.SetDefaults();
    layout.options.footer.SetDefaults();
    for (int i = 0; i < c.headerLines; ++i) layout.options.header.SetLineTexts(i, "h", "", "");
    for (int i = 0; i < c.footerLines; ++i) layout.options.footer.SetLineTexts(i, "", "", "f");
    Size body;
    layout.GetBodySize(&body, 0);
    EXPECT_EQ(body, c.pixels);
    layout.GetBodySize(&body, 1);
    EXPECT_EQ(body, c.layoutUnits);
  }
  // A band without lines keeps its last size (the one-line header of
  // border width 1) and takes no room.
  EXPECT_EQ(layout.headerBand.cy, 19);
  EXPECT_EQ(layout.GetHeaderBandHeight(), 0);
  // The last case left 2540 units to the inch and a printable size of 7.5 x 10 inches, which is
  // 4500 x 6000 dots at 600 to the inch.
  RecordingDC printer(Size(600, 600));
  EXPECT_EQ(layout.GetPrintableSizeDevice(&printer), Size(4500, 6000));
  // The margins are in thousandths, so the units go back to 1000 first: 500 then is half an inch,
  // or 48 pixels.
  layout.units = 1000;
  Rect margins;
  layout.GetMarginsPixels(&margins);
  EXPECT_EQ(margins, Rect(48, 48, 48, 48));
}

// With a single page, scale to fit leaves the tile at the body size, although the diagram is 1500
// wide. With two columns the tile becomes the extent plus 10 each way. Keeping proportions holds
// the body's 720 to 960 ratio: a width of 1525 gives 1525 * 960 / 720 = 2033, and a height of 425
// gives 425 * 720 / 960 = 318, both rounded down.
TEST_F(PageDecorations, TheTileGrowsToHoldTheDiagramOnlyWithScaleToFit) {
  GetFreeShapes(&model)->AddShape(new FreeShape(Rect(100, 100, 1500, 400)));
  // The expected tiles are derived from this extent, so the test stops here if it differs.
  ASSERT_EQ(model.GetExtent().BottomRight(), Point(1500, 400));
  struct Case {
    qint32 flags;
    int columns;
    int rows;
    Size tile;
  };
  const Case cases[] = {
      {0, 2, 1, {720, 960}},
      {PageOptions::kScaleToFit, 1, 1, {720, 960}},
      {PageOptions::kScaleToFit, 2, 1, {1510, 410}},
      {PageOptions::kScaleToFit | PageOptions::kMaintainProportions, 2, 1, {1525, 2033}},
      {PageOptions::kScaleToFit | PageOptions::kMaintainProportions, 1, 2, {318, 425}},
      // Square grids compare the extent's ratios to the body, in floats:
      // 960 x (1500 / 720) comes out just under 2000.
      {PageOptions::kScaleToFit | PageOptions::kMaintainProportions, 2, 2, {1500, 1999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.columns << " x " << c.rows);
    layout.options.flags = c.flags;
    model.GetPageGrid().SetColumnsRows(c.columns, c.rows);
    layout.UpdatePageSize();
    EXPECT_EQ(layout.tileSize, c.tile);
  }
}

// Pages are numbered row by row, 1 to 3 above 4 to 6. Neighbours are named in the order left, top,
// right, bottom, and sides at the grid's edge are left out: page 5 has 4 on its left, 2 above and
// 6 on its right. A single page gives no text, nor does a layout without a layer.
TEST_F(PageDecorations, MapTextNamesTheNeighbourTiles) {
  model.GetPageGrid().SetColumnsRows(3, 2);
  layout.pageCount = 6;
  const char* expected[] = {"R2B4", "L1R3B5", "L2B6", "T1R5", "L4T2R6", "L5T3"};
  for (int page = 1; page <= 6; ++page) {
    layout.currentPage = page;
    EXPECT_EQ(layout.GetMapText(), QString::fromLatin1(expected[page - 1])) << page;
  }
  model.GetPageGrid().SetColumnsRows(1, 1);
  layout.pageCount = 1;
  layout.currentPage = 1;
  EXPECT_EQ(layout.GetMapText(), QString());
  PageLayout alone;
  EXPECT_EQ(alone.GetMapText(), QString());
}

TEST_F(PageDecorations, FieldCodesExpandToTheirValues) {
  HeaderFooter band;
  band.pageNumber = 2;
  band.pageCount = 5;
  band.documentName = QStringLiteral("orders.vrd");
  band.pageMap = QStringLiteral("L1R3");
  band.layerName = QStringLiteral("Orders");
  band.layerDescription = QStringLiteral("Order handling");
  struct Case {
    const char* text;
    const char* expanded;
  };
  // &[Page] brings the word "Page" with it while &[Pages] is the bare count. The pair in both
  // orders shows that the shorter code isn't mistaken for the start of the longer one.
  const Case cases[] = {
      {"&[Page]", "Page 2"},
      {"&[Pages]", "5"},
      {"&[Pages] &[Page]", "5 Page 2"},
      {"&[UserName]/&[CompanyName]", "Ada/Analytics Ltd"},
      {"&[DocName]", "orders.vrd"},
      {"&[Date] &[Time]", "04/03/2026 09:05"},
      {"&[Map]", "L1R3"},
      {"&[LayerName]: &[LayerDesc]", "Orders: Order handling"},
      {"&[Page]&[Page]", "Page 2Page 2"},
      // Unknown and broken codes stay as written.
      {"&[Nothing] &[Page &Page]", "&[Nothing] &[Page &Page]"},
  };
  for (const Case& c : cases) EXPECT_EQ(band.ExpandFieldCodes(QString::fromUtf8(c.text)), c.expanded) << c.text;
  values.title = QStringLiteral("Active.vrd");
  EXPECT_EQ(band.ExpandFieldCode(QStringLiteral("&[DocName]")), "Active.vrd");
  // For a single unknown code the result is empty, whereas ExpandFieldCodes leaves such a code in
  // the text as written.
  EXPECT_EQ(band.ExpandFieldCode(QStringLiteral("&[Other]")), QString());
  band.SetLineTexts(1, QStringLiteral("&[Pages]"), QStringLiteral("c"), QStringLiteral("&[LayerName]"));
  EXPECT_EQ(band.GetLeftText(1), "5");
  EXPECT_EQ(band.GetCentreText(1), "c");
  EXPECT_EQ(band.GetRightText(1), "Orders");
  // A very long text is expanded in one pass without growing without bound.
  const QString longText = QString(QStringLiteral("&[Pages]")).repeated(20000);
  EXPECT_EQ(band.ExpandFieldCodes(longText), QString(QStringLiteral("5")).repeated(20000));
}

// Returns pointers into the recording in drawing order; they are valid only while dc lives
// unchanged.
std::vector<const DrawRecord*> Records(const RecordingDC& dc, DrawOp op) {
  std::vector<const DrawRecord*> found;
  for (const DrawRecord& r : dc.Records())
    if (r.op == op) found.push_back(&r);
  return found;
}

TEST_F(PageDecorations, HeaderLinesCarryTheirCodesAndPlaceholdersAndEmptyLinesTakeNoRoom) {
  // [Owner] in the header is a placeholder for this custom document property, filled in separately
  // from the &[...] codes.
  document.GetDocumentProperties().customProperties.Set(QStringLiteral("Owner"), QStringLiteral("Sales"));
  model.GetPageGrid().SetColumnsRows(2, 1);
  layout.options.header.SetLineTexts(0, "&[LayerName]", "[Owner]", "&[Page] of &[Pages]");
  // The middle line expands to nothing: the third takes its place.
  layout.options.header.SetLineTexts(1, "", "", "");
  layout.options.header.SetLineTexts(2, "", "&[UserName]", "");
  layout.currentPage = 2;
  layout.pageCount = 2;
  SetBorderWidth(1);
  RecordingDC dc(Size(96, 96), RecordingDC::Unbounded());
  layout.DrawHeader(&dc);
  const auto texts = Records(dc, DrawOp::DrawText);
  // A drawn line records left, centre and right text even where one is empty. Two lines therefore
  // make six records, and index 4 is the centre of the second drawn line.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0]->text, "Orders");
  EXPECT_EQ(texts[1]->text, "Sales");
  EXPECT_EQ(texts[2]->text, "Page 2 of 2");
  EXPECT_EQ(texts[4]->text, "Ada");
  const int lineHeight = 19;
  EXPECT_EQ(texts[0]->rect, Rect(4, 0, 717, lineHeight));
  EXPECT_EQ(texts[3]->rect.top, lineHeight) << "the empty line is skipped";
  // The three formats differ only in their lowest bits: 0 for left, 1 for centre and 2 for right.
  EXPECT_EQ(texts[0]->format, 0x824u);
  EXPECT_EQ(texts[1]->format, 0x825u);
  EXPECT_EQ(texts[2]->format, 0x826u);
  const auto frames = Records(dc, DrawOp::Rectangle);
  ASSERT_EQ(frames.size(), 1u);
  // Two lines of 19 pixels, with the right and bottom edges one past the band. The texts above are
  // inset by 4 on either side, from 4 to 717.
  EXPECT_EQ(frames[0]->rect, Rect(0, 0, 721, 2 * lineHeight + 1));
}

// At width 4 a band is 22 high, half is 2 and inner is 1, so the header frame is (2, 2, 720, 23).
// The body is 960 - 44 = 916 high. While printing, the footer frame starts at y 916 and is moved
// down by the header's 22, to 938 to 960, the bottom of the printable area.
TEST_F(PageDecorations, FramesFollowTheBorderWidthPrintingOrNot) {
  layout.options.header.SetLineTexts(0, "Head", "", "");
  layout.options.footer.SetLineTexts(0, "", "", "Foot");
  layout.currentPage = 1;
  layout.pageCount = 1;
  for (int w = 1; w <= 4; ++w) {
    for (const bool printing : {true, false}) {
      SCOPED_TRACE(testing::Message() << "width " << w << (printing ? " printing" : " exporting"));
      SetBorderWidth(w);
      const int band = 14 + 4 + w;
      Size body;
      layout.GetBodySize(&body, 0);
      ASSERT_EQ(body.cy, 960 - 2 * band);
      SetRenderMode(printing ? kRenderPrint : kRenderMetafile);
      RecordingDC dc(Size(96, 96), RecordingDC::Unbounded());
      layout.DrawPageDecorations(&dc);
      // The render mode is global. It is put back before the checks, because a failing ASSERT
      // leaves the test at once and would carry the mode over into later tests.
      SetRenderMode(kRenderScreen);
      const auto frames = Records(dc, DrawOp::Rectangle);
      const auto lines = Records(dc, DrawOp::Polyline);
      const int half = w / 2;
      const int inner = (w - 1) / 2;
      // In the body's pixels: the header at the top, the footer below the
      // body while printing and at the top otherwise.
      const Rect header(half, half, 720 - inner + 1, band + 1);
      ASSERT_GE(frames.size(), 2u);
      EXPECT_EQ(frames[0]->rect, header);
      Rect footer = printing ? Rect(half, body.cy, 720 + 1 - inner, body.cy + band + 1 - inner)
                             : Rect(half, 0, 720 + 1 - inner, band + 1 - inner);
      if (printing) footer.OffsetRect(0, band);
      EXPECT_EQ(frames[1]->rect, footer);
      // The pen is one thinner than the width field, so field value 1 draws with pen width 0.
      EXPECT_EQ(frames[0]->pen.width, w - 1);
      // The page frame round the body, under the header: filled while
      // printing, an outline otherwise.
      const Rect frame(half, 0, 720 - inner + 1, body.cy + 1);
      if (printing) {
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[2]->rect, frame);
        EXPECT_EQ(frames[2]->brush.color, RGB(255, 255, 255));
      } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->points.front(), frame.TopLeft());
        // The outline is a polyline round the frame, and its third point is the corner opposite
        // the first.
        EXPECT_EQ(lines[0]->points[2], frame.BottomRight());
      }
    }
  }
}

TEST_F(PageDecorations, BandsAndBorderTurnBlackWithoutColourPrinting) {
  layout.options.header.SetLineTexts(0, "Head", "", "");
  layout.options.header.textColour = 5;
  // The low byte of border is the palette index of its colour; the mask keeps the width bits.
  layout.options.border = (layout.options.border & ~0xFF) | 6;
  for (const bool colour : {true, false}) {
    layout.options.flags = colour ? PageOptions::kPrintInColour : 0;
    RecordingDC dc(Size(96, 96), RecordingDC::Unbounded());
    layout.DrawPageDecorations(&dc);
    const auto texts = Records(dc, DrawOp::DrawText);
    const auto frames = Records(dc, DrawOp::Rectangle);
    ASSERT_FALSE(texts.empty());
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(texts[0]->textColor, GetPaletteColor(colour ? 5 : kPaletteBlack));
    EXPECT_EQ(frames[0]->pen.color, GetPaletteColor(colour ? 6 : kPaletteBlack));
  }
}

TEST_F(PageDecorations, BandsLocatedOnTheFirstOrLastPageShowOnlyThere) {
  layout.options.header.SetLineTexts(0, "Head", "", "");
  layout.options.header.location = HeaderFooter::kFirstPage;
  layout.options.footer.SetLineTexts(0, "Foot", "", "");
  layout.options.footer.location = HeaderFooter::kLastPage;
  // Tiles 0, 2 and 3 print as pages 1 to 3.
  layout.pageMap = {1, -1, 2, 3};
  // currentPage counts tiles from 1, not printed pages. Tile 3 is drawn with currentPage 4 but
  // prints as page 3, the last one, and so carries the footer.
  const auto drawn = [this](int tile) {
    layout.currentPage = tile + 1;
    RecordingDC dc(Size(96, 96), RecordingDC::Unbounded());
    layout.DrawHeader(&dc);
    layout.DrawFooter(&dc);
    QString texts;
    for (const DrawRecord* r : Records(dc, DrawOp::DrawText)) texts += r->text;
    return texts;
  };
  EXPECT_EQ(drawn(0), "Head");
  EXPECT_EQ(drawn(2), QString());
  EXPECT_EQ(drawn(3), "Foot");
  Size body;
  layout.GetBodySize(&body, 0);
  EXPECT_EQ(body.cy, 960 - 2 * 19) << "the body keeps the room of both bands";
}

TEST_F(PageDecorations, PrepareDCMapsTheTileBelowTheHeaderAndClipsToIt) {
  layout.options.header.SetLineTexts(0, "Head", "", "");
  // The tile is the body below a one-line header, 960 - 19 = 941 high, and the origin picks the
  // tile one column and one row in.
  layout.tileSize = Size(720, 941);
  layout.tileOrigin = Point(720, 941);
  RecordingDC dc(Size(300, 300), RecordingDC::Unbounded());
  layout.PrepareDC(&dc);
  EXPECT_EQ(dc.GetMapMode(), MapMode::Anisotropic);
  // 300 thousandths beyond the minimum margins, and the 19-pixel header.
  EXPECT_EQ(dc.GetViewportOrg(), Point(90, 90 + MulDiv(19, 300, 96)));
  EXPECT_EQ(dc.GetWindowOrg(), Point(720, 941));
  EXPECT_EQ(dc.GetWindowExt(), Size(720, 941));
  // The header is taken off in layout units: 19 pixels are 198 thousandths, which are 59 dots,
  // leaving 3000 - 59 = 2941.
  EXPECT_EQ(dc.GetViewportExt(), Size(2250, 3000 - MulDiv(MulDiv(19, 1000, 96), 300, 1000)));
  EXPECT_EQ(dc.GetClipBox(), Rect(720, 941, 1440, 1882));
}

// Sets up six tiles of 100 x 100 pixels in three columns and two rows, without bands.
// UpdatePageSize has to come last, as it works out the tile from the sizes set before it.
class PageMap : public PageDecorations {
 protected:
  PageMap() {
    layout.printableSize = Size(100, 100);
    layout.units = 0;  // pixels
    model.GetPageGrid().SetPageSize(100, 100);
    model.GetPageGrid().SetColumnsRows(3, 2);
    layout.UpdatePageSize();
  }
};

TEST_F(PageMap, LinesMakeATileNonEmptyOnlyThroughItsCentre) {
  FreeLineList& freeLines = *GetFreeLines(&model);
  const auto addFreeLine = [&freeLines](PointArray points) {
    FreeLine* line = freeLines.AddLine(new FreeLine);
    line->SetPoints(points);
    line->GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindPolyline);
  };
  // Tile 0 holds a shape; a free line crosses tile 1 away from its centre
  // and passes the centre of tile 2; a connector route passes the centre of
  // tile 3 (150, 150 is tile 4's centre... not reached).
  GetFreeShapes(&model)->AddShape(new FreeShape(Rect(10, 10, 40, 40)));
  // This line runs at y 5, far from the centre (150, 50) of tile 1; the next one goes straight
  // through (250, 50).
  addFreeLine({Point(110, 5), Point(190, 5)});
  addFreeLine({Point(250, 0), Point(250, 100)});
  // The boxes lie at negative coordinates, off all the tiles, so only the connector's route can
  // fill one. It passes (50, 150), the centre of tile 3.
  Box* a = AddBox(model, QStringLiteral("a"), nullptr, {-500, -500});
  Box* b = AddBox(model, QStringLiteral("b"), nullptr, {-500, -400});
  Connect(model, model.GetConnectorLines(), a, b, {Point(0, 150), Point(90, 150)});
  // Without empty pages Paginate numbers the filled tiles in sequence, marks the rest -1 and
  // returns how many it numbered. With true it numbers all six.
  EXPECT_EQ(layout.Paginate(false), 3);
  EXPECT_EQ(layout.pageMap, (std::vector<qint32>{1, -1, 2, 3, -1, -1}));
  for (int tile = 0; tile < 6; ++tile) {
    const Rect rect((tile % 3) * 100, (tile / 3) * 100, (tile % 3) * 100 + 100, (tile / 3) * 100 + 100);
    EXPECT_EQ(layout.IsPageEmpty(rect), layout.pageMap[static_cast<size_t>(tile)] < 0) << tile;
  }
  EXPECT_EQ(layout.Paginate(true), 6);
  EXPECT_EQ(layout.pageMap, (std::vector<qint32>{1, 2, 3, 4, 5, 6}));
}

// The route crosses the breaks at x 100 and 200 and then at y 100. Each marker stands one pixel
// past its break and names the side by which the line leaves the tile.
TEST_F(PageMap, CrossingMarkersWhereConnectorLinesLeaveATile) {
  model.SetAutomaticPagination(1);
  Box* a = AddBox(model, QStringLiteral("a"), nullptr, {50, 50});
  Box* b = AddBox(model, QStringLiteral("b"), nullptr, {250, 150});
  // Right across tiles 0, 1 and 2, then down into tile 5.
  Connect(model, model.GetConnectorLines(), a, b, {Point(50, 50), Point(250, 50), Point(250, 150)});
  // A segment with a negative coordinate gives none.
  Connect(model, model.GetConnectorLines(), b, a, {Point(-10, 50), Point(150, 50)});
  layout.UpdatePageCrossings();
  std::vector<std::pair<int, Point>> markers;
  for (ListElement* e = layout.GetFirst(); e; e = e->GetNext()) {
    const auto* marker = static_cast<const LineConnector*>(e);
    markers.emplace_back(marker->side, marker->point);
  }
  const std::vector<std::pair<int, Point>> expected{
      {LineConnector::kRight, Point(101, 50)},
      {LineConnector::kRight, Point(201, 50)},
      {LineConnector::kBottom, Point(250, 101)},
  };
  EXPECT_EQ(markers, expected);
  // None without automatic pagination, or with scale to fit.
  model.SetAutomaticPagination(0);
  layout.UpdatePageCrossings();
  EXPECT_EQ(layout.GetCount(), 0);
  // Pagination is switched on again so that scale to fit alone accounts for the empty list.
  model.SetAutomaticPagination(1);
  layout.options.flags |= PageOptions::kScaleToFit;
  layout.UpdatePageCrossings();
  EXPECT_EQ(layout.GetCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
