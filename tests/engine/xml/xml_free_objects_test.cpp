// The free shapes and free lines of a layer in the XML form: their
// elements, their reading with missing and hostile values, and the objects
// an import makes again from them.
#include "engine/xml/xml_free_box_table.h"
#include "engine/xml/xml_free_line_table.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_attributes.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"
#include "engine/xml/free_line_xml.h"
#include "engine/xml/free_shape_xml.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"
#include "xml_test_support.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using F = LineAttributes::Field;

// Lists only the direct child elements, in document order and with repeats kept. Text and
// whitespace between tags are skipped, so comparing the list with a QStringList checks presence,
// order and absence of extras at once.
QStringList ChildNames(const QDomElement& parent) {
  QStringList names;
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) names.append(e.tagName());
  return names;
}

// Goes down from the root to the first Layer under Layers. A failed parse is recorded but does not
// stop the test; the lookups then give null elements, whose names and texts are empty, so the
// later checks fail rather than crash.
QDomElement LayerOf(QDomDocument& document, const QString& text) {
  EXPECT_TRUE(document.setContent(text));
  return document.documentElement().firstChildElement("Layers").firstChildElement("Layer");
}

// Gives back the root itself, for snippets whose root is already the Layer. A failure prints the
// text that did not parse.
QDomElement Parse(QDomDocument& document, const QString& text) {
  EXPECT_TRUE(document.setContent(text)) << text.toStdString();
  return document.documentElement();
}

// Holds a source document that each test fills with free objects, exports to XML and either
// inspects as a DOM tree or imports into a second controller. The originals stay alive in the
// first controller, so both sides can be compared after the round trip.
class XmlFreeObjectsTest : public ::testing::Test {
 protected:
  // The script has two steps because the glue tests attach shapes to the box at index 1 of the box
  // list.
  XmlFreeObjectsTest() { controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\nFinish.\r\n")); }
  DiagramModel& Model() { return *controller.GetModel(); }
  FreeShapeList& Shapes() { return *GetFreeShapes(&Model()); }
  FreeLineList& Lines() { return *GetFreeLines(&Model()); }

  // The shape goes into the list first and is then set up through the pointer the list returns;
  // nothing here deletes it. The size is half the width and height: {15, 10} stands for a shape 30
  // wide and 20 high.
  FreeShape* AddShape(FreeShapeType type, Point centre, Size half) {
    FreeShape* shape = Shapes().AddShape(new FreeShape);
    shape->SetShapeType(type);
    shape->SetCenter(centre);
    shape->SetHalfSize(half);
    return shape;
  }
  FreeLine* AddLine(int kind, const PointArray& points) {
    FreeLine* line = Lines().AddLine(new FreeLine);
    line->GetAttributes().Set(F::Kind, kind);
    line->SetPoints(points);
    return line;
  }
  // The text read into a new document.
  std::unique_ptr<ViewController> Imported(const QString& text) {
    // A controller of its own keeps the imported objects apart from the source, so a check cannot
    // pass by looking at the object it started from.
    auto imported = std::make_unique<ViewController>();
    imported->SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    XmlDocumentIO io;
    // The importer takes bytes, so the text is encoded as UTF-8 first. Reading only fills the io
    // object; the model changes in the ApplyImportedXml call that follows.
    io.ImportXmlText(text.toUtf8());
    EXPECT_EQ(ApplyImportedXml(io, *imported, nullptr), 1);
    return imported;
  }

  // Declared below the functions that use it, yet constructed before the constructor's body runs,
  // so the body may already set the script.
  ViewController controller;
};

TEST_F(XmlFreeObjectsTest, FreeLinesWriteTheirColourCodesAsColourTextsAndComeBackTheSame) {
  FreeLine* solid = AddLine(LineAttributes::kKindPolyline, {{10, 10}, {50, 10}, {50, 40}});
  solid->GetStyle().lineColor = 5;
  solid->GetStyle().lineWidth = 3;
  solid->GetAttributes().Set(F::EndArrow, 2);
  FreeLine* gradient = AddLine(LineAttributes::kKindPolygon, {{0, 0}, {30, 0}, {15, 20}});
  // This flag decides where Colour1 and Colour2 come from. With it they are the two fill colours,
  // 40 and 9 here; without it, as for the first line, Colour1 is the line colour and Colour2 is
  // the word NULL.
  gradient->GetStyle().flags |= StyleAttributes::kGradient;
  gradient->GetFill().colour1 = 40;
  gradient->GetFill().colour2 = 9;
  gradient->GetFill().angle = 90;

  QDomDocument document;
  const QDomElement layer = LayerOf(document, XmlDocumentIO().ExportXmlText(&controller));
  EXPECT_EQ(ChildNames(layer).last(), "FreeLines") << "free lines come last";
  const QDomElement first = layer.firstChildElement("FreeLines").firstChildElement("Line");
  const QDomElement second = first.nextSiblingElement("Line");
  // IDs count from 1 in list order, although the indices of the model's boxes count from 0.
  EXPECT_EQ(first.attribute("ID"), "1");
  EXPECT_EQ(second.attribute("ID"), "2");
  EXPECT_EQ(ChildNames(first), (QStringList{"ColourInfo", "Properties", "Points"}));
  // All ten elements are expected even for the plain line, which has no gradient to describe.
  EXPECT_EQ(ChildNames(first.firstChildElement("ColourInfo")),
            (QStringList{"Colour1", "Colour2", "Angle", "Blend", "Opacity", "FocusX", "FocusY", "GradientType", "Gamma",
                         "BrushType"}));
  EXPECT_EQ(ChildNames(first.firstChildElement("Properties")), (QStringList{"Type", "Style", "Weight", "Arrows"}));
  // The code's low byte stands in the first two hex digits: 5 gives #050000, and 40, which is 28
  // in hex, gives #280000.
  EXPECT_EQ(first.firstChildElement("ColourInfo").firstChildElement("Colour1").text(), "#050000");
  EXPECT_EQ(first.firstChildElement("ColourInfo").firstChildElement("Colour2").text(), "NULL");
  EXPECT_EQ(second.firstChildElement("ColourInfo").firstChildElement("Colour1").text(), "#280000");
  EXPECT_EQ(second.firstChildElement("ColourInfo").firstChildElement("Colour2").text(), "#090000");

  auto imported = Imported(XmlDocumentIO().ExportXmlText(&controller));
  FreeLineList& back = *GetFreeLines(imported->GetModel());
  // An assertion, because the pointers taken from the list below are dereferenced without a check.
  ASSERT_EQ(back.GetCount(), 2);
  const FreeLine* solidBack = back.FirstLine();
  const FreeLine* gradientBack = FreeLineList::NextLine(solidBack);
  EXPECT_EQ(solidBack->GetPoints(), solid->GetPoints());
  EXPECT_EQ(solidBack->GetStyle().lineColor, 5);
  EXPECT_EQ(solidBack->GetStyle().lineWidth, 3);
  EXPECT_EQ(solidBack->GetAttributes().Get(F::EndArrow), 2);
  // The plain line's ColourInfo has the same elements as the gradient's, so their mere presence
  // must not switch the flag on.
  EXPECT_FALSE(solidBack->GetStyle().flags & StyleAttributes::kGradient);
  EXPECT_EQ(gradientBack->GetPoints(), gradient->GetPoints());
  EXPECT_EQ(gradientBack->GetAttributes().GetKind(), LineAttributes::kKindPolygon);
  EXPECT_TRUE(gradientBack->GetStyle().flags & StyleAttributes::kGradient);
  EXPECT_EQ(gradientBack->GetFill().colour1, 40);
  EXPECT_EQ(gradientBack->GetFill().colour2, 9);
  EXPECT_EQ(gradientBack->GetFill().angle, 90);
}

TEST(XmlFreeLineReading, MissingValuesReadAsTheResetAndNothingPassesToTheNextLine) {
  QDomDocument document;
  const QDomElement layer = Parse(document, QStringLiteral("<Layer><FreeLines>\n"
                                                           "<Line ID=\"1\"><ColourInfo><Gamma>7</Gamma></ColourInfo>"
                                                           "<Properties><Type>2</Type><Style>1</Style></Properties>"
                                                           "<Points><Point><X>4</X><Y>5</Y></Point><Point><X>6</X>"
                                                           "</Point></Points></Line>\n"
                                                           "<Line ID=\"2\"><Points/></Line>\n"
                                                           "<Line><Properties><Weight>4</Weight></Properties></Line>\n"
                                                           "</FreeLines></Layer>"));
  XmlFreeLineTable table;
  // The LightTree is a temporary that ends with this statement. The records are checked
  // afterwards, so they must hold their values without relying on the tree.
  table.ReadFreeLines(test::LightTree(layer).Root());
  // The Line without an ID still gets a record, which makes three.
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[0]->type, 2);
  EXPECT_EQ(table.records[0]->weight, 0) << "a missing weight is the reset value";
  EXPECT_EQ(table.records[0]->gamma, 7);
  // The second point has an X of 6 but no Y, so it is dropped whole instead of being completed
  // with a zero.
  EXPECT_EQ(table.records[0]->points, (std::vector<Point>{{4, 5}}));
  EXPECT_EQ(table.records[1]->gamma, -1) << "the gamma of the line before does not pass on";
  EXPECT_EQ(table.records[2]->id, 0);
  // The file does give this Line a weight of 4. Without an ID its contents are not taken over, so
  // the record keeps weight 0 and no points.
  EXPECT_EQ(table.records[2]->weight, 0) << "a Line without ID stays a reset record";
  EXPECT_TRUE(table.records[2]->points.empty());
  EXPECT_EQ(table.FindById(2).gamma, -1);
  EXPECT_EQ(table.FindById(1).type, 2);
  // An unknown ID yields a record with id 0 rather than a failure, so callers can read the result
  // without a check.
  EXPECT_EQ(table.FindById(9).id, 0);

  // Each record still becomes a free line.
  DiagramModel model;
  // A bare model is enough here; no controller or layout takes part. The records with no points
  // must also turn into lines, hence the count of three.
  FreeLineList lines(&model);
  AddFreeLinesFromXml(lines, table.GetRecords());
  EXPECT_EQ(lines.GetCount(), 3);
}

TEST_F(XmlFreeObjectsTest, FreeBoxesWriteEveryElementOfEveryShapeInOrder) {
  FreeShape* text = AddShape(FreeShapeType::Text, {100, 50}, {15, 10});
  text->SetText(QStringLiteral("A note"));
  FreeShape* glued = AddShape(FreeShapeType::Ellipse, {300, 80}, {20, 20});
  Box* finish = Model().GetBoxList()->GetAt(1);
  ASSERT_NE(finish, nullptr);
  // Attaching takes the box's index and its current centre, from which the shape's offset to the
  // box follows.
  glued->AttachTo(1, finish->GetCenter().x, finish->GetCenter().y);

  QDomDocument document;
  const QDomElement layer = LayerOf(document, XmlDocumentIO().ExportXmlText(&controller));
  EXPECT_EQ(ChildNames(layer).last(), "FreeBoxes");
  const QDomElement first = layer.firstChildElement("FreeBoxes").firstChildElement("Box");
  const QDomElement second = first.nextSiblingElement("Box");
  // One shape has text and no glue, the other glue and no text. Both must write the same elements,
  // so a part that does not apply is still present.
  for (const QDomElement& box : {first, second}) {
    EXPECT_EQ(ChildNames(box), (QStringList{"Dimensions", "Shape", "ColourInfo", "Border", "BoxText", "GlueInfo"}));
    EXPECT_EQ(ChildNames(box.firstChildElement("Dimensions")), (QStringList{"BoxPosition", "Width", "Height"}));
    EXPECT_EQ(ChildNames(box.firstChildElement("Border")), (QStringList{"Style", "Weight", "Colour"}));
    EXPECT_EQ(ChildNames(box.firstChildElement("GlueInfo")), (QStringList{"GlueBoxID", "DeltaX", "DeltaY"}));
    EXPECT_EQ(ChildNames(box.firstChildElement("ColourInfo")).size(), 10);
  }
  EXPECT_EQ(first.attribute("ID"), "1");
  EXPECT_EQ(second.attribute("ID"), "2");
  const QDomElement dimensions = first.firstChildElement("Dimensions");
  EXPECT_EQ(dimensions.firstChildElement("BoxPosition").firstChildElement("X").text(), "100");
  EXPECT_EQ(dimensions.firstChildElement("BoxPosition").firstChildElement("Y").text(), "50");
  EXPECT_EQ(dimensions.firstChildElement("Width").text(), "15") << "half sizes";
  EXPECT_EQ(dimensions.firstChildElement("Height").text(), "10");
  EXPECT_EQ(first.firstChildElement("Shape").firstChildElement("ID").text(), "3");
  EXPECT_EQ(first.firstChildElement("GlueInfo").firstChildElement("GlueBoxID").text(), "-1") << "not glued";
  // The value is the index handed to AttachTo. Index 0 is a valid box, which is why an unglued
  // shape needs -1.
  EXPECT_EQ(second.firstChildElement("GlueInfo").firstChildElement("GlueBoxID").text(), "1");
}

// Box 1 fills most of its parts and box 2 gives only a shape, so a value carried over from one
// record to the next would show up in the second.
TEST(XmlFreeBoxReading, MissingPartsReadAsTheResetAndNothingPassesToTheNextBox) {
  QDomDocument document;
  const QDomElement layer =
      Parse(document, QStringLiteral("<Layer><FreeBoxes>\n"
                                     "<Box ID=\"1\"><Dimensions><BoxPosition><X>10</X><Y>20</Y></BoxPosition>"
                                     "<Width>5</Width><Height>6</Height></Dimensions><Shape><ID>2</ID></Shape>"
                                     "<ColourInfo><Colour1>#FF0000</Colour1><Colour2>NULL</Colour2><Angle>45</Angle>"
                                     "</ColourInfo><Border><Style>2</Style></Border></Box>\n"
                                     "<Box ID=\"2\"><Shape><ID>1</ID></Shape></Box>\n"
                                     "</FreeBoxes></Layer>"));
  XmlFreeBoxTable table;
  table.ReadFreeBoxes(test::LightTree(layer).Root());
  ASSERT_EQ(table.records.size(), 2u);
  const XmlFreeBoxRecord& first = *table.records[0];
  EXPECT_EQ(first.centreX, 10);
  EXPECT_EQ(first.halfHeight, 6);
  EXPECT_EQ(first.shape, 2);
  EXPECT_EQ(first.angle, 45);
  EXPECT_EQ(first.border.style, 2);
  // The reset weight of a border is 1, whereas that of a free line is 0.
  EXPECT_EQ(first.border.weight, 1) << "a missing Weight keeps the reset";
  EXPECT_EQ(first.glueBox, -1) << "no GlueInfo";
  EXPECT_EQ(first.glueOffsetX, -1);
  const XmlFreeBoxRecord& second = *table.records[1];
  EXPECT_EQ(second.border.style, 0) << "no Border";
  EXPECT_EQ(second.border.weight, 1);
  EXPECT_TRUE(second.border.colour.isEmpty());
  EXPECT_TRUE(second.colour1.isEmpty()) << "the fill of the box before does not pass on";
  EXPECT_EQ(second.angle, -1);
  // The centre has a marker of its own for a missing value, because -1 is a possible coordinate.
  EXPECT_EQ(second.centreX, XmlFreeBoxRecord::kNotGiven);

  // The second shape keeps its own size and fill.
  DiagramModel model;
  FreeShapeList shapes(&model);
  AddFreeShapesFromXml(shapes, table.GetRecords());
  ASSERT_EQ(shapes.GetCount(), 2);
  const FreeShape* made = FreeShapeList::NextShape(shapes.FirstShape());
  // A newly constructed shape serves as the yardstick, so the check follows the defaults if they
  // change. It shows that reset values such as an angle of -1 are not copied into the made shape.
  const FreeShape fresh;
  EXPECT_EQ(made->GetHalfSize(), fresh.GetHalfSize());
  EXPECT_EQ(made->GetStyle().fillColor, fresh.GetStyle().fillColor);
  EXPECT_EQ(made->GetFill(), fresh.GetFill());
  EXPECT_EQ(made->GetShapeType(), FreeShapeType::RoundedRectangle);
}

TEST_F(XmlFreeObjectsTest, AGluedShapeIsGluedAgainToTheBoxAtItsIndexAndFollowsIt) {
  Box* finish = Model().GetBoxList()->GetAt(1);
  ASSERT_NE(finish, nullptr);
  // The offset from the box is chosen as (80, -10), unequal and with both signs, so swapped axes
  // or a lost sign would be noticed.
  FreeShape* shape = AddShape(FreeShapeType::Rectangle, finish->GetCenter() + Point(80, -10), {25, 12});
  shape->AttachTo(1, finish->GetCenter().x, finish->GetCenter().y);
  shape->GetStyle().fillColor = kPaletteRed;

  auto imported = Imported(XmlDocumentIO().ExportXmlText(&controller));
  DiagramModel& model = *imported->GetModel();
  FreeShapeList& shapes = *GetFreeShapes(&model);
  ASSERT_EQ(shapes.GetCount(), 1);
  FreeShape* back = shapes.FirstShape();
  EXPECT_EQ(back->GetAnchor().boxIndex, 1);
  EXPECT_EQ(back->GetAnchor().offset, Point(80, -10));
  EXPECT_EQ(back->GetHalfSize(), Size(25, 12));
  EXPECT_EQ(back->GetStyle().fillColor, kPaletteRed);
  // Moves the shape away first. Without this the last check would pass even if the layout left
  // glued shapes alone.
  back->SetCenter({0, 0});
  imported->RelayoutAndRedraw(nullptr);
  // The box's centre is read after the new layout, since the shape must follow the box to wherever
  // it stands now.
  Box* box = model.GetBoxList()->GetAt(1);
  EXPECT_EQ(back->GetCenter(), box->GetCenter() + Point(80, -10)) << "the layout takes it along";
}

TEST_F(XmlFreeObjectsTest, HostileValuesNeitherCrashNorReachBeyondTheirTables) {
  // The colour is far longer than any real one. Its marker occurs twice in the text, and the
  // single arg call fills both places, the shape's and the line's.
  const QString colour = QString(5000, QLatin1Char('#'));
  const QString text = QStringLiteral(
                           "<VorrelDocument><Layers><Layer ID=\"0\"><Boxes><Box ID=\"1\"><BoxText><ObjectText><Text>"
                           "Only.</Text></ObjectText></BoxText></Box></Boxes>"
                           "<FreeBoxes>"
                           "<Box ID=\"1\"><Dimensions><Width>-40</Width><Height>-1</Height><BoxPosition><X>99999999999"
                           "</X><Y>-99999999999</Y></BoxPosition></Dimensions><Shape><ID>250</ID></Shape>"
                           "<ColourInfo><Colour1>%1</Colour1><Colour2>zz</Colour2><GradientType>999</GradientType>"
                           "</ColourInfo><Border><Style>-7</Style><Weight>100000</Weight><Colour>#</Colour></Border>"
                           "<GlueInfo><GlueBoxID>5</GlueBoxID><DeltaX>3</DeltaX></GlueInfo></Box>"
                           "<Box ID=\"2\"><GlueInfo><GlueBoxID>-9</GlueBoxID></GlueInfo></Box>"
                           "</FreeBoxes><FreeLines><Line ID=\"1\"><ColourInfo><Colour1>%1</Colour1></ColourInfo>"
                           "<Properties><Type>77</Type><Style>900</Style><Arrows><ArrowStart>5000</ArrowStart>"
                           "<ArrowEnd>-3</ArrowEnd><Size>99</Size><Colour>nonsense</Colour></Arrows></Properties>"
                           "<Points><Point><X>2147483647</X><Y>-2147483648</Y></Point><Point><X>1</X><Y>1</Y>"
                           "</Point></Points></Line></FreeLines></Layer></Layers></VorrelDocument>")
                           .arg(colour);
  auto imported = Imported(text);
  DiagramModel& model = *imported->GetModel();
  FreeShapeList& shapes = *GetFreeShapes(&model);
  // Bad values do not cost an object its place: both shapes are still made.
  ASSERT_EQ(shapes.GetCount(), 2);
  const FreeShape* first = shapes.FirstShape();
  // The layer has a single box, so only index 0 exists. Neither 5 nor -9 may leave a shape
  // anchored.
  EXPECT_FALSE(first->IsAnchored()) << "a glue index outside the box list";
  EXPECT_FALSE(FreeShapeList::NextShape(first)->IsAnchored());
  EXPECT_GE(first->GetHalfSize().cx, 0);
  EXPECT_GE(first->GetHalfSize().cy, 0);
  // The file's 99999999999 does not fit in 32 bits. Whatever is read from it, the centre must stay
  // within 2 to the power 28, or 268435456, which leaves room for adding offsets and sizes.
  EXPECT_LE(first->GetCenter().x, 1 << 28);
  EXPECT_GE(first->GetCenter().y, -(1 << 28));
  EXPECT_EQ(GetFreeLines(&model)->GetCount(), 1);
  // The document draws and writes itself again.
  imported->RelayoutAndRedraw(nullptr);
  // Layout and export both use the imported values again, so an index out of range that slipped
  // through the import would have its effect here.
  EXPECT_FALSE(XmlDocumentIO().ExportXmlText(imported.get()).isEmpty());
}

}  // namespace
}  // namespace vorrel::test
