
/*
 * Writes box records to XML and reads them back, checking the exact text, the values that stand
 * for missing elements and a few lookups on the record itself. WrittenBox and ReadBox below wrap
 * the engine's writer and reader, so that a test deals only in records and strings. Process
 * information depends on a list of names that the record must hold in both directions, as the
 * names decide which elements are written and looked for.
 */
#include "engine/xml/xml_box_element.h"
#include "engine/xml/xml_dom_io.h"
#include "xml_test_support.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The box needs a parent element to be written into, so the result is wrapped in Boxes. The first
// line of the document text is cut off; without a line break indexOf gives -1 and the whole text
// stays.
QString WrittenBox(const XmlBoxRecord& record) {
  QDomDocument document;
  QDomElement boxes = document.createElement(QStringLiteral("Boxes"));
  document.appendChild(boxes);
  WriteBox(record, boxes);
  const QString text = XmlDocumentText(document);
  return text.mid(text.indexOf(QLatin1Char('\n')) + 1);
}

// The names go into the record before the reading starts, because each value is stored at the
// place of its name. The qualified call picks the engine's ReadBox over this helper of the same
// name. Failed parsing is reported, but the helper still goes on and returns a record.
XmlBoxRecord ReadBox(const QString& xml, const QStringList& names = {}) {
  QDomDocument document;
  EXPECT_TRUE(XmlParseDocument(xml.toUtf8(), document));
  XmlBoxRecord record;
  record.processInfoNames = names;
  const XmlTree tree = test::LightTree(document.documentElement());
  vorrel::ReadBox(record, tree.Root());
  return record;
}

TEST(XmlBoxRecord, WritesTheNineSectionsInOrder) {
  XmlBoxRecord record;
  record.boxId = 2;
  // A parent of -1 marks a top-level box. It is written as NULL and read back as -1.
  record.parentId = -1;
  record.boxType = 0;
  record.clusterLayout = 3;
  record.boxOrientation = 1;
  record.centreX = 200;
  record.centreY = 100;
  record.halfWidth = 60;
  record.halfHeight = 20;
  record.lockMode = 1;
  record.colour1 = "#FF0000";
  record.shapeId = 5;
  record.options = {{3, 1, -1, "NULL"}};
  record.attachments = {{1, -1, "plan.doc", "-p", "The plan"}};
  record.dataItems = {{0, "Cost", 2, "12.5", {}}};
  // The three names cover three outcomes. The first loses its blank and becomes the element
  // ProcessOwner, the second has an empty value and is left out, and the third contains a slash,
  // which an element name can't hold, so its value is dropped.
  record.processInfoNames = {"Process Owner", "Empty", "Bad/Name"};
  // The line break inside the value is written as two bars, a||b, and turned back into a line
  // break on reading.
  record.processInfoValues = {"a\r\nb", "", "lost"};
  TextRun run;
  run.Reset();
  run.text = "Note";
  record.notes.Add(run);
  // The run is reused with a new text, so notes and box text carry the same font values.
  run.text = "Approved?";
  record.boxRuns.Add(run);
  record.border = {1, 2, "#0000FF"};
  const QString text = WrittenBox(record);
  EXPECT_EQ(text.toStdString(),
            "<Boxes><Box ID=\"2\"><Properties><BoxType>0</BoxType><ClusterLayout>3</ClusterLayout>"
            "<BoxOrientation>1</BoxOrientation></Properties><Dimensions><BoxPosition><X>200</X><Y>100</Y>"
            "</BoxPosition><Width>60</Width><Height>20</Height><Fixed>1</Fixed></Dimensions><ColourInfo>"
            "<Colour1>#FF0000</Colour1><Colour2>NULL</Colour2><Angle>-1</Angle><Blend>-1</Blend><Opacity>-1</Opacity>"
            "<FocusX>-1</FocusX><FocusY>-1</FocusY><GradientType>-1</GradientType><Gamma>-1</Gamma>"
            "<BrushType>1</BrushType></ColourInfo><Shape><ID>5</ID></Shape><Parent><BoxID>NULL</BoxID></Parent>"
            "<Options><Option ID=\"0\"><BoxID>3</BoxID><LineID>1</LineID><LayerID>-1</LayerID>"
            "<LinkName>NULL</LinkName></Option></Options><BoxInfo><Attachments><Attachment ID=\"1\">"
            "<Attachment>plan.doc</Attachment><Description>The plan</Description><Parameters>-p</Parameters>"
            "</Attachment></Attachments><Data><Data ID=\"0\"><FieldName>Cost</FieldName><Value>12.5</Value>"
            "<Format>2</Format></Data></Data><Notes><ObjectText ID=\"0\"><Text>Note</Text><FontName/>"
            "<FontID>-1</FontID><Size>-1</Size><Colour/><Bold>0</Bold><Italic>0</Italic><Underlined>0</Underlined>"
            "<Allignment>0</Allignment></ObjectText></Notes><ProcessInfo><ProcessOwner>a||b</ProcessOwner>"
            "</ProcessInfo></BoxInfo><BoxText><ObjectText ID=\"0\"><Text>Approved?</Text><FontName/>"
            "<FontID>-1</FontID><Size>-1</Size><Colour/><Bold>0</Bold><Italic>0</Italic><Underlined>0</Underlined>"
            "<Allignment>0</Allignment></ObjectText></BoxText><Border><Style>1</Style><Weight>2</Weight>"
            "<Colour>#0000FF</Colour></Border></Box></Boxes>");

  // Cuts the wrapper off again: <Boxes> has 7 characters and </Boxes> has 8, which makes the 15
  // taken from the length.
  const XmlBoxRecord back = ReadBox(text.mid(7, text.size() - 15), record.processInfoNames);
  EXPECT_EQ(back.boxId, 2);
  EXPECT_EQ(back.parentId, -1);
  EXPECT_EQ(back.shapeId, 5);
  EXPECT_EQ(back.options, record.options);
  ASSERT_EQ(back.attachments.size(), 1u);
  EXPECT_EQ(back.attachments[0].target, "plan.doc");
  // The attachment was written with ID 1, but the reader does not take the id over.
  EXPECT_EQ(back.attachments[0].id, -1);
  EXPECT_EQ(back.dataItems, record.dataItems);
  // The list keeps one entry for each name, with an empty text where no element was written.
  EXPECT_EQ(back.processInfoValues, (QStringList{"a\r\nb", "", ""}));
  EXPECT_EQ(back.GetText(), "Approved?");
  EXPECT_EQ(back.border.weight, 2);
  EXPECT_EQ(back.colour2, "NULL");
}

// The elements are in lower case, one even in capitals, and most sections are missing. One
// attachment has only a description and the other an empty target, so neither is kept.
TEST(XmlBoxRecord, ReadsWithoutRegardToCaseAndKeepsResetValuesForWhatIsMissing) {
  const XmlBoxRecord record = ReadBox(
      "<box id=\"4\"><colourinfo><colour1>#102030</colour1><colour2>#405060</colour2><gamma>3</gamma></colourinfo>"
      "<boxinfo><attachments><attachment><description>no target</description></attachment>"
      "<attachment><attachment></attachment></attachment></attachments>"
      "<PROCESSINFO><processowner>Ann</processowner></PROCESSINFO></boxinfo></box>",
      {"Process Owner"});
  EXPECT_EQ(record.boxId, 4);
  EXPECT_EQ(record.colour2, "#405060");
  EXPECT_EQ(record.gamma, 3);
  EXPECT_TRUE(record.attachments.empty()) << "attachments without a target";
  EXPECT_EQ(record.processInfoValues, QStringList{"Ann"});
  EXPECT_EQ(record.parentId, -1) << "no Parent: top level";
  EXPECT_EQ(record.shapeId, -1);
  EXPECT_EQ(record.centreX, -1);
  // Not every missing number reads as -1: the brush type and the border weight start at 1.
  EXPECT_EQ(record.brushType, 1);
  EXPECT_EQ(record.boxType, -1) << "not given";
  EXPECT_EQ(record.border.weight, 1);

  // An empty Parent names no box; an Option without numbers names nothing.
  const XmlBoxRecord other = ReadBox("<Box><Parent/><Options><Option/></Options></Box>");
  EXPECT_EQ(other.boxId, -1);
  // An empty Parent gives 0 where a missing one gives -1, so the two cases stay apart after
  // reading.
  EXPECT_EQ(other.parentId, 0);
  ASSERT_EQ(other.options.size(), 1u);
  EXPECT_EQ(other.options[0].boxId, -1);
  EXPECT_EQ(other.options[0].layerId, -1);
}

TEST(XmlBoxRecord, TheLineEndAfterABoxsLastLineIsNotReadAsText) {
  struct Case {
    const char* runs;
    QString text;
    int runCount;
  };
  const auto run = [](const char* text) {
    return QStringLiteral("<ObjectText><Text>%1</Text></ObjectText>").arg(text);
  };
  // The line end is written as a character reference because an XML parser turns a bare carriage
  // return into a line feed. Only the one at the very end is removed: "Count&#13;up.&#13;" keeps
  // the one in the middle.
  const Case cases[] = {
      {"Receive order.&#13;", "Receive order.", 1},
      {"Count&#13;up.&#13;", "Count\rup.", 1},
      {"Plain.", "Plain.", 1},
  };
  for (const Case& c : cases) {
    const XmlBoxRecord record = ReadBox("<Box><BoxText>" + run(c.runs) + "</BoxText></Box>");
    EXPECT_EQ(record.GetText(), c.text) << c.runs;
    EXPECT_EQ(record.boxRuns.GetSize(), c.runCount) << c.runs;
  }
  // A line end in a run of its own goes with its run.
  const XmlBoxRecord split = ReadBox("<Box><BoxText>" + run("Bold.") + run("&#13;") + "</BoxText></Box>");
  EXPECT_EQ(split.GetText(), "Bold.");
  // The second run held nothing but the line end, so it has to disappear as a whole and not stay
  // behind empty.
  ASSERT_EQ(split.boxRuns.GetSize(), 1);
  EXPECT_EQ(split.boxRuns[0].text, "Bold.");
}

TEST(XmlBoxRecord, ACopyStartsWithoutItsBoxAndFindsOptionsByTarget) {
  XmlBoxRecord record;
  record.boxId = 1;
  record.options = {{2, -1, -1, "First"}, {3, -1, -1, "Other"}, {2, -1, -1, "Second"}};
  // Any address other than null will do here. The pointer is only compared and not followed.
  record.box = reinterpret_cast<Box*>(&record);
  const XmlBoxRecord copy = record;
  EXPECT_EQ(copy.box, nullptr);
  EXPECT_EQ(copy.options, record.options);
  XmlBoxRecord target;
  target.boxId = 2;
  // Two options lead to box 2. FindOption gives the earlier one, while CollectOptions gives both.
  EXPECT_EQ(record.FindOption(target).linkName, "First");
  EXPECT_EQ(record.CollectOptions(target).size(), 2u);
  target.boxId = 9;
  // Without a match the result is an option with an empty link name, so a caller can read it
  // without checking first.
  EXPECT_EQ(record.FindOption(target).linkName, QString());
  // Box 3 is the target of one option and gets the mark; no option leads to box 1.
  EXPECT_EQ(record.OptionMarkFor(3), "()");
  EXPECT_EQ(record.OptionMarkFor(1), QString());
}

}  // namespace
}  // namespace vorrel::test
