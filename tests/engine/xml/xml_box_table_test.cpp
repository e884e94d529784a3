/*
 * Turns tables of box records into the boxes and lines of a model, and in the last test a model
 * back into a table. Most tests build a layer from short XML, read it with ReadTable and then
 * follow the steps of an import by hand: create the boxes, link them to their parents, set box
 * types, restore branch flags or create links. Doing the steps singly lets a test change a record
 * or a box type in between. Other tests call BuildImportedBoxes, which does the whole import in
 * one go.
 */
#include "engine/xml/xml_box_table.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_layer_import.h"
#include "engine/xml/xml_line_table.h"
#include "engine/xml/xml_link_name.h"
#include "xml_test_support.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// A Box element with an ID, a parent (0 for "NULL"), a text and options of
// (target, link name).
QString BoxXml(int id, int parent, const QString& text, const std::vector<std::pair<int, QString>>& options = {}) {
  QString xml = QStringLiteral("<Box ID=\"%1\"><Parent><BoxID>%2</BoxID></Parent><Options>")
                    .arg(id)
                    .arg(parent ? QString::number(parent) : QStringLiteral("NULL"));
  // Line and layer ids are written as -1 throughout. A test that needs a layer sets it in the
  // record after reading.
  for (const auto& [target, name] : options)
    xml += QStringLiteral(
               "<Option><BoxID>%1</BoxID><LineID>-1</LineID><LayerID>-1</LayerID><LinkName>%2</LinkName>"
               "</Option>")
               .arg(target)
               .arg(name);
  return xml + QStringLiteral("</Options><BoxText><ObjectText><Text>%1</Text></ObjectText></BoxText></Box>").arg(text);
}

// Only reads: the records exist afterwards, but their boxes have to be created by a later step.
// The layer index is 0 unless the test changes it.
XmlBoxTable ReadTable(const QString& boxes) {
  QDomDocument document;
  EXPECT_TRUE(XmlParseDocument(QStringLiteral("<Layer><Boxes>%1</Boxes></Layer>").arg(boxes).toUtf8(), document));
  XmlBoxTable table;
  table.SetLayerIndex(0);
  const XmlTree tree = test::LightTree(document.documentElement());
  table.ReadBoxes(tree.Root(), {});
  return table;
}

// Gives each test a controller with a model that holds a title and no boxes. The layout runner is
// replaced before the script is applied, since applying it would start the layout.
class XmlBoxTableTest : public ::testing::Test {
 protected:
  XmlBoxTableTest() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  }
  // The runner is set on the class, so without this it would stay in force for later tests.
  ~XmlBoxTableTest() override { ViewController::SetLayoutRunner(nullptr); }

  DiagramModel& Model() { return *controller.GetModel(); }
  // The boxes made and linked, before the rebuild from script.
  void MakeBoxes(XmlBoxTable& table) {
    // The order matters: the old boxes go first, then each record gets its box, and only then can
    // the boxes be linked, as a parent may stand later in the table than its child.
    Model().GetBoxList()->RemoveAll();
    Model().GetBoxList()->CreateBoxesFromRecords(table.Records());
    table.LinkImportedBoxes();
  }
  // Walks from the first child along its siblings, so the result shows the order in the tree and
  // not the order in the table.
  std::vector<QString> ChildTexts(const Box* box) {
    std::vector<QString> texts;
    for (const Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) texts.push_back(c->GetText());
    return texts;
  }
  // The GOTO lines as "start -> end" texts.
  std::vector<QString> GotoLines() {
    std::vector<QString> out;
    LineList* lines = Model().GetGotoLines();
    for (int i = 0; i < lines->GetCount(); ++i)
      out.push_back(lines->LineAt(i)->GetStartBox()->GetText() + " -> " + lines->LineAt(i)->GetEndBox()->GetText());
    return out;
  }

  ViewController controller;
  // Takes the entries for links to other layers, which CreateLinks hands back beside its count of
  // lines.
  std::vector<DataRecord> links;
};

// The element with ID 3 stands before the one with ID 2, and that order decides, not the ids.
TEST_F(XmlBoxTableTest, ChildrenKeepTheOrderOfTheirElements) {
  XmlBoxTable table =
      ReadTable(BoxXml(1, 0, "Boss.") + BoxXml(3, 1, "Second.") + BoxXml(2, 1, "First.") + BoxXml(4, 3, "Under."));
  MakeBoxes(table);
  EXPECT_EQ(ChildTexts(table.Records()[0].box), (std::vector<QString>{"Second.", "First."}));
  EXPECT_EQ(table.Records()[3].box->GetParent(), table.Records()[1].box);
}

TEST_F(XmlBoxTableTest, ATreeBoxPassesItsTypeToRegularChildren) {
  XmlBoxTable table = ReadTable(BoxXml(1, 0, "Head.") + BoxXml(2, 0, "Child."));
  // The parent is given by hand after reading, and the steps of MakeBoxes are written out, because
  // the box types have to be set after the boxes are created and before they are linked.
  table.Records()[1].parentId = 1;
  Model().GetBoxList()->RemoveAll();
  Model().GetBoxList()->CreateBoxesFromRecords(table.Records());
  // The second box now waits for its parent.
  table.Records()[1].box->Unlink();
  table.Records()[0].box->GetFormat().SetBoxType(kBoxTypeTreeHead);
  table.Records()[1].box->GetFormat().SetBoxType(kBoxTypeRegular);
  // Linking puts the second box under the tree head, and this is the moment when the type is
  // passed down.
  table.LinkImportedBoxes();
  EXPECT_EQ(table.Records()[1].box->GetBoxType(), kBoxTypeTreeHead);
}

TEST_F(XmlBoxTableTest, OptionsNamingChildrenMakeBranchesButNotTheLastChildOfALoop) {
  XmlBoxTable table =
      ReadTable(BoxXml(1, 0, "Approved?", {{2, "NULL"}, {3, "NULL"}}) + BoxXml(2, 1, "Yes.") + BoxXml(3, 1, "No.") +
                BoxXml(4, 0, "Repeat.", {{5, "NULL"}, {6, "NULL"}}) + BoxXml(5, 4, "Work.") + BoxXml(6, 4, "Check."));
  MakeBoxes(table);
  // The type has to be known before the flags are restored, because the exception for the last
  // child holds for a LOOP only. Both boxes 5 and 6 are named by options, yet only 5 becomes a
  // branch.
  table.Records()[3].box->GetFormat().SetBoxType(kBoxTypeLoopHead);
  table.RestoreBranchFlags(true);
  EXPECT_TRUE(table.Records()[1].box->IsBranch());
  EXPECT_TRUE(table.Records()[2].box->IsBranch());
  EXPECT_TRUE(table.Records()[4].box->IsBranch());
  EXPECT_FALSE(table.Records()[5].box->IsBranch()) << "the last child of a LOOP";
  EXPECT_GT(table.Records()[4].box->GetDepth(), table.Records()[3].box->GetDepth());
}

// The beginning of the text decides the kind, and the name is what follows the first equals sign
// without the blanks around it. So "LINK = a = b" keeps "a = b". A text without an equals sign,
// such as LINKTOX, is its own name, and ordinary texts count as in-layer with an empty name.
TEST_F(XmlBoxTableTest, LinkNamesTellLinksFromConnections) {
  const struct {
    const char* text;
    int kind;
    const char* name;
  } cases[] = {
      {"LINKTO = Sales", XmlLinkName::kLinkTo, "Sales"},
      {"LINK=Sales ", XmlLinkName::kLink, "Sales"},
      {"LINKTOX", XmlLinkName::kLinkTo, "LINKTOX"},
      {"NULL", XmlLinkName::kInLayer, ""},
      {"", XmlLinkName::kInLayer, ""},
      {"Done", XmlLinkName::kInLayer, ""},
      {"LINK = a = b", XmlLinkName::kLink, "a = b"},
  };
  for (const auto& c : cases) {
    const XmlLinkName parsed = ParseXmlLinkName(QString::fromLatin1(c.text));
    EXPECT_EQ(parsed.kind, c.kind) << c.text;
    EXPECT_EQ(parsed.name, QString::fromLatin1(c.name)) << c.text;
  }
  // A name made from a kind and a text has to read back as the same text.
  EXPECT_EQ(ParseXmlLinkName(MakeXmlLinkName(XmlLinkName::kLinkTo, "Sales")).name, QStringLiteral("Sales"));
}

TEST_F(XmlBoxTableTest, InLayerOptionsBecomeGotoLinesFromTheBoxOrANewBranch) {
  XmlBoxTable table = ReadTable(BoxXml(1, 0, "Start.") + BoxXml(2, 0, "Approved?", {{1, "Again"}}) +
                                BoxXml(3, 0, "Review", {{1, "Back"}}) + BoxXml(4, 0, "Plain.", {{1, "Loop"}}) +
                                BoxXml(5, 0, "Lost.", {{99, "Nowhere"}}));
  MakeBoxes(table);
  // The types are set before the links are made, because an IF head is treated differently from a
  // plain box.
  table.Records()[2].box->GetFormat().SetBoxType(kBoxTypeIfHead);
  table.Records()[1].box->GetFormat().SetBoxType(kBoxTypeIfHead);
  // Four boxes have options to follow, but 99 names no box, so three lines remain.
  EXPECT_EQ(table.CreateLinks(Model(), XmlLineTable{}, links), 3);
  // "Approved?" ends as a decision; "Review" gets a branch box of its own.
  EXPECT_EQ(GotoLines(), (std::vector<QString>{"Approved? -> Start.", " -> Start.", "Plain. -> Start."}));
  // The new branch box has no text, which is why its line shows nothing before the arrow.
  ASSERT_NE(table.Records()[2].box->GetFirstChild(), nullptr);
  EXPECT_TRUE(table.Records()[2].box->GetFirstChild()->IsBranch());
  EXPECT_TRUE(links.empty());
}

TEST_F(XmlBoxTableTest, AnOptionFromInsideALoopBackToItGivesNoLine) {
  XmlBoxTable table =
      ReadTable(BoxXml(1, 0, "Repeat.") + BoxXml(2, 1, "Work.", {{1, "NULL"}}) + BoxXml(3, 1, "Check."));
  MakeBoxes(table);
  Model().GetBoxList()->RebuildIndex(1);
  // Box 2 lies inside the loop that its option names. The loop returns to its head anyway, so no
  // GOTO line may be made.
  table.Records()[0].box->GetFormat().SetBoxType(kBoxTypeLoopHead);
  EXPECT_EQ(table.CreateLinks(Model(), XmlLineTable{}, links), 0);
}

TEST_F(XmlBoxTableTest, LinkOptionsBecomeLinkEntriesWhateverTheirTarget) {
  XmlBoxTable table = ReadTable(BoxXml(1, 0, "Start.", {{7, "LINK = Sales"}, {3, "LINKTO = Stock"}}));
  // Replaces the 0 from ReadTable. The 2 comes back as the second trailing number of both entries.
  table.SetLayerIndex(2);
  table.Records()[0].options[1].layerId = 4;
  MakeBoxes(table);
  // Link entries are not part of the count, which covers lines only. Neither box 7 nor box 3
  // exists in this layer, and the entries are made all the same.
  EXPECT_EQ(table.CreateLinks(Model(), XmlLineTable{}, links), 0);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].m_leading, (std::array<qint32, 2>{1, 1}));
  EXPECT_EQ(links[0].m_texts[0], QStringLiteral("Sales"));
  // The last two numbers are the option's layer and target box: -1 and 7 here, 4 and 3 in the
  // second entry.
  EXPECT_EQ(links[0].m_trailing, (std::array<qint32, 4>{-1, 2, -1, 7}));
  EXPECT_EQ(links[1].m_leading[0], 2);
  EXPECT_EQ(links[1].m_trailing, (std::array<qint32, 4>{-1, 2, 4, 3}));
}

TEST_F(XmlBoxTableTest, TheFirstOfTwoRecordsWithOneIdCounts) {
  XmlBoxTable table = ReadTable(BoxXml(1, 0, "First.") + BoxXml(1, 0, "Second.") + BoxXml(2, 1, "Child."));
  EXPECT_EQ(table.FindRecordById(1)->GetText(), QStringLiteral("First."));
  // Zero is not the id of a record, and an id that is not in the table gives null as well.
  EXPECT_EQ(table.FindRecordById(0), nullptr);
  EXPECT_EQ(table.FindRecordById(5), nullptr);
  MakeBoxes(table);
  // The parent is found by the same rule: the child hangs under the first box with ID 1.
  EXPECT_EQ(table.Records()[2].box->GetParent(), table.Records()[0].box);
  table.SwapRecords(table.Records()[0], table.Records()[2]);
  EXPECT_EQ(table.Records()[0].GetText(), QStringLiteral("Child."));
  // After the swap the search by id has to give the record at its new place, not at the old one.
  EXPECT_EQ(table.FindRecordById(2), &table.Records()[0]);
}

TEST_F(XmlBoxTableTest, ParentCyclesAndSelfParentsGiveTopLevelBoxes) {
  // A and B name each other, C names itself and D names a box that does not exist. Only E is a
  // proper top-level box.
  XmlBoxTable table =
      ReadTable(BoxXml(1, 2, "A.") + BoxXml(2, 1, "B.") + BoxXml(3, 3, "C.") + BoxXml(4, 9, "D.") + BoxXml(5, 0, "E."));
  ASSERT_EQ(BuildImportedBoxes(controller, table, XmlLineTable{}, links), 1);
  int tops = 0;
  for (Box* box : Model().GetBoxList()->GetBoxes()) tops += box->IsTopLevel() ? 1 : 0;
  // The cycle is broken at one place, so one of A and B is on top and the other below it. With C,
  // D and E that makes four, and none of the five boxes is lost.
  EXPECT_EQ(tops, 4);
  EXPECT_EQ(Model().GetBoxList()->GetCount(), 5);
}

// The option's name has to appear twice in the script, once in the GOTO at the box it leaves and
// once in the LABEL at the box it reaches.
TEST_F(XmlBoxTableTest, GotoAndLabelStatementsTakeBackTheirNames) {
  XmlBoxTable table = ReadTable(BoxXml(1, 0, "Start.") + BoxXml(2, 0, "Work.", {{1, "Again"}}));
  ASSERT_EQ(BuildImportedBoxes(controller, table, XmlLineTable{}, links), 1);
  const QString script = Model().GetScriptText();
  EXPECT_TRUE(script.contains(QStringLiteral("[GOTO = Again]"))) << script.toStdString();
  EXPECT_TRUE(script.contains(QStringLiteral("[LABEL = Again]"))) << script.toStdString();
  EXPECT_EQ(Model().GetGotoLines()->GetCount(), 1);
}

TEST_F(XmlBoxTableTest, GotoOptionsNameTheirStatementsAsEachBoxAloneWouldTell) {
  // Several GOTO lines: two into one label, a box with two targets, a label
  // named twice and a jump back.
  controller.SetScriptAndApply(QStringLiteral(
      "Title\r\n\r\n[HEAD]\r\nStart.\r\n[GOTO = Done]\r\n[LABEL = Back]\r\nCheck.\r\n"
      "[GOTO = Done;Later,Maybe]\r\nMiddle.\r\n[GOTO = Back]\r\n[LABEL = Later]\r\nLate.\r\n"
      "[LABEL = Done]\r\nEnd.\r\n[LABEL = Done]\r\nAfter.\r\n"));
  ASSERT_GE(Model().GetGotoLines()->GetCount(), 4);
  XmlBoxTable table;
  // Fills all records in one pass over the model. The loop below does the same box by box, and
  // both ways have to give the same options.
  table.FillFromModel(Model());
  // Each box filled on its own walks the statements for every GOTO line.
  std::vector<std::vector<XmlOptionItem>> alone;
  for (Box* box : Model().GetBoxList()->GetBoxes()) {
    XmlBoxRecord record;
    box->FillRecord(record);
    alone.push_back(record.options);
  }
  // The sizes have to agree first, since the loop uses one index for both lists.
  ASSERT_EQ(table.Records().size(), alone.size());
  QStringList names;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(table.Records()[i].options, alone[i]) << "box " << i;
    for (const XmlOptionItem& option : alone[i]) names.append(option.linkName);
  }
  // Two empty results would also be equal, so the names are checked to show that options were
  // really filled.
  EXPECT_TRUE(names.contains(QStringLiteral("Done"))) << names.join(u'|').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("Back"))) << names.join(u'|').toStdString();
}

}  // namespace
}  // namespace vorrel::test
