/*
 * Tests how shapes are read, measured and drawn, and how gradient fills are prepared and painted.
 * Most drawing goes to a recording device whose records are then compared; one test paints an
 * image and reads its pixels. Two objects are shared by the whole program: the fill painter, which
 * is set up first and used up by the next shape drawn, and the list of user pictures, which tests
 * empty again after use.
 */
#include "engine/model/fill_info.h"
#include "engine/model/fill_painter.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_format.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/archive.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"
#include "engine/view/shape_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The position in the vector becomes the shape code, so callers put an empty shape first when they
// want to draw code 1.
ShapeLibrary LibraryOf(const std::vector<Shape>& shapes) {
  ShapeLibrary library;
  test::ReadInto(library, shapes);
  return library;
}

}  // namespace

TEST(ShapeLibrary, ReadingNormalisesShapesAndDropsStrayStrokes) {
  // The smallest corner, (100, 50), is taken off every point, so the polygon starts at (0, 0). The
  // slanted stroke is dropped, and the level one moves from (150, 60) to (50, 10).
  Shape shape = ShapeOf(Rect(0, 0, 300, 200), {Element(kShapePolygon, {{100, 50}, {400, 50}, {400, 250}}),
                                               Element(kShapePolyline, {{150, 60}, {160, 74}}),
                                               Element(kShapePolyline, {{150, 60}, {165, 60}})});
  ShapeLibrary library = LibraryOf({Shape(), shape});
  const Shape* read = library.GetShape(1);
  // Stops here on a wrong count, as the next lines index both elements.
  ASSERT_EQ(read->GetElements().size(), 2u);
  EXPECT_EQ(read->GetElements()[0].points.front(), Point(0, 0));
  EXPECT_EQ(read->GetElements()[1].points, (std::vector<Point>{{50, 10}, {65, 10}}));

  // An empty resource leaves the library as it was.
  Archive empty(Resource({}));
  library.Read(empty);
  EXPECT_EQ(library.GetShapeCount(), 2);
}

TEST(ShapeLibrary, AUserShapeGroupFollowsTheResourceGroups) {
  PictureList& users = UserShapePictures();
  // The list is shared, and pictures left by another test would add codes to the group checked
  // below.
  ASSERT_EQ(users.GetCount(), 0);
  users.AddFromBits("a", kImageFilePicture);
  users.AddFromBits("b", kImageFilePicture);
  ShapeLibrary library;
  // The user group is built from the pictures present at this moment, so they have to be added
  // first. Emptying the list afterwards does not take the group away.
  library.LoadBuiltIn();
  users.RemoveAll();
  ASSERT_EQ(library.GetGroupCount(), 20);
  EXPECT_EQ(library.GetGroup(19).name, "User Defined Shapes");
  // The codes of user shapes start at 1000 and follow the order of the pictures.
  EXPECT_EQ(library.GetGroup(19).codes, (std::vector<int>{1000, 1001}));
}

TEST(Shape, NearlySquareShapesKeepACentredSquare) {
  // A ratio of 1.51 fills the rectangle it is given, while 3 to 2 still counts as nearly square.
  const Shape wide = ShapeOf(Rect(0, 0, 151, 100), {});
  const Shape square = ShapeOf(Rect(0, 0, 3, 2), {});
  EXPECT_EQ(wide.FitRect(Rect(0, 0, 200, 100)), Rect(0, 0, 200, 100));
  // The square takes the shorter side, 100, and is centred: (200 - 100) / 2 = 50 from the left. In
  // the next case the side is 40, which gives (100 - 40) / 2 = 30 from the top.
  EXPECT_EQ(square.FitRect(Rect(0, 0, 200, 100)), Rect(50, 0, 150, 100));
  EXPECT_EQ(square.FitRect(Rect(10, 0, 50, 100)), Rect(10, 30, 50, 70));
}

TEST(Shape, InteriorSpanFollowsTheOutline) {
  struct Case {
    int code;
    int y;
    int width;
    int left;
  };
  // A box of 200 by 100 at the origin; -7 marks a left value left alone.
  const Case cases[] = {
      {1, 50, 200, 0}, {1, 0, 200, 0},   {1, 101, 0, -7},  {1, -1, 0, -7},
      {2, 50, 200, 0}, {2, 25, 100, 50}, {2, 75, 100, 50}, {10, 50, 100, 50},  // the triangle narrows downward
  };
  for (const Case& c : cases) {
    // At a quarter and at three quarters of the height, shape 2 is half as wide as in the middle:
    // 100, starting at 50.
    const Shape shape = BuiltIn(c.code, Rect(0, 0, 200, 100));
    // Set afresh for each case, so that a value left over from the last one cannot pass for a
    // result.
    int left = -7;
    EXPECT_EQ(shape.GetLineSpan(c.y, &left), c.width) << c.code << " at " << c.y;
    EXPECT_EQ(left, c.left) << c.code << " at " << c.y;
  }
}

TEST(Shape, ATextAreaRulesTheTextRectangleAndTheSpan) {
  Shape shape = BuiltIn(1, Rect(0, 0, 200, 100));
  EXPECT_EQ(shape.GetTextAreaRect(), Rect(0, 0, 200, 100));

  shape.AddElement(Element(kShapeTextArea, {{40, 20}, {160, 20}, {160, 80}, {40, 80}, {40, 20}}));
  EXPECT_EQ(shape.GetTextAreaRect(), Rect(40, 20, 160, 80));
  int left = -7;
  // The span runs between the sides of the text area, 160 - 40 = 120, and not across the whole
  // shape.
  EXPECT_EQ(shape.GetLineSpan(50, &left), 120);
  EXPECT_EQ(left, 40);
  // Outside the text area the span is empty, even inside the bounds.
  EXPECT_EQ(shape.GetLineSpan(90, &left), 0);
  // The left value is overwritten with 0 here, whereas a height outside the bounds of a shape
  // without a text area leaves it alone.
  EXPECT_EQ(left, 0);
}

TEST(Shape, AnOutlineCrossedFourTimesDoesNotNarrowTheSpan) {
  // A crown: its upper edge dips twice, so y = 20 crosses it four times.
  const Shape crown = ShapeOf(
      Rect(0, 0, 200, 100),
      {Element(kShapePolygon, {{0, 0}, {50, 40}, {100, 0}, {150, 40}, {200, 0}, {200, 100}, {0, 100}, {0, 0}})});
  // The upper edge is met at x = 25, 75, 125 and 175. No piece between two of these is chosen; the
  // span stays the full width of the bounds.
  int left = -7;
  EXPECT_EQ(crown.GetLineSpan(20, &left), 200);
  EXPECT_EQ(left, 0);
}

TEST(Shape, SegmentsCrossWhereTheyMeet) {
  // The pieces must really meet. In the next case the lines would cross at (4, 5) if extended, but
  // the second one starts at y = 6, and a default point reports that there is no crossing.
  EXPECT_EQ(SegmentIntersection({0, 5}, {10, 5}, {4, 0}, {4, 10}), Point(4, 5));
  EXPECT_EQ(SegmentIntersection({0, 5}, {10, 5}, {4, 6}, {4, 10}), Point());
  EXPECT_EQ(SegmentIntersection({0, 5}, {10, 5}, {0, 6}, {10, 6}), Point());      // parallel
  EXPECT_EQ(SegmentIntersection({0, 5}, {10, 5}, {4, 5}, {4, 10}), Point(4, 5));  // touching
}

// --- Drawing -----------------------------------------------------------------

TEST(ShapeLibrary, DrawsShapesByCode) {
  // With no shapes loaded, a code draws a plain rectangle of the full size.
  ShapeLibrary empty;
  RecordingDC dc;
  empty.DrawShape(&dc, Rect(0, 0, 40, 20), 5);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Rectangle);
  EXPECT_EQ(dc.Records()[0].rect, Rect(0, 0, 40, 20));

  ShapeLibrary library;
  library.LoadBuiltIn();
  // The count is one more than the highest code, which makes it the first code without a shape.
  const int count = library.GetShapeCount();
  auto drawn = [&](int code) {
    RecordingDC rec;
    library.DrawShape(&rec, Rect(0, 0, 36, 18), code);
    return Dump(rec);
  };
  // Code 0 draws nothing, while the codes tried below that have no shape, including a negative
  // one, fall back to shape 1.
  EXPECT_TRUE(drawn(0).empty());
  const auto shape1 = drawn(1);
  ASSERT_EQ(shape1.size(), 1u);
  // Searching backwards from position 0 tests for a prefix, so whatever the dump adds after the
  // points is not compared.
  EXPECT_EQ(shape1[0].rfind("Polygon 0,0 36,0 36,18 0,18 0,0", 0), 0u) << shape1[0];
  for (int code : {count, -5, 999}) EXPECT_EQ(drawn(code), shape1) << code;
  EXPECT_NE(drawn(2), shape1);
}

TEST(ShapeLibrary, UserShapesDrawTheirPictures) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray png;
  {
    // The inner block closes the buffer before the bytes are used.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  UserShapePictures().AddFromBits(png, kImageFilePicture);
  RecordingDC dc;
  library.DrawShape(&dc, Rect(0, 0, 30, 20), 1000);
  library.DrawShape(&dc, Rect(0, 0, 30, 20), 1001);  // one past the last: nothing
  library.DrawShape(&dc, Rect(0, 0, 30, 20), 1002);  // further: shape 1
  // Emptied before the checks, because a failing assertion leaves the test at once and the picture
  // would stay for the tests that follow.
  UserShapePictures().RemoveAll();
  ASSERT_EQ(dc.Records().size(), 2u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Image);
  EXPECT_EQ(dc.Records()[1].op, DrawOp::Polygon);
}

TEST(ShapeLibrary, BpmnShapesFillTheirMarksBlack) {
  // Codes are positions in this vector, so it has to reach past 415.
  std::vector<Shape> shapes(417);
  for (int code : {414, 415}) {
    shapes[code] = ShapeOf(Rect(0, 0, 100, 50), {Element(kShapePolygon, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}),
                                                 Element(kShapePolygon, {{0, 0}, {100, 0}, {50, 50}})});
  }
  ShapeLibrary library = LibraryOf(shapes);
  RecordingDC dc;
  dc.SelectObject(Brush::Solid(RGB(255, 255, 0)));
  library.DrawShape(&dc, Rect(0, 0, 100, 50), 415);
  library.DrawShape(&dc, Rect(0, 0, 100, 50), 414);
  ASSERT_EQ(dc.Records().size(), 4u);
  // The first two records belong to 415, the last two to 414. Only the first element of 415 is
  // black; its second has the selected yellow again, so the brush must be put back between
  // elements.
  EXPECT_EQ(dc.Records()[0].brush.color, GetPaletteColor(kPaletteBlack));
  EXPECT_EQ(dc.Records()[1].brush.color, RGB(255, 255, 0));
  EXPECT_EQ(dc.Records()[2].brush.color, RGB(255, 255, 0));
  EXPECT_EQ(dc.Records()[3].brush.color, RGB(255, 255, 0));
}

TEST(FillPainter, APreparedGradientFillsTheNextShapeOnly) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  FillInfo fill;
  fill.colour1 = kPaletteRed;
  fill.colour2 = kPaletteWhite;
  fill.opacity = 50;
  fill.angle = 90;
  // Prepares the shared painter. The shape drawn next picks it up without being passed anything.
  GetFillPainter().Setup(fill, kPaletteBlack, -1);
  RecordingDC dc;
  library.DrawShape(&dc, Rect(0, 0, 36, 18), 1);
  library.DrawShape(&dc, Rect(0, 0, 36, 18), 1);
  ASSERT_EQ(dc.Records().size(), 2u);
  const DrawRecord& filled = dc.Records()[0];
  ASSERT_EQ(filled.op, DrawOp::GradientPolygon);
  // 50 percent of 255 is 127.5, and the fraction is dropped. The next line masks the alpha out to
  // compare the colour alone.
  EXPECT_EQ(qAlpha(filled.gradient.colour1), 127);
  EXPECT_EQ(filled.gradient.colour1 & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(filled.gradient.angle, 90.0f);
  EXPECT_EQ(filled.gradient.bounds, Rect(0, 0, 36, 18));
  EXPECT_LT(filled.gradient.outlineWidth, 0);
  // The first shape used up the gradient, so the same call now gives an ordinary polygon.
  EXPECT_EQ(dc.Records()[1].op, DrawOp::Polygon);
  EXPECT_FALSE(GetFillPainter().IsPrepared());
}

TEST(FillPainter, StyleColoursAndCentreComeFromTheObject) {
  StyleAttributes style;
  style.SetRgb(StyleAttributes::kFillColor1Rgb, RGB(1, 2, 3));
  style.SetRgb(StyleAttributes::kFillColor2Rgb, RGB(4, 5, 6));
  style.SetRgb(StyleAttributes::kLineRgb, RGB(7, 8, 9));
  style.lineWidth = 3;
  FillInfo fill;
  fill.brushType = 1;
  fill.extraPercent1 = 25;
  fill.extraPercent2 = 75;
  FillPainter painter;
  // The colours and the line width come from the style, and the fill adds the kind of gradient and
  // its centre.
  painter.SetupFromStyle(fill, style);
  const GradientFill g = painter.MakeGradient(Rect(0, 0, 200, 100));
  EXPECT_EQ(g.type, GradientFill::Type::Path);
  EXPECT_EQ(g.colour1, qRgba(1, 2, 3, 255));
  EXPECT_EQ(g.colour2, qRgba(4, 5, 6, 255));
  EXPECT_EQ(g.outline, qRgba(7, 8, 9, 255));
  EXPECT_EQ(g.outlineWidth, 3.0f);
  // The two percentages place the centre within the rectangle: 25 percent of 200 is 50, and 75
  // percent of 100 is 75.
  EXPECT_EQ(g.centre, Point(50, 75));
}

TEST(FillPainter, GradientsPaintFromColourToColour) {
  QImage target(100, 40, QImage::Format_RGB32);
  target.fill(Qt::white);
  FillInfo fill;
  fill.colour1 = kPaletteRed;
  fill.colour2 = kPaletteBlack;
  fill.blend = 10;  // the halfway colour at the far end
  FillPainter painter;
  painter.Setup(fill, kPaletteBlack, -1);
  {
    // The painter lives only in this block, so it has finished with the image before the pixels
    // are read.
    QPainter qp(&target);
    PainterDC dc(qp);
    painter.FillRect(&dc, Rect(0, 0, 100, 20));
    fill.brushType = 1;
    fill.blend = 5;
    painter.Setup(fill, kPaletteBlack, -1);
    painter.FillEllipse(&dc, Rect(0, 20, 100, 40));
  }
  EXPECT_GT(qRed(target.pixel(1, 10)), 240);
  // Halfway from red 255 to black is about 128, and the limits of 100 and 160 leave room for
  // rounding and for the distance from the edge.
  EXPECT_LT(qRed(target.pixel(98, 10)), 160);
  EXPECT_GT(qRed(target.pixel(98, 10)), 100);
  // The path gradient: black in the middle, red towards the outline.
  EXPECT_LT(qRed(target.pixel(50, 30)), 40);
  EXPECT_GT(qRed(target.pixel(8, 30)), qRed(target.pixel(50, 30)));
  EXPECT_EQ(target.pixel(1, 21), qRgb(255, 255, 255));  // outside the ellipse
}

TEST(ShapeLibrary, TextAreasAreNeverDrawnAndEveryShapeClearsThePreparedGradient) {
  const Shape withArea = ShapeOf(Rect(0, 0, 100, 50), {Element(kShapeTextArea, {{0, 0}, {100, 0}, {100, 50}, {0, 0}}),
                                                       Element(kShapeRectangle, {}), Element(kShapeEllipse, {})});
  ShapeLibrary library = LibraryOf({Shape(), withArea});
  GetFillPainter().Setup(FillInfo{}, kPaletteBlack, 1);
  RecordingDC dc;
  library.DrawShape(&dc, Rect(0, 0, 100, 50), 1);
  // The rectangle and the ellipse have no points and leave no record either, so the gradient is
  // cleared although nothing was filled with it.
  EXPECT_TRUE(dc.Records().empty());
  EXPECT_FALSE(GetFillPainter().IsPrepared());

  // A user shape clears it as well, even when it draws nothing.
  GetFillPainter().Setup(FillInfo{}, kPaletteBlack, 1);
  // With no user pictures, 1000 is one past the last and draws nothing.
  library.DrawShape(&dc, Rect(0, 0, 100, 50), 1000);
  EXPECT_FALSE(GetFillPainter().IsPrepared());
}

TEST(FillPainter, OpacityBecomesAlphaAndANegativeWidthDropsTheOutline) {
  // Alpha is the opacity times 255 / 100 without its fraction, so 50 gives 127, and the outline
  // gets the same alpha as the fill.
  const struct {
    int opacity;
    int width;
    int alpha;
  } cases[] = {{100, 2, 255}, {50, -1, 127}, {0, 0, 0}};
  for (const auto& c : cases) {
    FillInfo fill;
    fill.opacity = static_cast<quint8>(c.opacity);
    FillPainter painter;
    painter.Setup(fill, kPaletteBlack, c.width);
    RecordingDC dc;
    const Point triangle[] = {{0, 0}, {10, 0}, {5, 10}};
    painter.FillPolygon(&dc, triangle, Rect(0, 0, 10, 10));
    ASSERT_EQ(dc.Records().size(), 1u);
    const GradientFill& g = dc.Records()[0].gradient;
    EXPECT_EQ(qAlpha(g.colour1), c.alpha) << c.opacity;
    EXPECT_EQ(qAlpha(g.outline), c.alpha) << c.opacity;
    // The width is passed on unchanged, so the device itself sees the negative value.
    EXPECT_EQ(g.outlineWidth, static_cast<float>(c.width));
  }
  // Fewer than three points fill nothing.
  RecordingDC dc;
  const Point two[] = {{0, 0}, {10, 0}};
  GetFillPainter().FillPolygon(&dc, two, Rect(0, 0, 10, 10));
  EXPECT_TRUE(dc.Records().empty());
}

TEST(FillPainter, AnAttributeSnapshotGivesCustomColoursAndAThinOutline) {
  ObjectFormat format;
  format.SetDefaults();
  StyleAttributes style;
  style.SetRgb(StyleAttributes::kFillColor1Rgb, RGB(10, 20, 30));
  style.SetRgb(StyleAttributes::kLineRgb, RGB(1, 2, 3));
  style.lineWidth = 4;
  // Moves the custom colours and the line width into the format, from which the painter reads them
  // below.
  format.UnpackStyle(style);
  FillInfo fill;
  // Black as the first colour gives way to the custom colour (10, 20, 30), while red as the second
  // is still looked up in the palette.
  fill.colour1 = kPaletteBlack;  // the custom colour
  fill.colour2 = kPaletteRed;
  FillPainter painter;
  painter.SetupFromFormat(fill, format, false);
  GradientFill g = painter.MakeGradient(Rect(0, 0, 10, 10));
  EXPECT_EQ(g.colour1, qRgba(10, 20, 30, 255));
  EXPECT_EQ(g.colour2 & 0xFFFFFF, GetPaletteArgb(kPaletteRed, 255) & 0xFFFFFF);
  EXPECT_EQ(g.outline, qRgba(1, 2, 3, 255));
  EXPECT_EQ(g.outlineWidth, 4.0f);
  // With true as the last argument the outline is 1 wide, whatever the style says; it was 4
  // before.
  painter.SetupFromFormat(fill, format, true);
  EXPECT_EQ(painter.MakeGradient(Rect(0, 0, 10, 10)).outlineWidth, 1.0f);
  // Making a gradient does not use up the preparation, unlike drawing a shape from the library.
  EXPECT_TRUE(painter.IsPrepared());
}
