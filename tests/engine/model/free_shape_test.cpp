/*
 * Checks free shapes from their initial state through drawing, text layout, picture fitting,
 * searching and property changes. Most tests add a shape through the fixture, set its style bytes
 * directly, draw it into a RecordingDC and compare the recorded operations, often shortened to one
 * string. The last test paints through a QPainter instead and looks for ink in the image. Default
 * formats and the render mode are shared state: the former are restored by the test that edits
 * them, the latter by the fixture's destructor.
 */
#include "engine/model/free_shape.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/object_format.h"
#include "engine/model/picture_list.h"
#include "engine/model/property_record.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "free_objects_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace vorrel {
namespace {

using test::FreeObjectsTest;

// The figures, lines, images and texts drawn, one word each.
std::string Summary(const RecordingDC& dc) {
  QStringList out;
  for (const DrawRecord& r : dc.Records()) {
    const QString rect =
        QStringLiteral(" %1,%2,%3,%4").arg(r.rect.left).arg(r.rect.top).arg(r.rect.right).arg(r.rect.bottom);
    switch (r.op) {
      case DrawOp::Rectangle:
      case DrawOp::Ellipse:
      case DrawOp::Image:
        out << QString::fromLatin1(DrawOpName(r.op)) + rect;
        break;
      case DrawOp::RoundRect:
        out << QStringLiteral("RoundRect%1 (%2,%3)").arg(rect).arg(r.points.at(0).x).arg(r.points.at(0).y);
        break;
      case DrawOp::TextOut:
      case DrawOp::DrawText:
        out << QStringLiteral("Text");
        break;
      default:
        out << QString::fromLatin1(DrawOpName(r.op));
        break;
    }
  }
  // Repeats are dropped across the whole list, not just next to each other, so several text calls
  // shrink to one word. The summary therefore shows which things were drawn and in what order they
  // first appeared, but not how often.
  out.removeDuplicates();
  return out.join(u'|').toStdString();
}

QByteArray PngOfSize(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The image writer needs an open device; the buffer then fills the byte array that is returned.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST_F(FreeObjectsTest, ANewShapeIsAWhiteRectangleWithoutShadowPictureOrAnchor) {
  const FreeShape shape;
  EXPECT_EQ(shape.GetKind(), kFreeShapeKind);
  EXPECT_EQ(shape.GetShapeType(), FreeShapeType::Rectangle);
  EXPECT_EQ(shape.GetStyle().fillColor, kPaletteWhite);
  EXPECT_FALSE(shape.GetStyle().flags & StyleAttributes::kShadow);
  // Index 0 stands for no picture.
  EXPECT_EQ(shape.GetPictureIndex(), 0);
  EXPECT_FALSE(shape.IsAnchored());
  EXPECT_TRUE(shape.GetText().isEmpty());
  EXPECT_TRUE(shape.GetRect().IsRectEmpty());
  EXPECT_EQ(FreeShape(Rect(0, 0, 40, 20)).GetRect(), Rect(0, 0, 40, 20));
}

TEST_F(FreeObjectsTest, DefaultFormatKeepsTheHalfSize) {
  const ObjectFormat saved = DefaultFreeShapeFormat();
  DefaultFreeShapeFormat().text.margin = 9;
  DefaultFreeShapeFormat().halfSize = {77, 77};
  FreeShape* shape = AddShape(Rect(0, 0, 40, 20));
  shape->ApplyDefaultFormat();
  // Restored before the checks, which is possible because the shape has already taken its values.
  DefaultFreeShapeFormat() = saved;
  // The default's 77, 77 is not taken over: half of 40 by 20 remains. The margin of 9 shows that
  // the format was applied all the same.
  EXPECT_EQ(shape->GetHalfSize(), Size(20, 10));
  EXPECT_EQ(shape->GetTextFormat()->margin, 9);
  ObjectFormat copy;
  shape->GetDefaultFormat(&copy);
  EXPECT_EQ(copy.halfSize, saved.halfSize);
}

TEST_F(FreeObjectsTest, EachTypeDrawsItsFiguresFramesAndText) {
  struct Case {
    const char* what;
    // A plain number rather than the enum, so that a code without a type of its own, such as 9,
    // can be set.
    int type;
    quint8 flags;  // added to the frame sides right and bottom
    // Each step of depth is 3 units. With depth 2 the shadow is a single figure shifted by 6,
    // while stacked frames draw one figure per step, at 6 and 3, before the body at 0.
    int depth;
    std::string drawn;
  };
  const Case cases[] = {
      {"rectangle", 0, 0, 1, "Rectangle 0,0,100,40|Text"},
      {"rounded corners from the smaller side", 1, 0, 1, "RoundRect 0,0,100,40 (10,10)|Text"},
      {"ellipse", 2, 0, 1, "Ellipse 0,0,100,40|Text"},
      {"gradient body without outline", 0, StyleAttributes::kGradient, 1, "GradientPolygon|Text"},
      {"shadow", 0, StyleAttributes::kShadow, 2, "Rectangle 6,6,106,46|Rectangle 0,0,100,40|Text"},
      {"stacked frames, farthest first", 2, StyleAttributes::kStackedFrames, 2,
       "Ellipse 6,6,106,46|Ellipse 3,3,103,43|Ellipse 0,0,100,40|Text"},
      {"text only, never a shadow", 3, StyleAttributes::kShadow, 2, "Text"},
      {"unknown types draw their text", 9, StyleAttributes::kStackedFrames, 2, "Text"},
  };
  for (const Case& c : cases) {
    FreeShape* shape = AddShape(Rect(0, 0, 100, 40));
    shape->SetShapeTypeCode(c.type);
    // The flags are assigned, not added, so nothing from the shape's default style gets into the
    // cases. Right and bottom send shadows and frames down and to the right.
    shape->GetStyle().flags = StyleAttributes::kFrameRight | StyleAttributes::kFrameBottom | c.flags;
    shape->GetStyle().frameDepth = static_cast<quint8>(c.depth);
    shape->SetText(QStringLiteral("ab"));
    RecordingDC dc;
    shape->Draw(&dc);
    EXPECT_EQ(Summary(dc), c.drawn) << c.what;
    delete shape;
  }
}

TEST_F(FreeObjectsTest, BodiesTakeThePenAndBrushOfTheirStyle) {
  FreeShape* shape = AddShape(Rect(0, 0, 100, 40));
  shape->GetStyle().lineWidth = 3;
  shape->GetStyle().lineColor = kPaletteRed;
  RecordingDC solid;
  shape->Draw(&solid);
  // Without text the body is the only record.
  ASSERT_EQ(solid.Records().size(), 1u);
  EXPECT_EQ(solid.Records()[0].pen.width, 3);
  EXPECT_EQ(solid.Records()[0].pen.color, GetPaletteColor(kPaletteRed));
  EXPECT_EQ(solid.Records()[0].brush.style, BrushStyle::Solid);
  EXPECT_EQ(solid.Records()[0].brush.color, GetPaletteColor(kPaletteWhite));

  shape->GetStyle().fillPattern = 2;
  RecordingDC hatched;
  shape->Draw(&hatched);
  EXPECT_EQ(hatched.Records()[0].brush.style, BrushStyle::Hatched);
  // The brush and pen are put back.
  EXPECT_EQ(hatched.GetCurrentBrush().style, RecordingDC().GetCurrentBrush().style);
}

TEST_F(FreeObjectsTest, PicturesDrawInsideTheirBorder) {
  const int id = model.GetPictureList().AddFromBits(PngOfSize(4, 3), kImageFilePicture);
  FreeShape* shape = AddShape(Rect(0, 0, 100, 40), FreeShapeType::Picture);
  shape->SetPictureIndex(id);
  RecordingDC dc;
  shape->Draw(&dc);
  ASSERT_EQ(dc.Records().size(), 2u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Rectangle);
  Rect border = dc.Records()[0].rect;
  // The border comes first and may lie outside the shape's rectangle, but must enclose it.
  EXPECT_TRUE(border.left <= 0 && border.top <= 0 && border.right >= 100 && border.bottom >= 40);
  // Everything up to the first separator is cut off, so the border's exact rectangle does not
  // matter here, only that the image fills the shape.
  EXPECT_EQ(Summary(dc).substr(Summary(dc).find('|') + 1), "Image 0,0,100,40");
}

TEST_F(FreeObjectsTest, LabelConnectorIsAtLeastTheGapLongWithTheArrowsItsBytesChoose) {
  AddBox({200, 20});  // 180,10 - 220,30
  FreeShape* label = AddShape(Rect(120, 10, 170, 30), FreeShapeType::DescriptionLabel);
  label->AttachTo(0, 200, 20);
  label->GetStyle().fillPattern = 0;
  RecordingDC plain;
  label->Draw(&plain);
  ASSERT_EQ(plain.Records().size(), 1u);
  EXPECT_EQ(plain.Records()[0].op, DrawOp::LineTo);
  EXPECT_EQ(plain.Records()[0].points, (std::vector<Point>{{157, 20}, {180, 20}}));

  // Format byte 4 puts an arrow at the box, the fill-pattern byte one at
  // the label, both in the shadow colour.
  label->GetBoxFormat()->Set(BoxFormat::Field::FormatByte, 1);
  label->GetStyle().fillPattern = 2;
  label->GetStyle().shadowColor = kPaletteRed;
  RecordingDC arrows;
  label->Draw(&arrows);
  ASSERT_GT(arrows.Records().size(), 2u);
  // Record 0 is the connecting line; those after it belong to the arrows.
  for (std::size_t i = 1; i < arrows.Records().size(); ++i)
    EXPECT_EQ(arrows.Records()[i].brush.color, GetPaletteColor(kPaletteRed));
  // A label right of its box draws towards the box's right edge.
  label->SetRect(Rect(300, 40, 340, 60));
  RecordingDC right;
  // Both arrow bytes go back to 0, so that the line is the last record again.
  label->GetBoxFormat()->Set(BoxFormat::Field::FormatByte, 0);
  label->GetStyle().fillPattern = 0;
  label->Draw(&right);
  // The distance from 300 to 220 is long enough, so the line starts at the label's left edge. Its
  // ends take the middle heights of label and box, 50 and 20, which makes it slant.
  EXPECT_EQ(right.Records().back().points, (std::vector<Point>{{300, 50}, {220, 20}}));
}

TEST_F(FreeObjectsTest, AnchoredShapesShowTheirBoxNumberWhenTheLayerAsks) {
  AddBox({200, 20})->SetNumber(7);
  FreeShape* shape = AddShape(Rect(0, 0, 100, 40), FreeShapeType::Text);
  shape->AttachTo(0, 200, 20);
  RecordingDC off;
  shape->Draw(&off);
  // A text shape has no body, and this one has no text either, so nothing is recorded until the
  // number is switched on.
  EXPECT_TRUE(off.Records().empty());

  SetAnchorNumberOption(&model, 1);
  RecordingDC on;
  shape->Draw(&on);
  ASSERT_EQ(on.Records().size(), 1u);
  EXPECT_EQ(on.Records()[0].text, QStringLiteral("7"));
  // The number stands two units in from the shape's top left corner.
  EXPECT_EQ(on.Records()[0].points.at(0), Point(2, 2));

  // Without its font the drawing ends there.
  model.GetFontTable().RemoveAll();
  RecordingDC missing;
  shape->Draw(&missing);
  EXPECT_TRUE(missing.Records().empty());
}

TEST_F(FreeObjectsTest, OnlyTheScreenSkipsShapesOutsideTheVisibleArea) {
  FreeShape* shape = AddShape(Rect(1000, 1000, 1100, 1040));
  shape->GetStyle().flags |= StyleAttributes::kShadow;
  RecordingDC screen({96, 96}, Rect(0, 0, 50, 50));
  shape->Draw(&screen);
  EXPECT_TRUE(screen.Records().empty());
  // Both devices have the same visible area, far from the shape. On paper the body and its shadow
  // are still drawn, the shadow 3 units off.
  SetRenderMode(kRenderPrint);
  RecordingDC paper({96, 96}, Rect(0, 0, 50, 50), true);
  shape->Draw(&paper);
  EXPECT_EQ(Summary(paper), "Rectangle 1003,1003,1103,1043|Rectangle 1000,1000,1100,1040");
}

TEST_F(FreeObjectsTest, TextShapesTakeTheSizeOfTheirTextAroundTheirCentre) {
  FreeShape* text = AddShape(Rect(50, 80, 150, 120), FreeShapeType::Text);
  FreeShape* rect = AddShape(Rect(50, 80, 150, 120));
  for (FreeShape* shape : {text, rect}) {
    shape->SetText(QStringLiteral("ab\r\ncde"));
    shape->UpdateTextLayout();
  }
  // The two lines of text need 24 by 32 units, laid around the centre (100, 100): 100 - 12 and 100
  // + 12 across, 100 - 16 and 100 + 16 down. A rectangle with the same text keeps its size.
  EXPECT_EQ(text->GetRect(), Rect(88, 84, 112, 116));
  EXPECT_EQ(rect->GetRect(), Rect(50, 80, 150, 120));
  EXPECT_FALSE(rect->GetSubObjects().IsEmpty());
  // Blank text lays nothing out.
  text->SetText(QStringLiteral("   "));
  text->UpdateTextLayout();
  EXPECT_TRUE(text->GetSubObjects().IsEmpty());
}

TEST_F(FreeObjectsTest, FitToPictureKeepsTopAndWidth) {
  FreeShape* shape = AddShape(Rect(0, 10, 200, 110), FreeShapeType::Picture);
  shape->SetPictureIndex(model.GetPictureList().AddFromBits(PngOfSize(400, 300), kImageFilePicture));
  shape->FitToPicture();
  // The width of 200 stays and the height follows the picture's 400 to 300: 200 * 300 / 400 = 150,
  // so the bottom moves to 10 + 150.
  EXPECT_EQ(shape->GetRect(), Rect(0, 10, 200, 160));
  // A picture that does not decode, and other types, stay as they are.
  shape->SetPictureIndex(model.GetPictureList().AddFromBits("no image", kImageFilePicture));
  shape->FitToPicture();
  EXPECT_EQ(shape->GetRect(), Rect(0, 10, 200, 160));
}

TEST_F(FreeObjectsTest, FindTextWithAndWithoutMatchCase) {
  FreeShape* first = AddShape(Rect(0, 0, 10, 10));
  first->SetText(QStringLiteral("xxABCxx"));
  FreeShape* second = AddShape(Rect(0, 0, 10, 10));
  second->SetText(QStringLiteral("abc"));
  // The text may match anywhere inside a shape's text. The second argument is the shape after
  // which the search goes on, null meaning the start of the list, and the last asks for matching
  // case.
  EXPECT_EQ(shapes.FindText(QStringLiteral("abc"), nullptr, false), first);
  EXPECT_EQ(shapes.FindText(QStringLiteral("abc"), nullptr, true), second);
  EXPECT_EQ(shapes.FindText(QStringLiteral("abc"), first, false), second);
  EXPECT_EQ(shapes.FindText(QStringLiteral("abc"), second, false), nullptr);
  // An empty search text finds nothing, although it is contained in every string.
  EXPECT_EQ(shapes.FindText(QString(), nullptr, false), nullptr);
}

TEST_F(FreeObjectsTest, PropertiesReportWhetherAHalfSizeWasApplied) {
  FreeShape* selected = AddShape(Rect(0, 0, 10, 10));
  FreeShape* other = AddShape(Rect(0, 0, 10, 10));
  selected->SetSelected(1);
  PropertyRecord record;
  record.textColor = kPaletteRed;
  // The record sets no half size, so the result is 0 even though the colour reaches the selected
  // shape.
  EXPECT_EQ(shapes.ApplyPropertiesToSelected(record), 0);
  EXPECT_EQ(selected->GetTextFormat()->colourIndex, kPaletteRed);
  EXPECT_NE(other->GetTextFormat()->colourIndex, kPaletteRed);
  record.halfSize = {30, 12};
  EXPECT_EQ(shapes.ApplyPropertiesToSelected(record), 1);
  EXPECT_EQ(selected->GetHalfSize(), Size(30, 12));
  // The shape that is not selected keeps half of its 10 by 10.
  EXPECT_EQ(other->GetHalfSize(), Size(5, 5));
}

TEST_F(FreeObjectsTest, EveryShapeTypeAndLineKindRendersWithRealFonts) {
  QImage image(700, 200, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const int picture = model.GetPictureList().AddFromBits(PngOfSize(8, 8), kImageFilePicture);
  AddBox({650, 40});
  int x = 10;
  // Each object gets a cell 80 wide, with the next one 100 further on, so neighbours stay 20
  // apart. The box at 650 lies beyond the last cell and cannot supply its ink.
  for (int type : {0, 1, 2, 3, 4, 6}) {
    FreeShape* shape = AddShape(Rect(x, 10, x + 80, 60), static_cast<FreeShapeType>(type));
    shape->SetText(QStringLiteral("Type %1").arg(type));
    if (type == 4) shape->SetPictureIndex(picture);
    // The label needs an anchor box to draw its connector to.
    if (type == 6) shape->AttachTo(0, 650, 40);
    x += 100;
  }
  x = 10;
  for (int kind = LineAttributes::kKindPolyline; kind <= LineAttributes::kKindClosedOutline; ++kind) {
    FreeLine* line = AddLine({{x, 100}, {x + 40, 120}, {x + 80, 180}, {x, 180}}, kind);
    line->SetText(QStringLiteral("Kind %1").arg(kind));
    line->GetAttributes().Set(LineAttributes::Field::EndArrow, 1);
    x += 100;
  }
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    PainterDC dc(painter);
    model.Draw(&dc);
  }
  // Ink in every cell where a shape or a line stands.
  auto inked = [&image](const Rect& cell) {
    // One pixel that is not white is enough, so the check does not depend on the font or on
    // smoothing.
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  };
  // Cell i covers the same columns as the object drawn in step i, from 10 + 100 * i to 90 + 100 *
  // i.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(inked(Rect(10 + 100 * i, 10, 90 + 100 * i, 60))) << i;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(inked(Rect(10 + 100 * i, 100, 90 + 100 * i, 190))) << i;
}

}  // namespace
}  // namespace vorrel
