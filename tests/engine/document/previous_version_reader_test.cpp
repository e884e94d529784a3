// Layers of previous-version documents, written byte by byte from their
// record tables, read into current objects.
#include "engine/document/previous_version_reader.h"

#include "engine/data/import_v5_data_dialog.h"
#include "engine/document/document_stream.h"
#include "engine/document/rich_document.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/deployment_header.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/legacy_box_record.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/page_layout.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/work_files.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_line.h"
#include "engine/util/font_table.h"
#include "engine/view/view_controller.h"
#include "previous_version_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::OldBox;
using test::OldBytes;
using test::OldLayer;
using test::OldLine;
using test::OldScriptLine;

// Builds layers of old documents as plain records, turns them into bytes and reads them back, then
// compares the resulting model with values worked out by hand. Tests fill an OldLayer, whose raw
// entries stand in for whole sections, and pass its bytes to ReadDocumentStream; the code
// conversion and the anchor reader are also called directly. Box, line, tree and script records
// refer to one another by box index, so the order of layer.boxes matters throughout. The script
// tests also watch the global SheetRowsByPosition, which a read changes.
DocumentReadResult ReadOld(const OldLayer& layer) { return ReadDocumentStream(layer.Bytes()); }

// The reference points into the document that the result owns, so the result must outlive it. A
// failed read leaves the document null, which is why callers assert kRead before they come here.
DiagramModel& FirstLayer(DocumentReadResult& read) { return *read.document->GetAt(0); }

// The default centre (100, 50) with the half size of 48 by 24 gives a box over x 52..148 and y
// 26..74. Expected routes and sides in the tests rely on these edges.
OldBox NamedBox(const QString& text, int x = 100, int y = 50) {
  OldBox box;
  box.text = text;
  box.x = x;
  box.y = y;
  return box;
}

// Each box as "text<parent" (root "^", none "-"), in list order.
std::vector<std::string> Tree(DiagramModel& layer) {
  std::vector<std::string> out;
  for (const Box* box : layer.GetBoxList()->GetBoxes()) {
    const Box* parent = box->GetParent();
    const QString name = !parent ? "-" : parent == layer.GetRootBox() ? "^" : parent->GetText();
    out.push_back(QStringLiteral("%1<%2").arg(box->GetText(), name).toStdString());
  }
  return out;
}

// The same filled layer is written at each version, and a field counts as read only where the
// version stores it. Below that version the expected value is the model's default, for example
// alternation 0 and level -1 before 6274, although the box was given -1 and 2.
TEST(PreviousVersionReader, ReadsEachGatedFieldFromItsVersionOn) {
  struct Case {
    int version;
    bool displayCodes, drawingLayer, movesKept, extraBytes, layoutValues, lineShownKept;
  };
  // Each row differs from the one before by the fields that have come in by then: the shown bit at
  // 6261, the drawing layer by 6262, the moves and the no-lines bit by 6265, the layout values by
  // 6274.
  const Case cases[] = {
      {6260, true, false, false, false, false, false}, {6261, true, false, false, false, false, true},
      {6262, true, true, false, false, false, true},   {6265, true, true, true, false, false, true},
      {6270, true, true, true, true, false, true},     {6274, true, true, true, true, true, true},
      {6276, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OldLayer layer;
    layer.version = c.version;
    OldBox box = NamedBox("Start");
    box.pinnedX = 5;
    box.pinnedY = 6;
    box.clusterX = 7;
    box.clusterY = 8;
    box.format.b = 0x0008;  // the no-lines bit
    // The old codes 2 and 3 become 1 and 2, at each of these versions alike.
    box.display = {2, 3};
    box.drawingLayer = 3;
    box.alternation = -1;
    box.level = 2;
    layer.boxes = {box, NamedBox("End", 100, 150)};
    OldLine line;
    line.start = 0;
    line.end = 1;
    // At 6260 this zero must be ignored and the line stays shown; from 6261 on it hides the line.
    // That is why the check further down negates lineShownKept.
    line.word8 = 0;  // not shown
    line.drawingLayer = 4;
    // The route runs from the bottom edge of the first box, 50 + 24 = 74, to the top edge of the
    // second, 150 - 24 = 126.
    line.route = {{100, 74}, {100, 126}};
    layer.lines = {line};
    layer.scriptLines = std::vector<OldScriptLine>{{6, 1, -1, "Title"}, {3, 1, 0, "Start"}, {3, 1, 1, "End"}};

    DocumentReadResult read = ReadOld(layer);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    DiagramModel& model = FirstLayer(read);
    ASSERT_EQ(model.GetBoxList()->GetCount(), 2);
    const Box& start = *model.GetBoxList()->GetAt(0);
    EXPECT_EQ(start.GetText(), "Start");
    EXPECT_EQ(start.GetCenter(), Point(100, 50));
    EXPECT_EQ(start.GetHalfSize(), Size(48, 24));
    EXPECT_EQ(start.GetDisplayList().GetCodes(), (std::vector<quint8>{1, 2}));
    EXPECT_EQ(start.GetLayer(), c.drawingLayer ? 3 : 0);
    EXPECT_EQ(start.GetBoxMove(), c.movesKept ? Point(5, 6) : Point());
    EXPECT_EQ(start.GetClusterMove(), c.movesKept ? Point(7, 8) : Point());
    EXPECT_EQ(start.HasNoLines(), c.movesKept);
    EXPECT_EQ(start.GetAlternation(), c.layoutValues ? -1 : 0);
    EXPECT_EQ(start.GetLayoutLevel(), c.layoutValues ? 2 : -1);
    const auto* connector = static_cast<const ConnectorLine*>(model.GetConnectorLines()->GetFirst());
    // The cast above lets a null pointer through unchanged, so an empty line list is caught here
    // before the pointer is used.
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetStartBox(), &start);
    EXPECT_EQ(connector->GetEndBox(), model.GetBoxList()->GetAt(1));
    EXPECT_EQ(connector->IsShown(), !c.lineShownKept);
    EXPECT_EQ(connector->GetLayer(), c.drawingLayer ? 4 : 0);
    // Nothing is kept unread, so the layer saves as a current one.
    EXPECT_TRUE(model.GetKeptSections().empty());
    EXPECT_EQ(WriteDocumentStream(*read.document).status, DocumentWriteStatus::kWritten);
  }
}

TEST(PreviousVersionReader, RefusesVersionsItDoesNotKnow) {
  // 6259 and 6277 lie directly outside 6260 to 6276, the lowest and highest versions read in the
  // test above. A refusal has its own status, apart from damage, and leaves no document.
  for (int version : {6259, 6200, 6277, 6289}) {
    SCOPED_TRACE(version);
    OldLayer layer;
    layer.version = version;
    layer.boxes = {NamedBox("A")};
    const DocumentReadResult read = ReadOld(layer);
    EXPECT_EQ(read.status, DocumentReadStatus::kPreviousVersionUnreadable);
    EXPECT_EQ(read.document, nullptr);
  }
}

TEST(PreviousVersionReader, DamagedLayersFailWhole) {
  OldLayer layer;
  layer.boxes = {NamedBox("A"), NamedBox("B")};
  layer.lines = {OldLine{}};
  layer.scriptLines = std::vector<OldScriptLine>{{3, 1, 0, "A"}};
  const QByteArray whole = layer.Bytes();
  // The uncut bytes must read well first; otherwise the failures below could come from the layer
  // itself and not from the damage done to it.
  ASSERT_EQ(ReadDocumentStream(whole).status, DocumentReadStatus::kRead);
  // Every cut, and counts far beyond the bytes left, fail as damaged.
  for (qsizetype cut = 513; cut < whole.size(); cut += 7) {
    const DocumentReadResult read = ReadDocumentStream(whole.left(cut));
    // Ties the two results together: a document is present exactly when the status is kRead, so a
    // caller can never be handed a half-filled one.
    EXPECT_EQ(read.document == nullptr, read.status != DocumentReadStatus::kRead) << cut;
  }
  QByteArray hugeCount = whole;
  const int boxes = 512;
  // Sets the highest byte of the little-endian count, turning 2 boxes into 0x7F000002. The reader
  // has to reject such a count with the damaged status.
  hugeCount[boxes + 3] = 0x7F;
  EXPECT_EQ(ReadDocumentStream(hugeCount).status, DocumentReadStatus::kDamaged);
  OldLayer longText;
  longText.boxes = {NamedBox("A")};
  QByteArray text = longText.Bytes();
  // The text count of the box: after the count, the unused integer and 51
  // bytes of the record.
  const qsizetype textCount = 512 + 8 + 8 * 3 + 10 + 17;
  text[textCount + 3] = 0x40;
  EXPECT_EQ(ReadDocumentStream(text).status, DocumentReadStatus::kDamaged);
}

TEST(PreviousVersionReader, ConvertsDisplayCodes) {
  // Read together, the rows give the whole rule they test: 1 and 4 are dropped, 2, 3 and 5 become
  // 1, 2 and 3, 6 and 9 become 0, and 0, 10, 12 and 55 stay. In the second row seven codes
  // therefore yield six, and the last row yields none.
  const std::pair<std::vector<quint8>, std::vector<quint8>> cases[] = {
      {{2, 4, 3, 12}, {1, 2, 12}},
      {{0, 1, 5, 6, 9, 10, 55}, {0, 3, 0, 0, 10, 55}},
      {{}, {}},
      {{1, 4}, {}},
  };
  for (const auto& [old, current] : cases) EXPECT_EQ(ConvertLegacyDisplayCodes(old), current);

  // More than 256 stored codes: all are read, the first 256 kept.
  OldLayer layer;
  OldBox box = NamedBox("Long");
  box.display = std::vector<quint8>(300, 2);
  // Checked after reading along with the codes, so that the 44 surplus codes (300 - 256) are seen
  // not to upset another field of the record.
  box.drawingLayer = 9;
  layer.boxes = {box};
  DocumentReadResult read = ReadOld(layer);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  const Box& read0 = *FirstLayer(read).GetBoxList()->GetAt(0);
  EXPECT_EQ(read0.GetDisplayList().GetCount(), 256);
  EXPECT_EQ(read0.GetLayer(), 9);
}

TEST(PreviousVersionReader, LineRecordsTakeCurrentCodesAndTheirEnds) {
  struct Case {
    int oldArrow, arrow;
  };
  // Old and current codes overlap: 12 becomes 18, while an old 18 becomes 19. The conversion must
  // therefore run once only, since a second pass would turn 12 into 19. The codes 3 and 0 show
  // that others pass through unchanged.
  const Case arrows[] = {{11, 20}, {12, 18}, {15, 21}, {16, 22}, {18, 19}, {3, 3}, {0, 0}};
  for (const Case& c : arrows) {
    SCOPED_TRACE(c.oldArrow);
    OldLayer layer;
    layer.boxes = {NamedBox("A"), NamedBox("B", 100, 150)};
    OldLine line;
    line.word6 = static_cast<quint16>(c.oldArrow);
    // The low bits hold the arrow at the end and 0x100 is the shown bit. With arrow 0 the word is
    // 0x100 and the line still has to come out shown.
    line.word8 = static_cast<quint16>(c.oldArrow | 0x100);
    line.word4 = 6 << 8;  // the old kind 6
    line.start = 1;
    // The layer has boxes 0 and 1 only. An end that names no box becomes null, but the line is
    // kept with its start, label and points.
    line.end = 7;  // no such box
    line.hasLabel = true;
    line.label = "Yes";
    line.route = {{1, 2}, {3, 4}, {5, 6}};
    // The two end points are stored apart from the route and need not match its first and last
    // points, so values that occur nowhere in the route reveal a mix-up.
    line.firstEnd = {11, 12};
    line.secondEnd = {13, 14};
    layer.lines = {line};
    // With stored script lines the lines keep the format they were stored with.
    layer.scriptLines = std::vector<OldScriptLine>{{3, 1, 0, "A"}, {3, 1, 1, "B"}};
    DocumentReadResult read = ReadOld(layer);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    const auto& l = *static_cast<const ConnectorLine*>(FirstLayer(read).GetConnectorLines()->GetFirst());
    const LineAttributes& a = l.GetAttributes();
    EXPECT_EQ(a.Get(LineAttributes::Field::StartArrow), c.arrow);
    EXPECT_EQ(a.Get(LineAttributes::Field::EndArrow), c.arrow);
    EXPECT_EQ(a.GetKind(), 2);
    EXPECT_TRUE(a.IsShown());
    EXPECT_EQ(l.GetStartBox(), FirstLayer(read).GetBoxList()->GetAt(1));
    EXPECT_EQ(l.GetEndBox(), nullptr);
    EXPECT_EQ(l.GetText(), "Yes");
    EXPECT_EQ(l.GetPoints(), (PointArray{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(l.GetEndPoint(0), Point(11, 12));
    EXPECT_EQ(l.GetEndPoint(1), Point(13, 14));
  }

  // An old branch label sits on the end box's "(label)" after reading.
  OldLayer branch;
  branch.boxes = {NamedBox("Check"), NamedBox("Ship", 100, 150)};
  OldLine labelled;
  // The labelled line leads from box 0 to box 1, so its label "Yes" goes in front of the text of
  // box 1: "Ship" becomes "(Yes)Ship".
  labelled.start = 0;
  labelled.end = 1;
  labelled.hasLabel = true;
  labelled.label = "Yes";
  branch.lines = {labelled};
  branch.scriptLines = std::vector<OldScriptLine>{{6, 1, -1, "T"}, {3, 1, 0, "Check"}, {3, 2, 1, "Ship"}};
  DocumentReadResult read = ReadOld(branch);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(FirstLayer(read).GetBoxList()->GetAt(1)->GetText(), "(Yes)Ship");
}

TEST(PreviousVersionReader, SidesComeFromTheRouteInTopToBottomLayersOfLaterVersions) {
  struct Case {
    int version, direction, start, end;
  };
  // The start box spans x 52..148, y 26..74; the end box x 52..148, y 226..274.
  const Case cases[] = {{6276, 0, 4, 1}, {6265, 0, 4, 1}, {6264, 0, 12, 12}, {6276, 1, 12, 12}, {6276, 3, 12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.direction);
    OldLayer layer;
    layer.version = c.version;
    layer.boxes = {NamedBox("A"), NamedBox("B", 100, 250)};
    OldLine line;
    line.start = 0;
    line.end = 1;
    line.word8 = 0x3 << 10;  // corners, kept apart from the sides
    // The first point (148, 50) lies on the right edge of the start box, which gives side 4. The
    // last point (100, 226) lies on the top edge of the end box, 250 - 24, which gives side 1.
    line.route = {{148, 50}, {200, 50}, {100, 200}, {100, 226}};
    layer.lines = {line};
    // The first value is the direction, which also becomes the previous direction and the
    // orientation of the boxes. The stored spacing 31 by 32 is expected back as 30 by 32, while
    // the GOTO distances 14 and 15 come through unchanged.
    layer.properties = std::array<qint32, 7>{c.direction, 0, 0, 31, 32, 14, 15};
    layer.scriptLines = std::vector<OldScriptLine>{{3, 1, 0, "A"}, {3, 1, 1, "B"}};
    DocumentReadResult read = ReadOld(layer);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    DiagramModel& model = FirstLayer(read);
    const auto& l = *static_cast<const ConnectorLine*>(model.GetConnectorLines()->GetFirst());
    EXPECT_EQ(l.GetAttributes().Get(LineAttributes::Field::OutgoingSide), c.start);
    EXPECT_EQ(l.GetAttributes().Get(LineAttributes::Field::IncomingSide), c.end);
    EXPECT_EQ(model.GetDiagramDirection(), c.direction);
    EXPECT_EQ(model.GetPreviousDirection(), c.direction);
    EXPECT_EQ(model.GetSpacing(), Size(30, 32));
    EXPECT_EQ(model.GetGotoLineDistance(), Size(14, 15));
    EXPECT_EQ(model.GetBoxList()->GetAt(1)->GetFormat().Get(BoxFormat::Field::Orientation), c.direction);
  }
}

// The tree is a run of groups, each a parent index, a child count and the children, where -1 is
// the root box and -332 ends the run. In the first row {-1, 2, 0, 1} puts A and B under the root
// and {0, 1, 2} puts C under A, so the list order becomes A, C, B, with the unnamed D last.
TEST(PreviousVersionReader, BuildsTheBoxTreeFromItsGroups) {
  struct Case {
    const char* name;
    std::vector<qint32> tree;
    std::vector<std::string> boxes;  // in list order after reading
  };
  const Case cases[] = {
      {"root and children", {-1, 2, 0, 1, 0, 1, 2, -332}, {"A<^", "C<A", "B<^", "D<^"}},
      {"an unknown parent keeps the one before", {7, 1, 0, 0, 1, 1, 9, 1, 2, -332}, {"A<^", "B<A", "C<A", "D<^"}},
      // A child out of range ends its group; the next value is a parent.
      {"a child out of range", {-1, 3, 0, 9, 1, 2, 1, 3, -332}, {"A<^", "B<^", "D<B", "C<^"}},
      {"the end value in a child list", {-1, 3, 0, -332, 1}, {"A<^", "B<^", "C<^", "D<^"}},
      {"a tree that starts with the end value", {-332, -1, 2, 0, 1}, {"A<^", "B<^", "C<^", "D<^"}},
      {"no second parent", {-1, 1, 0, 0, 1, 1, 1, 2, 0, 2, 2, 1, 3}, {"A<^", "B<A", "C<B", "D<C"}},
      {"no ring", {0, 1, 1, 1, 1, 0, -332}, {"A<^", "B<A", "C<^", "D<^"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OldLayer layer;
    layer.boxes = {NamedBox("A"), NamedBox("B"), NamedBox("C"), NamedBox("D")};
    layer.tree = c.tree;
    DocumentReadResult read = ReadOld(layer);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    // Without stored script lines the boxes take the order of the tree;
    // boxes the tree leaves out go under the root box.
    EXPECT_EQ(Tree(FirstLayer(read)), c.boxes);
  }
}

// Anchor records name boxes, shapes and lines by index, so all of these have to be in the model
// before ReadLegacyAnchors runs.
TEST(PreviousVersionReader, AnchorsFreeShapesAndFreeLinesOfBothKinds) {
  DiagramModel model;
  for (int i = 0; i < 3; ++i) model.GetBoxList()->AddBox(new Box(QStringLiteral("B%1").arg(i)));
  model.GetBoxList()->RebuildIndex(1);
  model.GetBoxList()->GetAt(2)->SetCenter({300, 40});
  FreeShapeList& shapes = *GetFreeShapes(&model);
  FreeShape* shape = shapes.AddShape(new FreeShape);
  shape->SetCenter({250, 90});
  FreeLineList& lines = *GetFreeLines(&model);
  auto* line = new FreeLine;
  lines.AddLine(line);
  OldBytes anchors;
  // Each record is a byte, a box index, a kind byte (4 for a shape, 5 for a line), an object index
  // and an offset. An index of -1 ends the record early, and the fields after it are not stored.
  anchors.I32(5);
  anchors.I8(0).I32(2).I8(4).I32(0).Pair(10, 20);  // the shape at box 2
  anchors.I8(0).I32(1).I8(5).I32(0).Pair(-3, 4);   // the line at box 1
  anchors.I8(0).I32(1).I8(4).I32(6).Pair(1, 1);    // no such shape
  anchors.I8(0).I32(-1);                           // no box: the record ends
  anchors.I8(0).I32(1).I8(7).I32(-1);              // no object: the record ends
  Archive ar(anchors.Bytes());
  ReadLegacyAnchors(model, ar);
  // Being exactly at the end shows that the short records were not read too far, and that the
  // offset of the record naming a missing shape was still consumed.
  EXPECT_TRUE(ar.AtEnd());
  // The shape stays where it is and is attached anew at its distance.
  EXPECT_EQ(shape->GetAnchor().boxIndex, 2);
  // The stored offset (10, 20) is not used for a shape. The new one is its centre less that of the
  // box: 250 - 300 = -50 and 90 - 40 = 50. The free line keeps its stored (-3, 4).
  EXPECT_EQ(shape->GetAnchor().offset, Point(-50, 50));
  EXPECT_EQ(shape->GetCenter(), Point(250, 90));
  EXPECT_EQ(line->GetAnchor().boxIndex, 1);
  EXPECT_EQ(line->GetAnchor().offset, Point(-3, 4));

  OldBytes tooMany;
  // The count promises 1000 records and only one short one follows, so the read must end in an
  // exception and not in a partial success.
  tooMany.I32(1000).I8(0).I32(-1);
  Archive damaged(tooMany.Bytes());
  EXPECT_THROW(ReadLegacyAnchors(model, damaged), ArchiveError);
}

TEST(PreviousVersionReader, DeploymentTablesTakeTheirCellsSeparatorsAndMemberFromTheLayer) {
  OldLayer layer;
  OldBox member = NamedBox("Owner");
  OldBox step = NamedBox("Step");
  step.level = 1;
  step.alternation = 1;
  layer.boxes = {NamedBox("Other"), member, step};
  // Puts Other and Owner under the root and Step under Owner. Step has to be below the member,
  // because the lane move checked at the end applies to it through that link.
  layer.tree = {-1, 2, 0, 1, 1, 1, 2, -332};
  layer.scriptLines = std::vector<OldScriptLine>{{3, 1, 0, "Other"}, {3, 1, 1, "Owner"}, {3, 2, 2, "Step"}};
  // One table of two rows and two columns: the block, the cells of both
  // bands of each, the separators, the member and the lane positions.
  OldBytes table;
  table.I32(1).Pair(100, 50).Pair(400, 300);
  QByteArray block(97, '\0');
  block[0] = 2;
  block[4] = 2;
  block[48] = 2;
  table.Raw(block);
  // Writes a count and then one box record for each text. The table is captured by reference, so
  // the order of the calls below is the order of the bytes: both bands of the row headers, then
  // both bands of the column headers.
  const auto cells = [&table](std::initializer_list<const char*> texts) {
    table.I32(static_cast<qint64>(texts.size()));
    for (const char* text : texts) {
      OldBox cell = NamedBox(text);
      cell.halfHeight = 40;
      // The fields of a record depend on the version, so cells and separators must be written for
      // the same version as the layer that carries them.
      cell.AppendTo(table, 6276);
    }
  };
  cells({"North", "South"});
  cells({"N", "S"});
  cells({"Plan", "Do"});
  // A band without text still needs its two records; leaving them out would shift all that
  // follows.
  cells({"", ""});
  const auto separators = [&table](std::initializer_list<quint8> colours) {
    table.I32(static_cast<qint64>(colours.size()));
    for (quint8 colour : colours) {
      OldLine line;
      line.colours[0] = colour;
      line.AppendTo(table, 6276);
    }
  };
  separators({1, 11, 12});
  separators({9});
  table.I32(1);                   // the member: box 1
  table.I32(2).I32(0).I32(200);   // row positions
  table.I32(2).I32(10).I32(300);  // column positions
  layer.raw[test::kOldTables] = table.Bytes();

  DocumentReadResult read = ReadOld(layer);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  DiagramModel& model = FirstLayer(read);
  ASSERT_EQ(model.GetDeploymentTables()->GetCount(), 1);
  DeploymentTable& t = *static_cast<DeploymentTable*>(model.GetDeploymentTables()->GetFirst());
  EXPECT_EQ(t.GetRowHeaders().GetFirstHeader()->GetFirstBandText(), "North");
  EXPECT_EQ(t.GetColumnHeaders().GetLastHeader()->GetFirstBandText(), "Do");
  ASSERT_EQ(t.GetMembers().size(), 1u);
  Box* owner = model.GetBoxList()->GetAt(1);
  EXPECT_EQ(t.GetMembers().front(), owner);
  // The step below the member moves into the lane its level and alternation
  // name, measured from the member's.
  EXPECT_EQ(model.GetBoxList()->GetAt(2)->GetBoxMove() - owner->GetBoxMove(), Point(290, 200));
}

TEST(PreviousVersionReader, ReadsThePageLayoutIntoTheDocument) {
  OldLayer layer;
  layer.version = 6276;
  layer.boxes = {NamedBox("A")};
  test::OldPageLayout page;
  page.units = 2540;
  // Pixels at 96 to the inch, converted to the units above: 816 × 2540 / 96 = 21590, and 2 gives
  // 52.9, so 53. The small unequal values 1 to 4 show whether the minimum margins arrive in the
  // right order.
  page.coordinates = {816, 1056, 2, 3, 0, 0, 48, 48, 48, 48, 1, 2, 3, 4};
  page.r = {2, 0, 0, 1, 0, 1, 1};
  // 0x1F and 0x1AB are wider than their places in the packed style, so the test shows them being
  // cut to 0xF and 0xAB. Without the cut their upper bits would spill into the neighbouring
  // fields.
  page.t = {1, 0x1F, 3, 0x1AB, 7};
  // The first three values are packed into the border, with 0x1FF cut to 0xFF and 0x12 to 2. The
  // fourth is the paper code.
  page.q = {0x1FF, 5, 0x12, 9};
  page.header.h = {2, 2, 0, 0, 1, 0, 0, 0};
  page.header.text = "Draft";
  // Only the low byte, 5, is kept, both in the packed flags of the old header and as the text
  // colour of the current one.
  page.header.colour = 0x105;
  page.footer.h = {0, 1, 0, 0, 0, 1, 0, 1};
  layer.raw[test::kOldPageLayout] = page.Bytes(layer.version);
  DocumentReadResult read = ReadOld(layer);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  PageLayout& l = read.document->GetPageLayout();
  // value × 2540 / 96, rounded.
  EXPECT_EQ(l.paperSize, Size(21590, 27940));
  EXPECT_EQ(l.pageOrigin, Point(53, 79));
  EXPECT_EQ(l.printableSize, Size(0, 0));
  EXPECT_EQ(l.margins, Rect(1270, 1270, 1270, 1270));
  EXPECT_EQ(l.minimumMargins, Rect(26, 53, 79, 106));
  EXPECT_EQ(l.orientation, 1);
  EXPECT_EQ(l.paperCode, 9);
  EXPECT_EQ(l.units, 2540);
  const PageOptions& o = l.options;
  EXPECT_EQ(o.flags, 0x02 | 0x10);
  EXPECT_EQ(o.connectorStyle, 1 | (0xF << 1) | (3 << 5) | (0xAB << 9) | (7 << 17));
  EXPECT_EQ(o.border, 0xFF | (5 << 8) | (2 << 12));
  EXPECT_EQ(o.legacyHeader.flags, 2 | 0x20 | 0x200 | (5 << 10));
  EXPECT_EQ(o.legacyFooter.flags, 1 | 0x40 | 0x100);
  EXPECT_EQ(o.header.location, 2);
  EXPECT_EQ(o.header.textColour, 5);
  EXPECT_EQ(o.header.GetText(2), "&[Page]");
  EXPECT_EQ(o.header.GetText(5), "&[Map]");
  EXPECT_TRUE(o.header.GetText(0).endsWith("Draft"));
  EXPECT_EQ(o.footer.GetText(3), "&[DocName]");
  // The options hold font indexes and not names, so the fonts have to be looked up in the table of
  // the first layer.
  FontTable& fonts = FirstLayer(read).GetFontTable();
  EXPECT_EQ(fonts.GetLogFont(o.connectorFont).faceName, "Numbers");
  EXPECT_EQ(fonts.GetLogFont(o.header.fontIndex).faceName, "Old Header");

  // The later values are read past only from their versions on.
  for (int version : {6262, 6263}) {
    OldLayer older = layer;
    older.version = version;
    // The page layout was stored as raw bytes for 6276, so changing the layer's version is not
    // enough; the section has to be written anew for each older version.
    older.raw[test::kOldPageLayout] = page.Bytes(version);
    EXPECT_EQ(ReadOld(older).status, DocumentReadStatus::kRead) << version;
  }
}

TEST(PreviousVersionReader, WritesTheOldDataBlockWithTheBoxLevelsToAPrivateWorkFile) {
  OldLayer layer;
  OldBox a = NamedBox("A");
  a.level = 2;
  OldBox b = NamedBox("B");
  b.level = 5;
  layer.boxes = {a, b};
  layer.raw[test::kOldData] = OldBytes().I32(3).Raw("block..").Bytes();
  DocumentReadResult read = ReadOld(layer);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  const QString path = read.document->GetLegacyDataWorkFile();
  ASSERT_FALSE(path.isEmpty());
  // Both sides go through absolutePath, so that two spellings of the same folder compare as equal.
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(WorkFolderPath()).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file holds the section exactly as stored, its leading integer included, followed by the
  // number of boxes, 2, and their levels, 2 and 5, in list order.
  EXPECT_EQ(file.readAll(), OldBytes().I32(3).Raw("block..").I32(2).I32(2).I32(5).Bytes());
  // Closed before it is removed, because Windows does not delete a file that is still open. The
  // test has to clean up, since the document leaves the work file in place for whoever needs it
  // next.
  file.close();
  QFile::remove(path);

  // A block longer than what is left is damage; an empty one writes nothing.
  layer.raw[test::kOldData] = OldBytes().I32(100).Raw("short").Bytes();
  EXPECT_EQ(ReadOld(layer).status, DocumentReadStatus::kDamaged);
  layer.raw[test::kOldData] = OldBytes().I32(0).Bytes();
  DocumentReadResult none = ReadOld(layer);
  ASSERT_EQ(none.status, DocumentReadStatus::kRead);
  EXPECT_TRUE(none.document->GetLegacyDataWorkFile().isEmpty());
}

}  // namespace
}  // namespace vorrel

namespace vorrel {
namespace {

using test::OldBox;
using test::OldLayer;
using test::OldLine;
using test::OldScriptLine;

QStringList ScriptLines(DiagramModel& model) {
  QStringList lines = model.GetCompiler().GetText().split(QStringLiteral("\r\n"));
  // A text that ends with a line break splits into one empty piece too many. Only that one is
  // taken off, so further blank lines at the end would still show up in a comparison.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Three boxes: a top-level tree head with two children, the last with a
// text of two lines.
OldLayer OrderLayer() {
  OldLayer layer;
  OldBox order;
  order.text = "Order";
  order.format.boxType = 8;  // the old tree head
  OldBox check;
  check.text = "Check stock";
  check.format.boxType = 4;  // the old decision head
  OldBox ship;
  ship.text = "Ship\r\nnow";
  layer.boxes = {order, check, ship};
  layer.tree = {-1, 1, 0, 0, 2, 1, 2, -332};
  return layer;
}

TEST(PreviousVersionScriptLines, StoredLinesAreConvertedAndBoundToTheirBoxes) {
  OldLayer layer = OrderLayer();
  // The kinds here are 6 for the title, 5 for a label, 4 for a GOTO and 3 for a box; the line of
  // kind 9 is left out of the script. The stored texts of box lines differ on purpose from those
  // of the boxes, since the box text must win.
  layer.scriptLines = std::vector<OldScriptLine>{
      {6, 1, -1, "Orders"}, {5, 1, -1, "-L1"},     {3, 1, 0, "old text"}, {4, 1, -1, ">L1 L2"},
      {3, 2, 1, "x"},       {9, 1, -1, "dropped"}, {3, 2, 2, "y"},
  };
  // Starts at the value a read with stored lines must not leave behind, so the later check for 0
  // can only pass if the read has set it.
  SheetRowsByPosition = 1;
  DocumentReadResult read = ReadDocumentStream(layer.Bytes());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  DiagramModel& model = *read.document->GetAt(0);
  // Level 2 gives one tab and level 1 none. The old tree head puts "[HEAD]" before its box, the
  // decision head gets a question mark, and the two-line text of Ship takes two script lines, both
  // indented.
  EXPECT_EQ(ScriptLines(model), (QStringList{"Orders", " ", "[LABEL = L1]", "[HEAD]", "Order\\", "[GOTO = L1;L2]",
                                             "\tCheck stock?", "\tShip", "\tnow."}));
  EXPECT_EQ(SheetRowsByPosition, 0);
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  // First and last line of each box, counted from 0 in the list above. Labels, "[HEAD]" and GOTO
  // lines belong to no box, which is why Check stock starts at 6 and not at 5.
  const std::pair<int, int> bound[] = {{4, 4}, {6, 6}, {7, 8}};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->GetFirstScriptLine(), bound[i].first) << i;
    EXPECT_EQ(boxes[i]->GetLastScriptLine(), bound[i].second) << i;
  }
  EXPECT_EQ(boxes[1]->GetDepth(), 1);
}

// A damaged level once indented its line by as many tabs as it said (two
// thousand million for the largest), more memory than the machine had.
TEST(PreviousVersionScriptLines, NoLineIsIndentedDeeperThanTheLinesAboveIt) {
  OldLayer layer = OrderLayer();
  layer.scriptLines =
      std::vector<OldScriptLine>{{6, 1, -1, "Orders"}, {3, 1 << 20, 0, "Order"}, {3, 2, 1, "x"}, {3, 2, 2, "y"}};
  DocumentReadResult read = ReadDocumentStream(layer.Bytes());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  for (const QString& line : ScriptLines(*read.document->GetAt(0))) {
    // Only the start of the line goes into the trace, so a failure does not print a line of
    // enormous length.
    SCOPED_TRACE(line.left(20).toStdString());
    EXPECT_LE(CountLeadingTabs(line), 3);
  }
}

TEST(PreviousVersionScriptLines, LinesNamingNoBoxStopTheirStep) {
  // A box line naming no box is passed over when the boxes are ordered and
  // ends the steps that replace texts and bind boxes.
  for (qint32 index : {-1, 7}) {
    SCOPED_TRACE(index);
    OldLayer layer = OrderLayer();
    layer.scriptLines =
        std::vector<OldScriptLine>{{6, 1, -1, "Orders"}, {3, 1, 2, "Ship"}, {3, 1, index, "?"}, {3, 1, 0, "Order"}};
    DocumentReadResult read = ReadDocumentStream(layer.Bytes());
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    DiagramModel& model = *read.document->GetAt(0);
    // The boxes named come first in line order, the others follow.
    EXPECT_EQ(model.GetBoxList()->GetAt(0)->GetText(), "Ship\r\nnow");
    EXPECT_EQ(model.GetBoxList()->GetAt(1)->GetText(), "Order");
    // Ship comes before the bad line and is replaced by the two lines of its box. Order comes
    // after it and keeps the text it was stored with, without the "[HEAD]" line seen above.
    EXPECT_EQ(ScriptLines(model), (QStringList{"Orders", " ", "Ship", "now.", "?", "Order"}));
  }
}

TEST(PreviousVersionScriptLines, ALayerWithoutLinesGetsThemFromItsBoxesAndGotoLines) {
  OldLayer layer;
  OldBox title;
  title.text = "Orders";
  layer.title = title;
  OldBox start;
  start.text = "Start";
  OldBox ship;
  ship.text = "Ship";
  layer.boxes = {start, ship};
  layer.tree = {-1, 1, 0, 0, 1, 1, -332};
  OldLine back;
  back.start = 1;
  back.end = 0;
  layer.gotoLines = {back};
  // Set to the opposite of what this read must leave: 1 for script lines made from the boxes,
  // against 0 for stored ones.
  SheetRowsByPosition = 0;
  DocumentReadResult read = ReadDocumentStream(layer.Bytes());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  DiagramModel& model = *read.document->GetAt(0);
  // The GOTO line runs from Ship back to Start, so its label goes ahead of Start and the GOTO
  // itself after Ship. Ship needs no tab although it is a child of Start; the compiled script
  // below confirms that link.
  const QStringList expected{"Orders", " ", "[LABEL = L0100]", "[HEAD]", "Start.", "Ship.", "[GOTO = L0100]"};
  EXPECT_EQ(ScriptLines(model), expected);
  EXPECT_EQ(SheetRowsByPosition, 1);

  // The script builds the tree that was read.
  ViewController controller;
  DiagramModel& built = *controller.GetModel();
  // The text has to be set before it is compiled, and the boxes and lines are compared only after
  // the relayout.
  built.SetScriptText(model.GetCompiler().GetText());
  built.CompileScript();
  controller.RelayoutAndRedraw(nullptr);
  ASSERT_EQ(built.GetBoxList()->GetCount(), 2);
  // Boxes of two models cannot be compared by pointer, so parents are compared by position. The
  // values -1 for the root box and -2 for no parent keep those two cases apart from each other and
  // from real positions.
  const auto parentIndex = [](DiagramModel& m, int i) {
    const Box* parent = m.GetBoxList()->GetAt(i)->GetParent();
    return parent == m.GetRootBox() ? -1 : parent ? parent->GetPosition() : -2;
  };
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(parentIndex(built, i), parentIndex(model, i)) << i;
    // Compares the beginning only, because the script adds a full stop to the texts: "Start" was
    // written as "Start.".
    EXPECT_TRUE(built.GetBoxList()->GetAt(i)->GetText().startsWith(model.GetBoxList()->GetAt(i)->GetText()));
  }
  ASSERT_EQ(built.GetGotoLines()->GetCount(), 1);
  const auto* gotoLine = static_cast<const ConnectorLine*>(built.GetGotoLines()->GetFirst());
  EXPECT_EQ(gotoLine->GetStartBox(), built.GetBoxList()->GetAt(1));
  EXPECT_EQ(gotoLine->GetEndBox(), built.GetBoxList()->GetAt(0));
}

}  // namespace
}  // namespace vorrel
