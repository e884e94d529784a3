/*
 * Takes free shapes and free lines through their exchange records and back, and compares the
 * result with the source. Shapes are filled into a record, imported into a second list and
 * compared there; lines are mostly applied to a separate FreeLine, and only the last step goes
 * through a list. Both kinds are also given records without values, which have to leave style and
 * fill untouched. The two differ in their colours: shape records hold real colour values, while
 * line records hold palette indexes written in the form of a colour.
 */
#include "engine/xml/free_line_xml.h"
#include "engine/xml/free_shape_xml.h"

#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_objects_fixture.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"

namespace vorrel {
namespace {

using test::FreeObjectsTest;

// Each case runs the full path from source to record to copy. The three differ in where the fill
// colour comes from: the palette, an RGB value of its own, or a gradient.
TEST_F(FreeObjectsTest, ExchangeRecordsCarryRealColoursAndTheirFills) {
  struct Case {
    const char* what;
    bool gradient;
    int fillIndex;
    COLORREF ownRgb;
  };
  const Case cases[] = {
      {"palette colour", false, kPaletteRed, 0},
      {"colour outside the palette", false, kPaletteBlack, RGB(1, 2, 3)},
      {"gradient", true, kPaletteWhite, 0},
  };
  // The box the shapes are glued to.
  for (int i = 0; i < 5; ++i) AddBox({i * 100, 0});
  for (const Case& c : cases) {
    // The record describes the shape by centre and half size. From 70 to 130 the centre is 100 and
    // the half width 30.
    FreeShape* source = AddShape(Rect(70, 40, 130, 60), FreeShapeType::Ellipse);
    source->SetText(QStringLiteral("note"));
    // Box 4 is the last of the five made above, as boxes count from zero.
    source->AttachTo(4, 60, 40);
    source->GetStyle().fillColor = static_cast<quint8>(c.fillIndex);
    source->GetStyle().SetRgb(StyleAttributes::kFillRgb, c.ownRgb);
    source->GetStyle().lineColor = kPaletteRed;
    source->GetStyle().lineWidth = 4;
    if (c.gradient) source->GetStyle().flags |= StyleAttributes::kGradient;
    // The fill is set in all cases, though only the gradient uses its colours. The angle is
    // expected back every time, the complete fill only for the gradient.
    source->GetFill().colour1 = kPaletteRed;
    source->GetFill().colour2 = kPaletteWhite;
    source->GetFill().angle = 45;
    XmlFreeBoxRecord record;
    FillXmlFreeBoxRecord(*source, record);
    EXPECT_EQ(record.centreX, 100) << c.what;
    EXPECT_EQ(record.halfWidth, 30) << c.what;
    EXPECT_EQ(record.glueBox, 4) << c.what;
    EXPECT_EQ(record.glueOffsetX, 40) << c.what;
    // The second colour is written for a gradient only; otherwise the text NULL takes its place.
    EXPECT_EQ(record.colour2 == QStringLiteral("NULL"), !c.gradient) << c.what;

    // A new list for each case, so that its first shape is the copy and not one from an earlier
    // round.
    FreeShapeList imported(&model);
    AddFreeShapesFromXml(imported, {&record});
    const FreeShape* copy = imported.FirstShape();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRect(), source->GetRect()) << c.what;
    EXPECT_EQ(copy->GetAnchor(), source->GetAnchor()) << c.what;
    EXPECT_EQ(copy->GetShapeType(), FreeShapeType::Ellipse) << c.what;
    EXPECT_EQ(copy->GetText(), QStringLiteral("note")) << c.what;
    EXPECT_EQ(copy->GetStyle().lineColor, kPaletteRed) << c.what;
    EXPECT_EQ(copy->GetStyle().lineWidth, 4) << c.what;
    EXPECT_EQ(copy->GetStyle().fillColor, source->GetStyle().fillColor) << c.what;
    EXPECT_EQ(copy->GetStyle().flags & StyleAttributes::kGradient,
              source->GetStyle().flags & StyleAttributes::kGradient);
    // An ownRgb of 0 marks a case without a colour of its own, so there is nothing to compare.
    if (c.ownRgb) {
      EXPECT_EQ(copy->GetStyle().GetRgb(StyleAttributes::kFillRgb), c.ownRgb) << c.what;
    }
    if (c.gradient) {
      EXPECT_EQ(copy->GetFill(), source->GetFill()) << c.what;
    }
    EXPECT_EQ(copy->GetFill().angle, 45) << c.what;
  }
}

TEST_F(FreeObjectsTest, AbsentExchangeValuesLeaveTheShapeAsItWas) {
  FreeShape* shape = AddShape(Rect(0, 0, 10, 10));
  shape->GetStyle().lineColor = kPaletteRed;
  shape->GetStyle().penStyle = 2;
  // The snapshots are taken after the pen was changed, so a pen set back by any of the three calls
  // would show.
  const StyleAttributes style = shape->GetStyle();
  const FillInfo fill = shape->GetFill();
  // A null string and the text NULL both mean that no colour was given. For the numbers -1 has
  // that meaning.
  for (const QString& absent : {QString(), QStringLiteral("NULL")}) {
    XmlFreeBoxRecord record;
    record.brushType = -1;
    record.border = {-1, -1, absent};
    record.colour1 = absent;
    record.colour2 = absent;
    ApplyXmlFreeBoxPen(*shape, record);
    ApplyXmlFreeBoxFill(*shape, record);
    ApplyXmlFreeBoxText(*shape, record);
    EXPECT_EQ(shape->GetStyle(), style);
    EXPECT_EQ(shape->GetFill(), fill);
  }
}

TEST_F(FreeObjectsTest, LineExchangeRecordsCarryPaletteIndexesAsColourTexts) {
  FreeLine* line = AddLine({{1, 2}, {3, 4}, {5, 6}}, LineAttributes::kKindCurve);
  line->GetStyle().lineColor = kPaletteBlack;
  line->GetStyle().fillColor = 5;
  line->GetStyle().lineWidth = 3;
  line->GetAttributes().Set(LineAttributes::Field::EndArrow, 4);
  XmlFreeLineRecord record;
  // The place passed in counts from zero and the id from one, so 1 becomes 2.
  FillXmlFreeLineRecord(*line, record, 1);
  EXPECT_EQ(record.id, 2);
  // The palette index stands in the first of the three bytes: 40 is 28 in hexadecimal and gives
  // #280000. The fill index 5 travels in the arrow colour as #050000, because without a gradient
  // the second colour is NULL.
  EXPECT_EQ(record.colour1, QStringLiteral("#280000"));
  EXPECT_EQ(record.colour2, QStringLiteral("NULL"));
  EXPECT_EQ(record.arrowColour, QStringLiteral("#050000"));

  FreeLine copy;
  // The copy starts with another line colour, so the black compared below can only come from the
  // record.
  copy.GetStyle().lineColor = 1;
  ApplyXmlFreeLineRecord(copy, record);
  EXPECT_EQ(copy.GetStyle().lineColor, kPaletteBlack);
  EXPECT_EQ(copy.GetStyle().fillColor, 5);
  EXPECT_EQ(copy.GetStyle().lineWidth, 3);
  EXPECT_EQ(copy.GetPoints(), line->GetPoints());
  EXPECT_EQ(copy.GetAttributes().GetKind(), LineAttributes::kKindCurve);
  EXPECT_EQ(copy.GetAttributes().Get(LineAttributes::Field::EndArrow), 4);

  // A gradient keeps both codes.
  line->GetStyle().flags |= StyleAttributes::kGradient;
  line->GetFill().colour1 = 9;
  line->GetFill().colour2 = 47;
  // The same record is filled again and must lose the NULL from before: 47 is 2F in hexadecimal,
  // hence #2F0000.
  FillXmlFreeLineRecord(*line, record, 0);
  EXPECT_EQ(record.colour2, QStringLiteral("#2F0000"));
  ApplyXmlFreeLineRecord(copy, record);
  EXPECT_TRUE(copy.GetStyle().flags & StyleAttributes::kGradient);
  EXPECT_EQ(copy.GetFill(), line->GetFill());

  // Absent values leave the line as it is.
  XmlFreeLineRecord absent;
  // These members are set to their absent values by hand; the rest stay as a new record has them.
  absent.type = absent.style = absent.weight = -1;
  absent.brushType = absent.arrowEnd = absent.arrowSize = -1;
  absent.colour2 = QStringLiteral("NULL");
  const PointArray points = copy.GetPoints();
  const StyleAttributes style = copy.GetStyle();
  const FillInfo fill = copy.GetFill();
  const LineAttributes attributes = copy.GetAttributes();
  ApplyXmlFreeLineRecord(copy, absent);
  EXPECT_EQ(copy.GetPoints(), points);
  EXPECT_EQ(copy.GetStyle(), style);
  EXPECT_EQ(copy.GetFill(), fill);
  EXPECT_EQ(copy.GetAttributes(), attributes);

  FreeLineList imported(&model);
  XmlFreeLineRecord* records[] = {&record, &absent};
  AddFreeLinesFromXml(imported, {records[0], records[1]});
  // The record without values still makes a line, so two records give two lines.
  EXPECT_EQ(imported.GetCount(), 2);
}

}  // namespace
}  // namespace vorrel
