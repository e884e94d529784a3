// A two-layer document written in its XML form, compared with the checked-in
// file, read into a new document and written again.
#include "engine/xml/xml_document_io.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/page_layout.h"
#include "engine/model/sole_selection.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"
#include "engine/xml/connector_line_xml.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_import_steps.h"
#include "engine/xml/xml_line_record.h"
#include "support/temp_config.h"
#include "xml_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The first line is the script's title, a blank line ends it, and a tab indents a box under the
// one above. The box texts double as keys: FindBoxByText looks up "Receive order." and "In
// stock?", so rewording them here breaks the lookups below as well as the match with the
// checked-in file. The last box carries quotes, an ampersand and angle brackets, which the XML has
// to escape and give back.
const QString kFirstLayer = QStringLiteral(
    "Order handling\r\n\r\n[HEAD]\r\n[LINK = Sales]\r\nReceive order.\r\nIn stock?\r\n\t(Yes) Pick items.\r\n"
    "\tPack items.\r\n\t[GOTO = Ship]\r\n\t(No) Order stock.\r\nKind of customer?\r\n\t(New) Check credit.\r\n"
    "\t(Known) Confirm.\r\n\t(Urgent) Call.\r\n[LOOP]\r\nRepeat checks.\r\n\tCheck one.\r\n\t[UNTIL]\r\n"
    "\tAll checked?\r\n[LABEL = Ship]\r\nShip \"fast\" & <safe> 'now'.\r\n");
// The emoji lies outside the basic plane, so the QString holds it as two UTF-16 units that must
// come back together. The tab sits inside a box text here, where it is content and not an indent.
const QString kSecondLayer =
    QStringLiteral("Sales\r\n\r\n[HEAD]\r\nSell.\r\n[LINKTO = Sales:1]\r\nInvoice\ttab 😀.\r\n");

// The match is exact, including the closing full stop, and the first box in list order wins. With
// no match the result is null.
Box* FindBoxByText(DiagramModel& model, const QString& text) {
  for (Box* box : model.GetBoxList()->GetBoxes())
    if (box->GetText() == text) return box;
  return nullptr;
}

using F = LineAttributes::Field;

// A formatted text on the line, as the line text dialog would leave it.
void SetLineText(DiagramModel& model, ConnectorLine& line, const QString& text) {
  // The line's own record, so that only the text changes.
  XmlLineRecord record = ToXmlRecord(line, 0);
  // The record taken from the line brings its present runs along. Emptying them first makes the
  // run added below the only one.
  record.textRuns = TextRunArray();
  TextRun run;
  // Reset comes before the fields are filled, so text and bold are the only departures from what
  // it leaves.
  run.Reset();
  run.text = text;
  run.bold = 1;
  record.textRuns.Add(run);
  // The text is held twice, in the run and in the array as a whole, and both must say the same.
  record.textRuns.SetText(text);
  // The selection object lives to the end of the function, so it is still in place while
  // ApplyXmlRecord runs.
  SoleSelection only(&model, &line);
  ApplyXmlRecord(line, &record);
}

// Lines with sides, positions, corners, arrows, colours and texts; free
// lines of three kinds and free shapes of four, one glued to a box.
void AddLineAttributesAndFreeObjects(DiagramModel& model) {
  LineList& connectors = *model.GetConnectorLines();
  ConnectorLine* order =
      connectors.FindBetween(FindBoxByText(model, "Receive order."), FindBoxByText(model, "In stock?"));
  // A fatal assertion needs a function returning void and leaves only that function: the test is
  // marked as failed, while MakeFixture goes on with its next line.
  ASSERT_NE(order, nullptr);
  LineAttributes& a = order->GetAttributes();
  // The two ends get different values, 1 and 7 for the sides, 30 and 70 for the positions, 3 and 5
  // for the arrows. An import that swapped a pair would therefore show up in LineValues.
  a.Set(F::IncomingSide, 1);
  a.Set(F::OutgoingSide, 7);
  a.Set(F::IncomingPosition, 30);
  a.Set(F::OutgoingPosition, 70);
  a.Set(F::Corners, 2);
  a.Set(F::StartArrow, 3);
  a.Set(F::EndArrow, 5);
  a.Set(F::ArrowSize, 2);
  order->GetStyle().penStyle = 2;
  order->GetStyle().lineWidth = 3;
  order->GetStyle().lineColor = kPaletteRed;
  SetLineText(model, *order, QStringLiteral("checked"));
  // The line comes from the script's [GOTO = Ship]. The count is checked first because LineAt(0)
  // needs at least one line.
  ASSERT_GT(model.GetGotoLines()->GetCount(), 0);
  ConnectorLine* ship = model.GetGotoLines()->LineAt(0);
  ship->GetAttributes().Set(F::EndArrow, 4);
  SetLineText(model, *ship, QStringLiteral("to shipping"));

  FreeLineList& lines = *GetFreeLines(&model);
  // The new line goes straight to the list and is not deleted here. Returning the pointer lets
  // each call below change one more property of the line it has just made.
  const auto addLine = [&](int kind, const PointArray& points) {
    FreeLine* line = lines.AddLine(new FreeLine);
    line->GetAttributes().Set(F::Kind, kind);
    line->SetPoints(points);
    return line;
  };
  addLine(LineAttributes::kKindPolyline, {{500, 40}, {560, 40}, {560, 90}})->GetStyle().lineColor = 5;
  addLine(LineAttributes::kKindPolygon, {{600, 40}, {660, 40}, {630, 90}})->GetAttributes().Set(F::EndArrow, 2);
  FreeLine* gradient = addLine(LineAttributes::kKindClosedOutline, {{700, 40}, {760, 60}, {700, 90}});
  // The flag is added with |= so that the other style bits stay as they were. The two colours
  // below belong to the fill, not to the style, so both parts have to survive the round trip.
  gradient->GetStyle().flags |= StyleAttributes::kGradient;
  gradient->GetFill().colour1 = 40;
  gradient->GetFill().colour2 = 9;

  FreeShapeList& shapes = *GetFreeShapes(&model);
  // Each shape gets the same half size around its own centre: the one at (500, 200) reaches from
  // 470 to 530 across and from 185 to 215 down.
  const auto addShape = [&](FreeShapeType type, Point centre) {
    FreeShape* shape = shapes.AddShape(new FreeShape);
    shape->SetShapeType(type);
    shape->SetCenter(centre);
    shape->SetHalfSize({30, 15});
    return shape;
  };
  addShape(FreeShapeType::Rectangle, {500, 200})->GetStyle().fillColor = kPaletteRed;
  addShape(FreeShapeType::RoundedRectangle, {600, 200})->GetStyle().lineWidth = 2;
  addShape(FreeShapeType::Ellipse, {700, 200});
  FreeShape* note = addShape(FreeShapeType::Text, {800, 200});
  note->SetText(QStringLiteral("Remember"));
  // The index given to AttachTo and the centre must belong to the same box, here position 2. The
  // saved-document test compares this index after reopening.
  Box* glued = model.GetBoxList()->GetAt(2);
  note->AttachTo(2, glued->GetCenter().x, glued->GetCenter().y);
}

// The script is applied before anything is decorated, since applying it is what makes the boxes
// and lines. The file two_layers.vrx is the written form of this document, so a change here needs
// that file written again, by running the fixture test with VORREL_WRITE_XML_FIXTURE set.
void MakeFixture(ViewController& controller) {
  controller.SetScriptAndApply(kFirstLayer);
  DiagramModel& first = *controller.GetModel();
  AddLineAttributesAndFreeObjects(first);
  // Names and values pair up by position: "Process Owner" goes with "Ann\r\nand Bob" and "Time"
  // with "2h". The first value holds a line break, so the XML must keep it inside one value.
  first.GetProcessFieldNames() = {"Process Owner", "Time"};
  Box* order = FindBoxByText(first, "Receive order.");
  order->GetProcessStrings() = {"Ann\r\nand Bob", "2h"};
  order->GetAttachments().Insert("plan.doc", "-p", "The plan");
  order->SetNotes("Check the date");
  AddNamedLayer(controller, QStringLiteral("Sales"));
  // This relies on the layer just added being the current one, as the script goes to whichever
  // layer the controller shows.
  controller.SetScriptAndApply(kSecondLayer);
  LayerList& layers = controller.GetLayerList();
  // Properties and page layout hang on the layer list and not on a model, so they are set once for
  // both layers.
  layers.GetDocumentProperties().customProperties.Set("Stage", "Draft");
  PageOptions& options = layers.GetPageLayout().options;
  options.header.SetText(1, "Orders");
  // The ampersand has to be escaped on writing and come back as a single character. The comparison
  // of the second export with the first covers it, as LayerShape does not hold the footer.
  options.footer.SetText(8, "Page &p");
  // Going back to the first layer gives the export a known start. The fixture test then sees the
  // current layer move to the last one.
  controller.SwitchToLayer(0);
}

// The parent of each box as the position of its parent, and the GOTO lines.
struct LayerShape {
  QString script;
  // One entry per box in list order, with -1 for a box that has no parent to name.
  std::vector<int> parents;
  std::vector<std::pair<int, int>> gotos;
  // Per connector line, then per GOTO line: its boxes and attributes.
  std::vector<std::vector<int>> lines;
  // Runs parallel to lines: entry n is the text of the line whose values are at n.
  QStringList lineTexts;
  // Free objects are only counted here. Their contents are compared through the exported text and,
  // for the saved document, object by object.
  int freeShapes = 0;
  int freeLines = 0;
  // The defaulted comparison takes in every member, so a field added to the struct is compared
  // without further work, provided that Shapes fills it.
  friend bool operator==(const LayerShape&, const LayerShape&) = default;
};

// Boxes are given by position and not by pointer, because the lines compared belong to different
// documents. The order of the values matters only in being the same on both sides.
std::vector<int> LineValues(const ConnectorLine& line) {
  const LineAttributes& a = line.GetAttributes();
  return {line.GetStartBox()->GetPosition(),
          line.GetEndBox()->GetPosition(),
          a.GetKind(),
          a.Get(F::Corners),
          a.Get(F::StartArrow),
          a.Get(F::EndArrow),
          a.Get(F::ArrowSize),
          a.Get(F::IncomingSide),
          a.Get(F::OutgoingSide),
          a.Get(F::IncomingPosition),
          a.Get(F::OutgoingPosition),
          line.GetStyle().penStyle,
          line.GetStyle().lineWidth,
          line.GetStyle().lineColor};
}

// Reads each layer through the list without switching to it, so taking the shapes leaves the
// current layer as it was.
std::vector<LayerShape> Shapes(ViewController& controller) {
  std::vector<LayerShape> shapes;
  LayerList& layers = controller.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel& model = *layers.GetAt(i);
    LayerShape shape;
    shape.script = model.GetScriptText();
    for (Box* box : model.GetBoxList()->GetBoxes())
      shape.parents.push_back(box->IsTopLevel() || !box->GetParent() ? -1 : box->GetParent()->GetPosition());
    LineList* lines = model.GetGotoLines();
    for (int l = 0; l < lines->GetCount(); ++l)
      shape.gotos.emplace_back(lines->LineAt(l)->GetStartBox()->GetPosition(),
                               lines->LineAt(l)->GetEndBox()->GetPosition());
    // Connector lines come first and GOTO lines after them in the same list, so a line that
    // changed from one kind to the other moves and the comparison fails.
    for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
      for (int l = 0; l < list->GetCount(); ++l) {
        shape.lines.push_back(LineValues(*list->LineAt(l)));
        shape.lineTexts.append(list->LineAt(l)->GetText());
      }
    }
    shape.freeShapes = GetFreeShapes(&model)->GetCount();
    shape.freeLines = GetFreeLines(&model)->GetCount();
    shapes.push_back(shape);
  }
  return shapes;
}

// The layout runner is set through a static function and so applies to every controller, including
// the ones inside CZorbDoc. The test framework builds a new fixture object for each test, which
// puts the runner in place before the test body makes its first controller.
class XmlRoundTripTest : public ::testing::Test {
 protected:
  // The layout's line pass alone: the lines, without positions that would
  // hang on the machine's fonts.
  XmlRoundTripTest() {
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  }
  // Passing null takes the replacement out again, so that it does not carry over to other tests in
  // the same process.
  ~XmlRoundTripTest() override { ViewController::SetLayoutRunner(nullptr); }
  // A hand-made file imported into a new document, as File > Open does.
  bool ImportsHandMadeFile(CZorbDoc& opened, const QString& name, const char* contents) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) < 0) return false;
    // QFile buffers what is written, so the file must be closed before the import opens it by
    // name.
    file.close();
    return opened.OnNewDocument() && opened.ImportXmlFile(path);
  }
  // The folder and all files in it go when the fixture object does, so each test starts with an
  // empty one.
  QTemporaryDir folder;
};

TEST_F(XmlRoundTripTest, FileOpenOfTheFixtureWritesItAgainAndItsSavedDocumentKeepsTheFreeObjects) {
  const QString fixture = vorrel::test::FixturePath(QStringLiteral("xml/two_layers.vrx"));
  QFile expected(fixture);
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  const std::string text = expected.readAll().toStdString();

  RecordingNotice notice;
  CZorbDoc opened;
  opened.SetUserNotice(&notice);
  ASSERT_TRUE(opened.OnNewDocument());
  ASSERT_TRUE(opened.ImportXmlFile(fixture));
  EXPECT_TRUE(notice.events.empty());
  ViewController original;
  MakeFixture(original);
  // The opened file is measured against a document built directly by MakeFixture, so an error made
  // alike in reading and writing still shows.
  EXPECT_EQ(Shapes(opened.GetViewController()), Shapes(original));
  // A placed box read from a file is locked where the file puts it, while the file itself was
  // written from unlocked boxes. The lock modes are therefore taken out on both sides before
  // comparing.
  EXPECT_EQ(WithoutLockModes(XmlDocumentIO().ExportXmlText(&opened.GetViewController())).toStdString(),
            WithoutLockModes(QString::fromStdString(text)).toStdString());

  // From here on the document's own saved format is tested and no longer the XML: what the import
  // built must survive saving and opening.
  const QString saved = QDir(folder.path()).filePath("fixture.vrd");
  ASSERT_TRUE(opened.OnSaveDocument(saved));
  CZorbDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(saved));
  DiagramModel& before = *opened.GetLayers().GetAt(0);
  DiagramModel& after = *reopened.GetLayers().GetAt(0);
  // The loops below stop as soon as either list ends, so a lost object would go unnoticed there.
  // The counts, four shapes and three lines as MakeFixture adds them, are settled first.
  ASSERT_EQ(GetFreeShapes(&after)->GetCount(), 4);
  ASSERT_EQ(GetFreeLines(&after)->GetCount(), 3);
  // Both lists are walked in step, which also checks that the order of the shapes is kept.
  for (const FreeShape *a = GetFreeShapes(&before)->FirstShape(), *b = GetFreeShapes(&after)->FirstShape(); a && b;
       a = FreeShapeList::NextShape(a), b = FreeShapeList::NextShape(b)) {
    EXPECT_EQ(b->GetShapeType(), a->GetShapeType());
    EXPECT_EQ(b->GetRect(), a->GetRect());
    EXPECT_EQ(b->GetAnchor().boxIndex, a->GetAnchor().boxIndex);
    EXPECT_EQ(b->GetStyle(), a->GetStyle());
    EXPECT_EQ(b->GetText(), a->GetText());
  }
  for (const FreeLine *a = GetFreeLines(&before)->FirstLine(), *b = GetFreeLines(&after)->FirstLine(); a && b;
       a = FreeLineList::NextLine(a), b = FreeLineList::NextLine(b)) {
    EXPECT_EQ(b->GetPoints(), a->GetPoints());
    EXPECT_EQ(b->GetAttributes(), a->GetAttributes());
    EXPECT_EQ(b->GetFill(), a->GetFill());
  }
}

TEST_F(XmlRoundTripTest, ABoxsFormattingFromTheFileShowsInTheDiagramAtOnce) {
  // A bold box text that ends in the line end some files keep after it.
  CZorbDoc opened;
  // The carriage return is written as a character reference because an XML parser turns a bare one
  // into a line feed. The parent "NULL" marks a box at the top level.
  ASSERT_TRUE(ImportsHandMadeFile(
      opened, "bold.vrx",
      "<VorrelDocument><Layers><Layer ID=\"0\" Name=\"Layer 1\"><Boxes><Box ID=\"1\"><Parent><BoxID>NULL</BoxID>"
      "</Parent><BoxText><ObjectText ID=\"0\"><Text>Receive order.&#13;</Text><FontName>Arial</FontName>"
      "<Size>10</Size><Bold>1</Bold></ObjectText></BoxText></Box></Boxes></Layer></Layers></VorrelDocument>"));
  DiagramModel& model = *opened.GetCurrentModel();
  ASSERT_EQ(model.GetBoxList()->GetBoxes().size(), 1u);
  Box* box = model.GetBoxList()->GetBoxes().front();
  // The trailing carriage return from the file must not become part of the box text, or the script
  // line below would end in one line end too many.
  EXPECT_EQ(box->GetText(), "Receive order.");
  EXPECT_TRUE(model.GetScriptText().endsWith("Receive order.\r\n"));
  // As the diagram draws it: a box without a text layout is laid out first.
  if (box->GetSubObjects().IsEmpty()) box->UpdateTextLayout();
  const auto& runs = box->GetSubObjects().GetRuns();
  ASSERT_FALSE(runs.empty());
  // A run names its font by an index into the model's font table, so the check follows that index.
  // Bold is a weight of 700 there, not a flag.
  EXPECT_GE(model.GetFontTable().GetLogFont(runs.front().fontIndex).weight, 700);
}

TEST_F(XmlRoundTripTest, ATitlesFormattingFromTheFileShowsInTheDiagramAndIsWrittenAgain) {
  // A bold, large title that ends in the paragraph mark the Editor keeps
  // after the title's line, as an exported title does.
  CZorbDoc opened;
  ASSERT_TRUE(ImportsHandMadeFile(
      opened, "title.vrx",
      "<VorrelDocument><Layers><Layer ID=\"0\" Name=\"Layer 1\"><Title><ObjectText ID=\"0\">"
      "<Text>Order handling&#13;</Text><FontName>Arial</FontName><Size>16</Size><Bold>1</Bold></ObjectText></Title>"
      "<Boxes><Box ID=\"1\"><Parent><BoxID>NULL</BoxID></Parent><BoxText><ObjectText ID=\"0\">"
      "<Text>Receive order.</Text></ObjectText></BoxText></Box></Boxes></Layer></Layers></VorrelDocument>"));
  DiagramModel& model = *opened.GetCurrentModel();
  TitleBox* title = model.GetTitleBoxes()->GetTitleBox();
  ASSERT_NE(title, nullptr);
  // The title's text is the script's title line with its line end, so the
  // script keeps the one blank line after it.
  EXPECT_EQ(title->GetText(), "Order handling\r\n");
  // The file has no [HEAD] line of its own, so this also checks the script the import writes: the
  // title's line end closes the first line, and a single blank line follows.
  EXPECT_TRUE(model.GetScriptText().startsWith("Order handling\r\n\r\n[HEAD]\r\nReceive order.\r\n"))
      << model.GetScriptText().toStdString();
  // As the diagram draws it: a title without a text layout is laid out first.
  if (!title->HasPlacedRuns()) title->UpdateTextLayout();
  const auto& placed = title->GetSubObjects().GetRuns();
  ASSERT_FALSE(placed.empty());
  const LogFont shown = model.GetFontTable().GetLogFont(placed.front().fontIndex);
  EXPECT_GE(shown.weight, 700);
  EXPECT_EQ(shown.faceName, "Arial");

  // Exported again, the title keeps its formatting.
  const QString again = QDir(folder.path()).filePath("again.vrx");
  ASSERT_TRUE(XmlDocumentIO(nullptr).ExportXml(again, &opened.GetViewController()));
  // A fresh reader is asked directly for the title's runs, so the result depends on the file alone
  // and not on the document still open.
  XmlDocumentIO reader(nullptr);
  reader.ImportXml(again);
  ASSERT_TRUE(reader.WasRead());
  const TextRunArray& runs = *reader.GetTitles().front();
  ASSERT_GE(runs.GetSize(), 1);
  // The record keeps bold as 1 and the size as the file gives it, unlike the font table above,
  // which holds a weight.
  EXPECT_EQ(runs[0].bold, 1);
  EXPECT_EQ(runs[0].size, 16);
  EXPECT_EQ(runs[0].fontName, "Arial");
  // Only the beginning is compared, because the title's line end may follow the words.
  EXPECT_TRUE(runs.GetText().startsWith("Order handling")) << runs.GetText().toStdString();
}

TEST_F(XmlRoundTripTest, TheFixtureWritesTheExpectedFileAndComesBackWhole) {
  ViewController original;
  MakeFixture(original);
  RecordingNotice notice;
  XmlDocumentIO out(&notice);
  const QString path = QDir(folder.path()).filePath("fixture.vrx");
  ASSERT_TRUE(out.ExportXml(path, &original));
  // The export goes through the layers by switching to them: MakeFixture left layer 0 current, and
  // afterwards it is layer 1.
  EXPECT_EQ(original.GetLayerList().GetCurrentLayer(), original.GetLayerList().GetAt(1)) << "the last layer is current";
  EXPECT_TRUE(IndependentParserReads(path));

  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  QFile expected(vorrel::test::FixturePath(QStringLiteral("xml/two_layers.vrx")));
  // With the variable set, opening for writing empties the checked-in file and the new text
  // replaces it. It is closed so that the open below can read it, which means that such a run
  // compares the text with itself. Without the variable the file is not opened here at all.
  if (qEnvironmentVariableIsSet("VORREL_WRITE_XML_FIXTURE") && expected.open(QIODevice::WriteOnly)) {
    expected.write(text);
    expected.close();
  }
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  // This compares the structure of elements only. The full text is compared in the test that opens
  // the checked-in file.
  EXPECT_EQ(ElementPaths(QString::fromUtf8(text)), ElementPaths(QString::fromUtf8(expected.readAll())));

  XmlDocumentIO in(&notice);
  in.ImportXml(path);
  ASSERT_TRUE(in.WasRead());
  ViewController imported;
  // The import needs a layer to start from, and this title-only script provides it. The file's
  // first layer takes its place and the callback adds further ones; a leftover starting layer
  // would make three and fail the Shapes comparison.
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  EXPECT_EQ(ApplyImportedXml(in, imported, [&](const QString& name) { return AddNamedLayer(imported, name); }), 2);
  EXPECT_TRUE(notice.events.empty());
  EXPECT_EQ(Shapes(imported), Shapes(original));

  XmlDocumentIO again(&notice);
  const QString second = again.ExportXmlText(&imported);
  // The same variable also keeps the second export outside the temporary folder, so that it is
  // still there after the test.
  if (qEnvironmentVariableIsSet("VORREL_WRITE_XML_FIXTURE")) {
    QFile copy(QStringLiteral("/tmp/issue49_second.vrx"));
    if (copy.open(QIODevice::WriteOnly)) copy.write(second.toUtf8());
  }
  EXPECT_EQ(WithoutLockModes(second).toStdString(), WithoutLockModes(QString::fromUtf8(text)).toStdString());
}

// The head of a tree comes back as a tree in the script the import writes,
// so building the layer again from that script keeps its kind.
TEST_F(XmlRoundTripTest, ATreeComesBackAsATreeInTheScript) {
  ViewController original;
  original.SetScriptAndApply(QStringLiteral("Chart\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
  // Checks the starting point: if the script did not make a tree head, the rest would prove
  // nothing about keeping one.
  ASSERT_EQ(original.GetModel()->GetBoxList()->GetBoxes().front()->GetBoxType(), kBoxTypeTreeHead);
  RecordingNotice notice;
  XmlDocumentIO out(&notice);
  const QString text = out.ExportXmlText(&original);

  XmlDocumentIO in(&notice);
  in.ImportXmlText(text.toUtf8());
  ASSERT_TRUE(in.WasRead());
  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(ApplyImportedXml(in, imported, [&](const QString& name) { return AddNamedLayer(imported, name); }), 1);
  const QString script = imported.GetModel()->GetScriptText();
  EXPECT_TRUE(script.contains(QStringLiteral("[TREE]\r\nBoss.\r\n"))) << script.toStdString();
  // Finding the heading once is not enough, as a second [TREE] written elsewhere in the script
  // would still pass the check above.
  EXPECT_EQ(script.count(QStringLiteral("[TREE]")), 1) << script.toStdString();

  ViewController rebuilt;
  // Only the script is carried over to this controller, so the tree head can come from nothing but
  // its [TREE] line.
  rebuilt.SetScriptAndApply(script);
  const std::vector<Box*> boxes = rebuilt.GetModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes.front()->GetBoxType(), kBoxTypeTreeHead);
  XmlDocumentIO again(&notice);
  EXPECT_EQ(WithoutLockModes(again.ExportXmlText(&imported)).toStdString(), WithoutLockModes(text).toStdString());
}

// Box texts that the script reads as something else than a box of that
// text each keep a box, in their place: the nearest text the script holds,
// with the box named in the Warning panel; the boxes after them are all
// there.
TEST_F(XmlRoundTripTest, ABoxTextTheScriptCannotHoldKeepsItsBoxAndIsNamed) {
  // Each row holds the text put into the file, the text its box must end up with, and whether a
  // warning names it. An opening bracket that the script would read as markup becomes its
  // full-width form, and a missing full stop is added: "{ note" gives a full-width brace and "
  // note.", and the empty text gives ".". Adding the full stop alone is not worth a warning, as "a
  // } b" shows.
  const struct {
    QString text;
    QString boxText;
    bool named;
  } boxes[] = {
      {"[GOTO = X]", QChar(0xFF3B) + QStringLiteral("GOTO = X]."), true},
      {"{ note", QChar(0xFF5B) + QStringLiteral(" note."), true},
      {"Next.", "Next.", false},
      {"a } b", "a } b.", false},
      {"{x}", QChar(0xFF5B) + QStringLiteral("x}."), true},
      {"", ".", true},
      {"Last.", "Last.", false},
  };
  // The export is made from harmless placeholders, Box0. to Box6., because the script could not
  // carry the real texts. They are swapped in the XML afterwards.
  QString script = QStringLiteral("Plan\r\n\r\n");
  for (std::size_t i = 0; i < std::size(boxes); ++i) script += QStringLiteral("Box%1.\r\n").arg(i);
  ViewController original;
  original.SetScriptAndApply(script);
  RecordingNotice notice;
  XmlDocumentIO out(&notice);
  QString text = out.ExportXmlText(&original);
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    // The tags are part of the search text, so only a whole box text matches. The check comes
    // first because a replacement that finds nothing changes nothing and reports no error.
    const QString placeholder = QStringLiteral("<Text>Box%1.</Text>").arg(i);
    ASSERT_TRUE(text.contains(placeholder));
    // The texts are escaped before they go between the tags, so that any markup characters in a
    // row added later would leave the file well formed.
    text.replace(placeholder, QStringLiteral("<Text>%1</Text>").arg(boxes[i].text.toHtmlEscaped()));
  }

  XmlDocumentIO in(&notice);
  in.ImportXmlText(text.toUtf8());
  ASSERT_TRUE(in.WasRead());
  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(ApplyImportedXml(in, imported, [&](const QString& name) { return AddNamedLayer(imported, name); }), 1);
  QStringList expected;
  for (const auto& box : boxes) expected.append(box.boxText);
  QStringList texts;
  for (const Box* box : imported.GetModel()->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  // Comparing whole lists checks the number and the order of the boxes too, so a box that vanished
  // or swallowed the next one fails here.
  EXPECT_EQ(texts, expected);
  ViewController rebuilt;
  // Building again from the script shows that the replacement texts are ones it can really hold,
  // and not just values left on the imported boxes.
  rebuilt.SetScriptAndApply(imported.GetModel()->GetScriptText());
  texts.clear();
  for (const Box* box : rebuilt.GetModel()->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  EXPECT_EQ(texts, expected);
  const QString warnings = imported.GetModel()->GetWarningText();
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    // Rows count from 1 and the warning quotes the text from the file, not its replacement: the
    // first entry is expected as row 1 with "[GOTO = X]".
    const QString named =
        QStringLiteral("row %1: the script cannot hold the text \"%2\"").arg(i + 1).arg(boxes[i].text);
    // The comparison works both ways: a missing warning fails, and so does one for a text that
    // needed none.
    EXPECT_EQ(warnings.contains(named), boxes[i].named) << named.toStdString() << "\n" << warnings.toStdString();
  }
}

}  // namespace
}  // namespace vorrel::test
