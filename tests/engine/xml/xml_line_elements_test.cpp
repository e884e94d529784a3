// The connector and GOTO lines of a layer in the XML form: their elements,
// their IDs against the options of the boxes, and the attributes an import
// gives the lines that come back with the boxes.
#include "engine/xml/xml_line_table.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"
#include "xml_test_support.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace vorrel::test {
namespace {

using F = LineAttributes::Field;

// A flow with a branch and two GOTO lines back to a label.
const QString kFlow = QStringLiteral(
    "Title\r\n\r\nStart.\r\nCheck?\r\n\t(Yes) Accept.\r\n\t[GOTO = Again]\r\n\t(No) Refuse.\r\n\t[GOTO = Again]\r\n"
    "[LABEL = Again]\r\nFinish.\r\n");

// Returns the first box whose whole text matches, or null. Tests that use it need box texts that
// are unique within the layer.
Box* FindBox(DiagramModel& model, const QString& text) {
  for (Box* box : model.GetBoxList()->GetBoxes())
    if (box->GetText() == text) return box;
  return nullptr;
}

// Direction matters: from is the start box and to the end box. A missing box gives null instead of
// a search with a null end, so callers assert on the result before using it.
ConnectorLine* LineBetween(DiagramModel& model, LineList* list, const QString& from, const QString& to) {
  Box* start = FindBox(model, from);
  Box* end = FindBox(model, to);
  return start && end ? list->FindBetween(start, end) : nullptr;
}

// A missing child gives a null element, and asking that for a further child gives null again.
// Chained calls therefore need no checks between them: a missing level ends as empty text, or as 0
// after toInt.
QDomElement Child(const QDomElement& parent, const QString& name) { return parent.firstChildElement(name); }

// Direct children only, in document order; text and comments between them are passed over.
QStringList LineChildNames(const QDomElement& parent) {
  QStringList names;
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) names.append(e.tagName());
  return names;
}

// Reads text as a document and builds its layers into the controller.
int Import(const QString& text, ViewController& into) {
  // The reader holds what it parsed, so the text has to be read before the same object is handed
  // on to be applied. The result is that of the apply step, which the tests expect to be 1.
  XmlDocumentIO io;
  io.ImportXmlText(text.toUtf8());
  return ApplyImportedXml(io, into, nullptr);
}

class XmlLineElementsTest : public ::testing::Test {
 protected:
  XmlLineElementsTest() { controller.SetScriptAndApply(kFlow); }
  // The model and its line lists are fetched through the controller at each call, so they stay
  // right after a test applies another script.
  DiagramModel& Model() { return *controller.GetModel(); }
  LineList* Connectors() { return Model().GetConnectorLines(); }
  LineList* Gotos() { return Model().GetGotoLines(); }
  // Writes the layer as it stands at the call; attributes a test sets on a line must be set before
  // it.
  QString Export() { return XmlDocumentIO().ExportXmlText(&controller); }

  ViewController controller;
};

TEST_F(XmlLineElementsTest, IdsRunOverTheConnectorLinesThenTheGotoLinesAsTheOptionsNameThem) {
  const int connectors = Connectors()->GetCount();
  const int gotos = Gotos()->GetCount();
  // With several connector lines before them, the GOTO lines cannot get the right IDs by starting
  // at 1.
  ASSERT_GT(connectors, 2);
  ASSERT_EQ(gotos, 2);
  QDomDocument document;
  ASSERT_TRUE(document.setContent(Export()));
  const QDomElement layer = document.documentElement().firstChildElement("Layers").firstChildElement("Layer");
  EXPECT_EQ(LineChildNames(layer), (QStringList{"Title", "DiagramOrientation", "Boxes", "Lines"}))
      << "no free objects, no FreeBoxes or FreeLines";

  std::vector<int> ids;
  for (QDomElement line = Child(Child(layer, "Lines"), "Line"); !line.isNull(); line = line.nextSiblingElement())
    ids.push_back(line.attribute("ID").toInt());
  // The IDs must be 1, 2, 3 and so on without a gap, in document order. With 5 connector lines and
  // 2 GOTO lines that would be 1 to 7, the GOTO lines being 6 and 7.
  std::vector<int> expected(static_cast<std::size_t>(connectors + gotos));
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
  EXPECT_EQ(ids, expected);

  // Every line ID an option names is a line's; the GOTO options name the
  // IDs after the connector lines.
  std::set<int> named;
  std::set<int> gotoNamed;
  for (QDomElement box = Child(Child(layer, "Boxes"), "Box"); !box.isNull(); box = box.nextSiblingElement()) {
    for (QDomElement option = Child(Child(box, "Options"), "Option"); !option.isNull();
         option = option.nextSiblingElement()) {
      const int id = Child(option, "LineID").text().toInt();
      // A negative ID stands for an option without a line. An option lacking the element
      // altogether reads as 0, is kept, and then fails the range check at the end.
      if (id < 0) continue;
      named.insert(id);
      // "Again" is the label both GOTO lines of the flow lead to, so this name picks out their
      // options.
      if (Child(option, "LinkName").text() == "Again") gotoNamed.insert(id);
    }
  }
  EXPECT_EQ(gotoNamed, (std::set<int>{connectors + 1, connectors + 2}));
  for (int id : named) EXPECT_TRUE(id >= 1 && id <= connectors + gotos) << id;
}

TEST(XmlLineRecordElements, PropertiesHoldTheirElementsInOrderAndReadBackTheSame) {
  // The fields get values other than -1, the value a record shows for what was not read, so a
  // field lost on the way is noticed.
  XmlLineRecord record;
  record.id = 3;
  record.kind = 2;
  record.lineStyle = 1;
  record.lineWidth = 4;
  record.corners = 2;
  record.lineColour = "#FF0000";
  record.routeDirection = 1;
  record.startArrow = 3;
  record.endArrow = 7;
  record.arrowSize = 2;
  record.fillColour = "#00FF00";
  record.incomingSide = 3;
  record.incomingPosition = 30;
  record.outgoingSide = 1;
  record.outgoingPosition = 80;
  record.routeScheme = 1;
  record.points = {{10, 20}, {10, 60}, {40, 60}};
  // The two cases differ in LineText alone, which is written between Arrows and Connects and left
  // out entirely when there is no text.
  const struct {
    const char* what;
    QString text;
    QStringList properties;
  } cases[] = {
      {"without text",
       {},
       {"Type", "Style", "Corners", "Weight", "Colour", "GoToRouteScheme", "Arrows", "Connects", "RouteAround"}},
      {"with text",
       "onward",
       {"Type", "Style", "Corners", "Weight", "Colour", "GoToRouteScheme", "Arrows", "LineText", "Connects",
        "RouteAround"}},
  };
  for (const auto& c : cases) {
    // A copy for each case, because the text runs are changed below while the original remains the
    // reference for the points.
    XmlLineRecord source = record;
    source.textRuns.Reset();
    if (!c.text.isEmpty()) {
      TextRun run;
      run.Reset();
      run.text = c.text;
      run.bold = 1;
      source.textRuns.Add(run);
      // Position and Location come back under other names: the 1 set here is read by
      // GetTextAlignment, the 2 set next by GetTextEnd.
      source.textRuns.SetPosition(1);
      source.textRuns.SetLocation(2);
    }
    QDomDocument document;
    QDomElement lines = document.createElement("Lines");
    document.appendChild(lines);
    // The record appends its own element to the parent it is given, so the line is then found as
    // the first child.
    source.WriteLine(lines);
    const QDomElement line = lines.firstChildElement();
    EXPECT_EQ(line.attribute("ID"), "3") << c.what;
    EXPECT_EQ(LineChildNames(line), (QStringList{"Properties", "Points"})) << c.what;
    const QDomElement properties = Child(line, "Properties");
    EXPECT_EQ(LineChildNames(properties), c.properties) << c.what;
    EXPECT_EQ(LineChildNames(Child(properties, "Arrows")), (QStringList{"ArrowStart", "ArrowEnd", "Size", "Colour"}));
    EXPECT_EQ(LineChildNames(Child(properties, "Connects")), (QStringList{"Incoming", "Outgoing"}));
    EXPECT_EQ(LineChildNames(Child(Child(properties, "Connects"), "Incoming")), (QStringList{"Side", "ExactPosition"}));
    if (!c.text.isEmpty()) {
      EXPECT_EQ(LineChildNames(Child(properties, "LineText")), (QStringList{"ObjectText", "Position", "Location"}));
    }

    XmlLineRecord read;
    // The tree is a temporary that lives until the end of this statement, so the record must have
    // taken everything it needs by the time ReadLine returns.
    read.ReadLine(test::LightTree(line).Root());
    EXPECT_EQ(read.id, 3) << c.what;
    EXPECT_EQ(read.kind, 2);
    EXPECT_EQ(read.lineStyle, 1);
    EXPECT_EQ(read.lineWidth, 4);
    EXPECT_EQ(read.corners, 2);
    EXPECT_EQ(read.lineColour, "#FF0000");
    EXPECT_EQ(read.routeDirection, 1);
    EXPECT_EQ(read.startArrow, 3);
    EXPECT_EQ(read.endArrow, 7);
    EXPECT_EQ(read.arrowSize, 2);
    EXPECT_EQ(read.fillColour, "#00FF00");
    EXPECT_EQ(read.incomingSide, 3);
    EXPECT_EQ(read.incomingPosition, 30);
    EXPECT_EQ(read.outgoingSide, 1);
    EXPECT_EQ(read.outgoingPosition, 80);
    EXPECT_EQ(read.routeScheme, -1) << "RouteAround is written for other readers only";
    EXPECT_EQ(read.points, record.points);
    EXPECT_EQ(read.GetText(), c.text) << c.what;
    EXPECT_EQ(read.textRuns.GetSize(), c.text.isEmpty() ? 0 : 1) << "Position and Location are not runs";
    // Without a LineText element both values keep the reset -1, which tells "not given" apart from
    // a real 0.
    EXPECT_EQ(read.GetTextAlignment(), c.text.isEmpty() ? -1 : 1);
    EXPECT_EQ(read.GetTextEnd(), c.text.isEmpty() ? -1 : 2);
  }
}

TEST(XmlLineTableReading, PointsLackingACoordinateAreDroppedAndALineWithoutIdStaysReset) {
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QStringLiteral(
      "<Layer><Lines>\n"
      "  <Line ID=\"4\"><Properties><Weight>3</Weight><Connects><Incoming><Side>2</Side></Incoming></Connects>"
      "</Properties><Points><Point><X>1</X><Y>2</Y></Point><Point><X>5</X></Point><Point><Y>6</Y></Point>"
      "<Point ID=\"9\"><X>7</X><Y>8</Y></Point></Points></Line>\n"
      "  <!-- a note -->\n"
      "  <Line><Properties><Weight>9</Weight></Properties></Line>\n"
      "  <line id=\"5\"><connects><outgoing><side>4</side></outgoing></connects></line>\n"
      "</Lines></Layer>")));
  // Of the four points of the first line, the second has no Y and the third no X, leaving (1,2)
  // and (7,8). The ID of a point plays no part in this.
  XmlLineTable table;
  const XmlTree tree = test::LightTree(document.documentElement());
  // Root is the Layer element; the table finds Lines below it.
  table.ReadLines(tree.Root());
  ASSERT_EQ(table.records.size(), 3u) << "white space and comments are not lines";
  const XmlLineRecord& first = *table.records[0];
  EXPECT_EQ(first.id, 4);
  EXPECT_EQ(first.lineWidth, 3);
  EXPECT_EQ(first.incomingSide, 2);
  EXPECT_EQ(first.points, (PointArray{{1, 2}, {7, 8}}));
  // The element still takes a slot in the table although nothing of it is read: its Weight of 9
  // must not show up as a width.
  const XmlLineRecord& reset = *table.records[1];
  EXPECT_EQ(reset.id, -1);
  EXPECT_EQ(reset.lineWidth, -1) << "a Line without ID reads nothing";
  EXPECT_EQ(table.records[2]->outgoingSide, 4) << "Connects directly under Line, names in any case";

  EXPECT_EQ(table.FindById(5).outgoingSide, 4);
  EXPECT_EQ(table.FindById(4).lineWidth, 3);
  // A lookup that fails does not give null, so a caller tells it by the ID of -1.
  EXPECT_EQ(table.FindById(77).id, -1) << "a reset record for an ID no line has";
}

// Several codes share one written side, so the exact code is lost on the way. Codes 3 and 5 are
// both written as side 2 and both come back as 4; 9 and 11 are written as 4 and come back as 10.
// Positions from 1 to 100 are kept, while 0, 150 and 255 are written as 50. Codes 12 and 15 are
// written as side 0, and -1 in the codeBack column means no particular code is expected back.
TEST_F(XmlLineElementsTest, SidesAndExactPositionsAreWrittenAndReadBackAsTheirSides) {
  const struct {
    int code;
    int position;
    int side;
    int written;
    int codeBack;
    int positionBack;
  } cases[] = {
      {0, 20, 1, 20, 1, 20},   {2, 1, 1, 1, 1, 1},      {3, 100, 2, 100, 4, 100}, {5, 60, 2, 60, 4, 60},
      {6, 50, 3, 50, 7, 50},   {7, 0, 3, 50, 7, 50},    {8, 150, 3, 50, 7, 50},   {9, 75, 4, 75, 10, 75},
      {11, 99, 4, 99, 10, 99}, {12, 40, 0, 40, -1, 40}, {15, 255, 0, 50, -1, 50},
  };
  for (const auto& c : cases) {
    // A new source for each row, so no attribute of the row before remains on the line.
    ViewController source;
    source.SetScriptAndApply(QStringLiteral("Title\r\n\r\nStart.\r\nFinish.\r\n"));
    ConnectorLine* line = LineBetween(*source.GetModel(), source.GetModel()->GetConnectorLines(), "Start.", "Finish.");
    ASSERT_NE(line, nullptr);
    line->GetAttributes().Set(F::IncomingSide, c.code);
    line->GetAttributes().Set(F::IncomingPosition, c.position);
    const QString text = XmlDocumentIO().ExportXmlText(&source);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text));
    // Read from the document itself, so a wrong value written and a wrong value read cannot cancel
    // each other out.
    const QDomElement incoming = document.elementsByTagName("Incoming").at(0).toElement();
    EXPECT_EQ(Child(incoming, "Side").text().toInt(), c.side) << c.code;
    EXPECT_EQ(Child(incoming, "ExactPosition").text().toInt(), c.written) << c.code;

    ViewController imported;
    // The import goes into a layer that holds a title and no boxes, so the boxes and the line
    // found afterwards come from the file.
    imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    ASSERT_EQ(Import(text, imported), 1);
    ConnectorLine* back =
        LineBetween(*imported.GetModel(), imported.GetModel()->GetConnectorLines(), "Start.", "Finish.");
    ASSERT_NE(back, nullptr) << c.code;
    if (c.codeBack >= 0) {
      EXPECT_EQ(back->GetAttributes().Get(F::IncomingSide), c.codeBack) << c.code;
    } else {
      EXPECT_EQ(Child(incoming, "Side").text().toInt(), 0) << "automatic: the routing chooses";
    }
    // The position is kept even where the side is automatic: code 12 with position 40 still gives
    // 40.
    EXPECT_EQ(back->GetAttributes().Get(F::IncomingPosition), c.positionBack) << c.code;
  }
}

// Lines are made anew with the imported boxes, so the file's attributes have to find their line by
// the pair of boxes it joins. Three lines are followed: one with changed arrow, corners and width,
// one GOTO line with changed arrow and pen, and one that must end up without a text.
TEST_F(XmlLineElementsTest, AnImportGivesEachLineTheAttributesOfTheLineBetweenTheSameBoxes) {
  ConnectorLine* accept = LineBetween(Model(), Connectors(), "Check?", "(Yes) Accept.");
  ConnectorLine* back = Gotos()->GetCount() ? Gotos()->LineAt(0) : nullptr;
  ConnectorLine* finish = LineBetween(Model(), Connectors(), "Start.", "Check?");
  ASSERT_NE(accept, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(finish, nullptr);
  accept->GetAttributes().Set(F::EndArrow, 5);
  accept->GetAttributes().Set(F::Corners, 2);
  accept->GetStyle().lineWidth = 3;
  back->GetAttributes().Set(F::StartArrow, 4);
  back->GetStyle().penStyle = 2;
  // The imported layer has boxes of its own, so the GOTO line can only be found again by the texts
  // of its ends.
  const QString gotoStart = back->GetStartBox()->GetText();
  const QString gotoEnd = back->GetEndBox()->GetText();
  // The edits below change this text alone; the layer it was written from is not touched.
  QString text = Export();
  // Every line gets a text; the line into the box that shows it already
  // does not take it.
  text.replace("<Connects>",
               "<LineText><ObjectText><Text>Check</Text></ObjectText><Position>0</Position><Location>0</Location>"
               "</LineText><Connects>");
  // The file's own route points are not taken: the route is made again.
  text.replace(QRegularExpression("(<Point ID=\"\\d+\"><X>)-?\\d+"), "\\1987654");
  // Without this the check on the points at the end would pass even if the replacement had matched
  // nothing.
  ASSERT_TRUE(text.contains("987654")) << "the lines have route points";
  // A line whose ID no option names is read and never applied.
  text.replace("</Lines>",
               "<Line ID=\"900\"><Properties><ArrowEnd>9</ArrowEnd><Arrows><ArrowEnd>9</ArrowEnd><ArrowStart>9"
               "</ArrowStart></Arrows></Properties></Line></Lines>");

  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(Import(text, imported), 1);
  DiagramModel& model = *imported.GetModel();
  ConnectorLine* acceptBack = LineBetween(model, model.GetConnectorLines(), "Check?", "(Yes) Accept.");
  ASSERT_NE(acceptBack, nullptr);
  EXPECT_EQ(acceptBack->GetAttributes().Get(F::EndArrow), 5);
  EXPECT_EQ(acceptBack->GetAttributes().Get(F::Corners), 2);
  EXPECT_EQ(acceptBack->GetStyle().lineWidth, 3);
  ConnectorLine* gotoBack = LineBetween(model, model.GetGotoLines(), gotoStart, gotoEnd);
  ASSERT_NE(gotoBack, nullptr);
  EXPECT_EQ(gotoBack->GetAttributes().Get(F::StartArrow), 4);
  EXPECT_EQ(gotoBack->GetStyle().penStyle, 2);
  ConnectorLine* finishBack = LineBetween(model, model.GetConnectorLines(), "Start.", "Check?");
  ASSERT_NE(finishBack, nullptr);
  // This line leads into "Check?", which already shows the word "Check", so the text is left off.
  // The line into "(Yes) Accept." has no such match and takes it.
  EXPECT_TRUE(finishBack->GetText().isEmpty());
  EXPECT_EQ(acceptBack->GetText(), "Check");
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (int i = 0; i < list->GetCount(); ++i) {
      const ConnectorLine* line = list->LineAt(i);
      EXPECT_NE(line->GetAttributes().Get(F::StartArrow), 9);
      for (const Point& p : line->GetPoints()) EXPECT_NE(p.x, 987654);
    }
  }
}

// An Editor that notes, each time it is told to apply its script, the end
// arrow of the line into "(Yes) Accept." as the layer being built holds it.
class ArrowNotingEditor : public EditorPartner {
 public:
  // Keeps a reference only. In the tests the editor is declared after its controller and so dies
  // first, which is why they take it off the controller before leaving the scope.
  explicit ArrowNotingEditor(ViewController& controller) : m_controller(controller) {}
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    DiagramModel* model = m_controller.GetModel();
    // Messages other than the one to apply the script are ignored, and so is one that comes while
    // there is no model.
    if (id != kMsgApplyScript || !model) return 0;
    // Nothing is noted for a layer without this line, so a layer with just a title adds no entry.
    if (const ConnectorLine* line = LineBetween(*model, model->GetConnectorLines(), "Check?", "(Yes) Accept."))
      arrows.push_back(line->GetAttributes().Get(F::EndArrow));
    return 0;
  }
  bool IsWindowVisible() const override { return true; }
  std::vector<int> arrows;

 private:
  ViewController& m_controller;
};

TEST_F(XmlLineElementsTest, AnEditorAppliesTheScriptOfALayerWhoseLinesHoldTheFilesAttributes) {
  ConnectorLine* accept = LineBetween(Model(), Connectors(), "Check?", "(Yes) Accept.");
  ASSERT_NE(accept, nullptr);
  accept->GetAttributes().Set(F::EndArrow, 5);
  const QString text = Export();
  // With an Editor and without one, the import ends with the same lines.
  for (const bool withEditor : {true, false}) {
    ViewController imported;
    ArrowNotingEditor editor(imported);
    // Applied before the editor is attached, so what the editor notes starts with the import.
    imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    if (withEditor) imported.SetEditView(&editor);
    ASSERT_EQ(Import(text, imported), 1);
    // The Editor lays out the layer it applies from its lines as they stand.
    if (withEditor) {
      // One entry with the value 5 says two things: the editor is told to apply once, and the line
      // already holds the file's arrow by then. A late transfer would leave another value here.
      EXPECT_EQ(editor.arrows, std::vector<int>{5});
    }
    DiagramModel& model = *imported.GetModel();
    const ConnectorLine* acceptBack = LineBetween(model, model.GetConnectorLines(), "Check?", "(Yes) Accept.");
    ASSERT_NE(acceptBack, nullptr) << withEditor;
    // Checked after the import is over, so it also catches a rebuild by the script that loses the
    // arrow again.
    EXPECT_EQ(acceptBack->GetAttributes().Get(F::EndArrow), 5) << withEditor;
    // The editor is destroyed before the controller at the end of this pass, so the controller
    // must let go of it first.
    imported.SetEditView(nullptr);
  }
}

// With an Editor the lines take the file's attributes once more after the
// link pass: in the layers the import built, not in the layers that stand
// at the same places of a document that held others before.
TEST_F(XmlLineElementsTest, AfterTheLinkPassTheFilesAttributesGoToTheImportedLayersOnly) {
  // A LINK and its LINKTO give the file a link table.
  controller.SetScriptAndApply(QString(kFlow).replace("Start.\r\n", "[LINK = Hub]\r\nStart.\r\n") +
                               QStringLiteral("[LINKTO = Hub]\r\n"));
  // Looked up after the new script is applied, as the layer has been built again since the fixture
  // set it up.
  ConnectorLine* accept = LineBetween(Model(), Connectors(), "Check?", "(Yes) Accept.");
  ASSERT_NE(accept, nullptr);
  accept->GetAttributes().Set(F::EndArrow, 5);
  const QString text = Export();

  // The first layer of the document holds the same boxes, read from the
  // same file, with its own arrow; the import goes into a second layer.
  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(Import(text, imported), 1);
  // Stays bound to the first layer while the controller moves on to the second, so both can be
  // compared at the end.
  DiagramModel& own = *imported.GetModel();
  ConnectorLine* ownAccept = LineBetween(own, own.GetConnectorLines(), "Check?", "(Yes) Accept.");
  ASSERT_NE(ownAccept, nullptr);
  // The 2 differs from the file's 5, so attributes written into the wrong layer would change it.
  // Both layers hold boxes with the same texts, which makes such a mix-up possible.
  ownAccept->GetAttributes().Set(F::EndArrow, 2);
  imported.GetLayerList().AddLayer();
  // Layers are counted from 0, so this is the one just added, and the second import builds there.
  imported.SwitchToLayer(1);
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  // Attached only now: the first import ran without an editor, while the second has one and so
  // goes through the repeated step after the link pass.
  ArrowNotingEditor editor(imported);
  imported.SetEditView(&editor);
  ASSERT_EQ(Import(text, imported), 1);
  imported.SetEditView(nullptr);

  // Taken from the layer list by its place, so the check does not depend on which layer is current
  // after the import.
  DiagramModel& built = *imported.GetLayerList().GetAt(1);
  const ConnectorLine* builtAccept = LineBetween(built, built.GetConnectorLines(), "Check?", "(Yes) Accept.");
  ASSERT_NE(builtAccept, nullptr);
  EXPECT_EQ(builtAccept->GetAttributes().Get(F::EndArrow), 5);
  // Searched for again rather than read through the old pointer, which would no longer be valid if
  // the import had rebuilt the first layer.
  ownAccept = LineBetween(own, own.GetConnectorLines(), "Check?", "(Yes) Accept.");
  ASSERT_NE(ownAccept, nullptr);
  EXPECT_EQ(ownAccept->GetAttributes().Get(F::EndArrow), 2);
}

}  // namespace
}  // namespace vorrel::test
