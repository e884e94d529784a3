/*
 * Checks the paired, lettered markers that a LineConnector draws where a line crosses a page
 * break, and the PageLayout list that owns and draws them. The first tests build a marker by hand,
 * let ComputeMarkers place its two rectangles and compare what Draw sends to a RecordingDC. The
 * fixture's tests go through a ViewController's layout, where DrawAll deals out the letters and
 * applies the options for shape, size, colours and font. Two tests paint on a QImage instead, to
 * look at real pixels. A marker's size has to be set before ComputeMarkers, and ComputeMarkers has
 * to run before Draw.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_connector.h"
#include "engine/model/page_layout.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

using Marker = LineConnector;

// The pointers lead into the recording, so they hold only while dc lives and records nothing more.
// Drawing order is kept, which lets the tests tell a marker's first figure from its second by
// index.
std::vector<const DrawRecord*> RecordsOf(const RecordingDC& dc, DrawOp op) {
  std::vector<const DrawRecord*> found;
  for (const DrawRecord& r : dc.Records())
    if (r.op == op) found.push_back(&r);
  return found;
}

// A shown marker writes its letter twice, once on each side of the break, so two markers give
// "aabb".
QString Letters(const RecordingDC& dc) {
  QString letters;
  for (const DrawRecord* r : RecordsOf(dc, DrawOp::TextOut)) letters += r->text;
  return letters;
}

// Codes 0, 1 and 2 step the side by 11 pixels. Negative codes and those above 2 fall back to 22
// pixels, so an odd option value still gives a visible marker.
TEST(LineConnector, SizeCodesGiveSmallMediumAndLargeMarkersAndSmallForAnyOther) {
  const struct {
    int code;
    int extent;
  } cases[] = {{0, 22}, {1, 33}, {2, 44}, {3, 22}, {-1, 22}, {15, 22}};
  for (const auto& c : cases) {
    Marker marker;
    marker.SetSize(c.code);
    EXPECT_EQ(marker.markerSize, Size(c.extent, c.extent)) << "code " << c.code;
  }
}

// Both squares touch the break point (100, 200) and are centred on it along the break. For kLeft
// at size 22 the first spans x 100 to 122, the second x 78 to 100, and both y 189 to 211. At size
// 33 half is 16, so y runs from 200 - 16 = 184 to 184 + 33 = 217.
TEST(LineConnector, MarkersStandOnBothSidesOfTheBreakFirstInsideTheTile) {
  const struct {
    int side;
    int sizeCode;
    Rect first;
    Rect second;
  } cases[] = {
      {Marker::kLeft, 0, {100, 189, 122, 211}, {78, 189, 100, 211}},
      {Marker::kRight, 0, {78, 189, 100, 211}, {100, 189, 122, 211}},
      {Marker::kTop, 0, {89, 200, 111, 222}, {89, 178, 111, 200}},
      {Marker::kBottom, 0, {89, 178, 111, 200}, {89, 200, 111, 222}},
      // Odd sizes halve downwards.
      {Marker::kLeft, 1, {100, 184, 133, 217}, {67, 184, 100, 217}},
      {Marker::kBottom, 1, {84, 167, 117, 200}, {84, 200, 117, 233}},
      {Marker::kTop, 2, {78, 200, 122, 244}, {78, 156, 122, 200}},
  };
  for (const auto& c : cases) {
    Marker marker(c.side, {100, 200}, 1);
    marker.SetSize(c.sizeCode);
    marker.ComputeMarkers();
    EXPECT_EQ(marker.firstMarker, c.first) << "side " << c.side << " size " << c.sizeCode;
    EXPECT_EQ(marker.secondMarker, c.second) << "side " << c.side << " size " << c.sizeCode;
  }
}

// Draw moves the first marker 2 pixels off the break and leaves the second in place. For kLeft the
// first rectangle 100 to 122 becomes 102 to 124, with its tip at (102, 200) and its shoulders
// halfway along at x 113. The second tag points the same way, its flat end on the break at x 100
// and its tip at x 78. The points are compared in order, so the winding counts too.
TEST(LineConnector, TagsPointAtTheBreakFromTheFirstMarkerWhichIsNudgedAway) {
  const struct {
    int side;
    std::vector<Point> first;
    std::vector<Point> second;
  } cases[] = {
      {Marker::kLeft,
       {{102, 200}, {113, 211}, {124, 211}, {124, 189}, {113, 189}},
       {{78, 200}, {89, 211}, {100, 211}, {100, 189}, {89, 189}}},
      {Marker::kRight,
       {{98, 200}, {87, 189}, {76, 189}, {76, 211}, {87, 211}},
       {{122, 200}, {111, 189}, {100, 189}, {100, 211}, {111, 211}}},
      {Marker::kTop,
       {{100, 202}, {89, 213}, {89, 224}, {111, 224}, {111, 213}},
       {{100, 178}, {89, 189}, {89, 200}, {111, 200}, {111, 189}}},
      {Marker::kBottom,
       {{100, 198}, {111, 187}, {111, 176}, {89, 176}, {89, 187}},
       {{100, 222}, {111, 211}, {111, 200}, {89, 200}, {89, 211}}},
  };
  for (const auto& c : cases) {
    Marker marker(c.side, {100, 200}, 1);
    marker.ComputeMarkers();
    RecordingDC dc;
    marker.Draw(dc, u'q');
    const auto polygons = RecordsOf(dc, DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u) << "side " << c.side;
    EXPECT_EQ(polygons[0]->points, c.first) << "side " << c.side;
    EXPECT_EQ(polygons[1]->points, c.second) << "side " << c.side;
  }
}

TEST(LineConnector, CirclesAndSquaresFillTheirMarkersAndTheLetterIsCentredAndRaised) {
  for (int shape : {Marker::kCircle, Marker::kSquare}) {
    Marker marker(Marker::kTop, {100, 200}, 1);
    marker.SetShape(shape);
    marker.ComputeMarkers();
    RecordingDC dc;  // fixed metrics: a letter is 8 wide and 16 high
    marker.Draw(dc, u'k');
    const DrawOp figure = shape == Marker::kCircle ? DrawOp::Ellipse : DrawOp::Rectangle;
    const auto figures = RecordsOf(dc, figure);
    ASSERT_EQ(figures.size(), 2u);
    // The first marker at y 200 to 222 is drawn 2 pixels lower, clear of the break; the second
    // stays where ComputeMarkers put it.
    EXPECT_EQ(figures[0]->rect, Rect(89, 202, 111, 224));
    EXPECT_EQ(figures[1]->rect, Rect(89, 178, 111, 200));
    const auto texts = RecordsOf(dc, DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "k");
    // Centring gives (22 - 8) / 2 = 7 across and (22 - 16) / 2 = 3 down; the letter is then raised
    // by 2. The 202 already includes the first marker's nudge.
    EXPECT_EQ(texts[0]->points.front(), Point(89 + 7, 202 + 3 - 2));
    EXPECT_EQ(texts[1]->points.front(), Point(89 + 7, 178 + 3 - 2));
    // The letter goes on top of the figures.
    EXPECT_EQ(dc.Records().back().op, DrawOp::TextOut);
  }
}

// ComputeMarkers leaves the rectangles empty for an unknown side, and Draw must then record
// neither figures nor letters.
TEST(LineConnector, ASideOutsideTheFourDrawsNothing) {
  Marker marker(7, {100, 200}, 1);
  marker.ComputeMarkers();
  EXPECT_EQ(marker.firstMarker, Rect());
  RecordingDC dc;
  marker.Draw(dc, u'a');
  EXPECT_TRUE(dc.Records().empty());
}

// A document with its controller, whose page layout holds markers made by
// hand as the pagination would make them.
class PageConnectorsTest : public ::testing::Test {
 protected:
  PageLayout& Layout() { return controller.GetLayerList().GetPageLayout(); }
  // The list takes over the new markers and deletes them in DeleteAll. They stand 40 pixels apart
  // down the break at x 816, and show = 0 makes hidden ones.
  void AddMarkers(int count, int show = 1) {
    for (int i = 0; i < count; ++i) Layout().Add(new Marker(Marker::kRight, {816, 100 + 40 * i}, show));
  }
  // Replaces the whole packed style, switching the connectors on. The values aren't masked, so one
  // too wide for its field would spill into the next. No brackets are needed, as << binds tighter
  // than |.
  void SetStyle(int shape, int size, int fill, int text) {
    Layout().options.connectorStyle = PageOptions::kPrintConnectors | shape << PageOptions::kConnectorShapeShift |
                                      size << PageOptions::kConnectorSizeShift |
                                      fill << PageOptions::kConnectorFillShift |
                                      text << PageOptions::kConnectorTextShift;
  }

  ViewController controller;
};

TEST_F(PageConnectorsTest, TheListBelongsToTheControllerAndDeletesItsMarkers) {
  EXPECT_EQ(Layout().GetController(), &controller);
  AddMarkers(3);
  EXPECT_EQ(Layout().GetCount(), 3);
  Layout().DeleteAll();
  EXPECT_EQ(Layout().GetCount(), 0);
  EXPECT_EQ(Layout().GetFirst(), nullptr);
}

// The 27th marker is the first past z, so the expected text is each letter doubled followed by
// another "aa".
TEST_F(PageConnectorsTest, LettersRunFromAToZAndStartAgainAfterZ) {
  AddMarkers(27);
  RecordingDC dc;
  Layout().DrawAll(&dc);
  QString expected;
  for (char16_t c = u'a'; c <= u'z'; ++c) expected += QString(2, QChar(c));
  expected += "aa";
  EXPECT_EQ(Letters(dc), expected);
}

// The letter advances with drawn markers, not with list positions: the third marker gets b. Two
// shown markers make four tags.
TEST_F(PageConnectorsTest, AHiddenPointIsSkippedWithoutUsingALetter) {
  AddMarkers(1);
  AddMarkers(1, 0);
  AddMarkers(1);
  RecordingDC dc;
  Layout().DrawAll(&dc);
  EXPECT_EQ(Letters(dc), "aabb");
  EXPECT_EQ(RecordsOf(dc, DrawOp::Polygon).size(), 4u);
}

// Each condition is tried alone: the connectors are switched on again before the owner is taken
// away. The last call passes no device and has only to return.
TEST_F(PageConnectorsTest, NothingIsDrawnWithoutAnOwnerOrWithConnectorsOff) {
  AddMarkers(2);
  RecordingDC dc;
  Layout().options.connectorStyle &= ~PageOptions::kPrintConnectors;
  Layout().DrawAll(&dc);
  EXPECT_TRUE(dc.Records().empty());
  Layout().options.connectorStyle |= PageOptions::kPrintConnectors;
  Layout().SetOwner(nullptr);
  Layout().DrawAll(&dc);
  EXPECT_TRUE(dc.Records().empty());
  Layout().DrawAll(nullptr);
}

TEST_F(PageConnectorsTest, OptionsGiveShapeSizeColoursAndTheLayersFont) {
  ResetPalette();
  AddMarkers(1);
  SetStyle(Marker::kCircle, Marker::kLarge, kPaletteRed, kPaletteLightYellow);
  FontTable& fonts = controller.GetModel()->GetFontTable();
  Layout().options.connectorFont = 1;
  RecordingDC dc;
  Layout().DrawAll(&dc);
  const auto ellipses = RecordsOf(dc, DrawOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  // Size 44 at the point (816, 100) on the right side puts the second marker at x 816 to 860 and y
  // 78 to 122, without the nudge that the first one gets.
  EXPECT_EQ(ellipses[1]->rect, Rect(816, 78, 860, 122));
  EXPECT_EQ(ellipses[0]->brush, Brush::Solid(GetPaletteColor(kPaletteRed)));
  EXPECT_EQ(ellipses[0]->pen, (Pen{PenStyle::Solid, 1, RGB(0, 0, 0)}));
  const auto texts = RecordsOf(dc, DrawOp::TextOut);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->textColor, GetPaletteColor(kPaletteLightYellow));
  EXPECT_EQ(texts[0]->bkMode, BkMode::Transparent);
  EXPECT_EQ(texts[0]->font, Font::FromLogFont(fonts.GetLogFont(1)));
  // Shows that fonts 0 and 1 differ; otherwise the check above would also pass if the font index
  // were ignored.
  EXPECT_NE(texts[0]->font, Font::FromLogFont(fonts.GetLogFont(0)));
}

// The first case has valid red indexes but no colour printing, the second has colour but indexes
// beyond the palette. Both must end in a white fill and black letters.
TEST_F(PageConnectorsTest, WithoutColourOrWithIndexesOffThePaletteTheDefaultColoursStandIn) {
  ResetPalette();
  AddMarkers(1);
  const struct {
    int fill;
    int text;
    bool inColour;
  } cases[] = {{kPaletteRed, kPaletteRed, false}, {200, 255, true}};
  for (const auto& c : cases) {
    SetStyle(Marker::kSquare, 0, c.fill, c.text);
    Layout().options.flags =
        c.inColour ? PageOptions::kDefaultFlags : PageOptions::kDefaultFlags & ~PageOptions::kPrintInColour;
    Layout().options.connectorFont = 999;  // beyond the table: its first font
    RecordingDC dc;
    Layout().DrawAll(&dc);
    const auto squares = RecordsOf(dc, DrawOp::Rectangle);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0]->brush, Brush::Solid(GetPaletteColor(kPaletteWhite)));
    const auto texts = RecordsOf(dc, DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->textColor, GetPaletteColor(kPaletteBlack));
    EXPECT_EQ(texts[0]->font, Font::FromLogFont(controller.GetModel()->GetFontTable().GetLogFont(0)));
  }
}

TEST_F(PageConnectorsTest, TheDrawingStateIsPutBack) {
  AddMarkers(2);
  RecordingDC dc;
  // These values differ from what DrawAll selects, so anything it left behind would show in the
  // comparisons below.
  const Pen pen{PenStyle::Dash, 3, RGB(1, 2, 3)};
  const Brush brush = Brush::Solid(RGB(4, 5, 6));
  Font font;
  font.faceName = "Courier";
  dc.SelectObject(pen);
  dc.SelectObject(brush);
  dc.SelectObject(font);
  dc.SetBkMode(BkMode::Opaque);
  dc.SetTextColor(RGB(7, 8, 9));
  Layout().DrawAll(&dc);
  // Without this the test would also pass if nothing had been drawn.
  ASSERT_FALSE(dc.Records().empty());
  EXPECT_EQ(dc.GetCurrentPen(), pen);
  EXPECT_EQ(dc.GetCurrentBrush(), brush);
  EXPECT_EQ(dc.GetCurrentFont(), font);
  EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
  EXPECT_EQ(dc.GetTextColor(), RGB(7, 8, 9));
}

// At 2 to the power of 30 the coordinates still leave room in an int for the marker's size and
// nudge, while lying far outside the image.
TEST_F(PageConnectorsTest, PointsFarOffThePageDrawWithoutHarm) {
  Layout().Add(new Marker(Marker::kLeft, {-(1 << 30), 1 << 30}, 1));
  Layout().Add(new Marker(Marker::kBottom, {1 << 30, -(1 << 30)}, 1));
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    PainterDC dc(painter);
    Layout().DrawAll(&dc);
  }
  EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(PageConnectorsTest, TheControllerDrawsThemOverTheLayerWhileTheyArePrinted) {
  controller.SetScriptAndApply("Title\r\n\r\n[HEAD]\r\nStart.\r\n");
  AddMarkers(1);
  RecordingDC with;
  controller.Draw(&with, Rect());
  ASSERT_FALSE(with.Records().empty());
  EXPECT_EQ(with.Records().back().op, DrawOp::TextOut);
  EXPECT_EQ(with.Records().back().text, "a");
  Layout().options.connectorStyle &= ~PageOptions::kPrintConnectors;
  RecordingDC without;
  controller.Draw(&without, Rect());
  // Two tags and two letters fewer.
  EXPECT_EQ(without.Records().size() + 4, with.Records().size());
}

// A page with a marker of each shape, rendered with real fonts and painters.
TEST_F(PageConnectorsTest, APageShowsMarkersOfEachShapeInTheirFillWithTheirLetters) {
  ResetPalette();
  QImage image(300, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  const Point points[] = {{50, 60}, {150, 60}, {250, 60}};
  for (const Point& p : points) Layout().Add(new Marker(Marker::kTop, p, 1));
  for (int shape : {Marker::kTag, Marker::kCircle, Marker::kSquare}) {
    SetStyle(shape, Marker::kLarge, kPaletteLightYellow, kPaletteRed);
    Layout().options.connectorFont = 1;  // the table's 18-point entry
    // Each shape on its own marker: the others are hidden for this pass.
    int i = 0;
    // Relies on the shape constants being 0, 1 and 2, the positions of the markers in the list.
    // The tag therefore lands at x 50, the circle at 150 and the square at 250.
    for (ListElement* e = Layout().GetFirst(); e; e = e->GetNext(), ++i) static_cast<Marker*>(e)->show = i == shape;
    QPainter painter(&image);
    PainterDC dc(painter);
    Layout().DrawAll(&dc);
  }
  const QRgb fill = ToQColor(GetPaletteColor(kPaletteLightYellow)).rgb();
  // The letters are red, smoothed at their edges.
  auto isLetter = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100; };
  for (const Point& p : points) {
    // Below the break the first marker, above it the second, both filled.
    EXPECT_EQ(image.pixel(p.x - 15, p.y + 30), fill) << p.x;
    // With side 44 the second marker covers y 16 to 60 and the nudged first one y 62 to 106. The
    // probes at y 50 and 90, 15 pixels left of the centre, fall inside all three shapes and beside
    // the letter.
    EXPECT_EQ(image.pixel(p.x - 15, p.y - 10), fill) << p.x;
    int above = 0;
    int below = 0;
    // Scans from the top of the second marker, 44 above the break, to the bottom of the first, 44
    // + 2 below it.
    for (int y = p.y - 44; y < p.y + 46; ++y)
      for (int x = p.x - 22; x < p.x + 22; ++x)
        if (isLetter(image.pixel(x, y))) ++(y < p.y ? above : below);
    EXPECT_GT(above, 4) << p.x;
    EXPECT_GT(below, 4) << p.x;
  }
  // The circle leaves its corners white, the square fills them.
  EXPECT_EQ(image.pixel(150 - 21, 60 + 2 + 1), qRgb(255, 255, 255));
  // The square's corner is at (228, 62), so (230, 64) lies just within its outline. The circle's
  // probe (129, 63) is one pixel in from the corner of its rectangle and outside the curve.
  EXPECT_EQ(image.pixel(250 - 20, 60 + 2 + 2), fill);
}

}  // namespace
}  // namespace vorrel
