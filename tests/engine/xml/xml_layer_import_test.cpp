/*
 * Turns hand-filled XML record structs into the contents of a live ViewController and checks the
 * result, without parsing any XML text. Box records go through BuildImportedBoxes, which arranges
 * them as a tree by parent ID and leaves a script that builds the same boxes again; view settings,
 * header and footer, and custom properties are applied by functions of their own. The fixture
 * swaps the layout for one that does nothing, so boxes keep the centre and size of their records.
 * Messages to the editor and the frame are checked as lines of a text log.
 */
#include "engine/xml/xml_layer_import.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/message_bus.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/view/controller_test_support.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_box_table.h"
#include "engine/xml/xml_header_footer.h"
#include "engine/xml/xml_line_table.h"
#include "engine/xml/xml_view_settings.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;

// A record with its box ID and the box ID of its parent (-1: top level).
XmlBoxRecord Record(const char* text, int parentId, int id) {
  XmlBoxRecord record;
  record.boxRuns.SetText(QString::fromLatin1(text));
  record.parentId = parentId;
  record.boxId = id;
  return record;
}

// The layout runner is set on the class, not on one controller, so it also covers a second
// controller made inside a test. The destructor must set it back to null, or later tests in the
// same process would run without a layout.
class XmlImportTest : public ControllerTest {
 protected:
  XmlImportTest() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  }
  ~XmlImportTest() override { ViewController::SetLayoutRunner(nullptr); }

  // Handed to BuildImportedBoxes by the tests that build boxes; a new fixture for each test means
  // it starts empty.
  std::vector<DataRecord> links;

  // Texts in the order of the box list, which is what the order checks rely on.
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes()) texts.push_back(box->GetText());
    return texts;
  }
};

TEST_F(XmlImportTest, AnEmptyTableLeavesTheLayerAlone) {
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n"));
  const QString script = controller.GetModel()->GetScriptText();
  XmlBoxTable table;
  // Any value but 0 would do: it lets the check below see that even an empty table has its start
  // index reset.
  table.SetStartIndex(-4);
  EXPECT_EQ(BuildImportedBoxes(controller, table, {}, links), 0);
  EXPECT_EQ(table.GetStartIndex(), 0);
  EXPECT_EQ(controller.GetModel()->GetBoxList()->GetCount(), 2);
  EXPECT_EQ(controller.GetModel()->GetScriptText(), script);
}

TEST_F(XmlImportTest, BoxesAreBuiltThroughTheScriptWithTheirImportedValues) {
  Wire();
  XmlBoxTable table;
  // Records out of tree order: the children name their parent by its ID.
  table.Records() = {Record("Second.", 10, 30), Record("Other.", -1, 40), Record("Boss.", -1, 10),
                     Record("First.", 10, 20)};
  // Only "First." gets a place and a size. It is record 3 here and also box 3 in pre-order, which
  // is why boxes[3] is checked below.
  table.Records()[3].centreX = 500;
  table.Records()[3].centreY = 400;
  table.Records()[3].halfWidth = 60;
  table.Records()[3].halfHeight = 30;
  // Three boxes point back at the first by their options: three GOTO lines.
  for (const int record : {3, 0, 1}) table.Records()[record].options.push_back({10, -1, -1, QString()});
  // Left empty: the options carry -1 as their line ID, so the GOTO lines must arise from the
  // options alone.
  XmlLineTable lines;
  ASSERT_EQ(BuildImportedBoxes(controller, table, lines, links), 1);

  DiagramModel* model = controller.GetModel();
  EXPECT_EQ(Texts(), (std::vector<QString>{"Other.", "Boss.", "Second.", "First."}));
  const std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
  // Fatal on a wrong count, because boxes[3] is read below.
  ASSERT_EQ(boxes.size(), 4u);
  // Pre-order of the imported tree: the records' order among siblings.
  std::vector<int> ids;
  // Tops come in record order, 40 then 10, and the children of 10 follow it in record order, 30
  // then 20.
  for (const Box* box : boxes) ids.push_back(box->GetExternalId());
  EXPECT_EQ(ids, (std::vector<int>{40, 10, 30, 20}));
  EXPECT_EQ(boxes[3]->GetCenter(), Point(500, 400));
  EXPECT_EQ(boxes[3]->GetHalfSize(), Size(60, 30));

  // The layer's script builds the same boxes again: the Editor matches.
  const QString script = model->GetScriptText();
  EXPECT_TRUE(script.contains(QStringLiteral("Boss.")));
  ViewController again;
  again.SetScriptAndApply(script);
  std::vector<QString> rebuilt;
  for (Box* box : again.GetModel()->GetBoxList()->GetBoxes()) rebuilt.push_back(box->GetText());
  EXPECT_EQ(rebuilt, Texts());

  // Three GOTO links: the next label follows them.
  EXPECT_EQ(model->GetGotoLines()->GetCount(), 3);
  EXPECT_EQ(controller.NewLabelName(), QStringLiteral("L0004"));
  const Log entries = log.Take();
  // Searched for rather than compared whole, since the build may log other messages around this
  // one.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "editor sent 813 0 0"), entries.end());
  EXPECT_EQ(controller.IsModelChanged(), 1);
}

TEST_F(XmlImportTest, ParentIdsOfNoRecordOrInACycleMakeTopBoxes) {
  // A names B, B names C and C names A; D names an ID no record has, E names itself, F a negative
  // ID, and G validly names C.
  XmlBoxTable table;
  table.Records() = {Record("A.", 2, 1), Record("B.", 3, 2),  Record("C.", 1, 3), Record("D.", 99, 4),
                     Record("E.", 5, 5), Record("F.", -7, 6), Record("G.", 3, 7)};
  ASSERT_EQ(BuildImportedBoxes(controller, table, {}, links), 1);
  int tops = 0;
  for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes()) tops += box->IsTopLevel() ? 1 : 0;
  // C closes the ring A-B-C and heads it; D, E and F have no valid parent.
  EXPECT_EQ(tops, 4);
  // A bad parent ID costs a box its parent, not its place in the layer: seven records still give
  // seven boxes.
  EXPECT_EQ(controller.GetModel()->GetBoxList()->GetCount(), 7);
}

TEST_F(XmlImportTest, ViewSettingsSetTheStateWordsAndSendTheirMessages) {
  Wire();
  MessageBus::Global().Register(&frame);
  // A field of -1 counts as not given. Word 0 becomes 1 in every row, even with nothing given, and
  // each given field sets one further word. The ratio is sent scaled by 100000, so 0.5 arrives as
  // 50000.
  const struct {
    XmlViewSettings settings;
    std::array<int, 4> words;
    Log messages;
  } cases[] = {
      {{}, {1, 0, 0, 0}, {}},
      {{-1, -1.0f, 2}, {1, 1, 0, 0}, {"frame sent 887 2 0"}},
      {{-1, 0.5f, -1}, {1, 0, 1, 0}, {"frame sent 882 50000 1"}},
      {{80, -1.0f, -1}, {1, 0, 0, 1}, {"frame posted 837 80 0"}},
  };
  for (const auto& c : cases) {
    // The cases share one controller, so a word set by an earlier row would otherwise still be 1
    // in the next.
    for (int w = 0; w < 4; ++w) controller.SetViewStateWord(static_cast<ViewController::ViewStateWord>(w), 0);
    ApplyImportedViewSettings(controller, c.settings);
    for (int w = 0; w < 4; ++w)
      EXPECT_EQ(controller.GetViewStateWord(static_cast<ViewController::ViewStateWord>(w)), c.words[w]);
    // Taking the log also empties it, so each row sees its own messages only.
    EXPECT_EQ(log.Take(), c.messages);
  }
  EXPECT_EQ(controller.GetZoom().GetPercent(), 80);
  // The bus is global and outlives the fixture's frame. A fatal assertion added above would skip
  // this line.
  MessageBus::Global().Unregister(&frame);
}

TEST_F(XmlImportTest, HeaderAndFooterTakeTheirSectionsFontAndColour) {
  XmlHeaderFooter header;
  header.runs[1].text = QStringLiteral("one");
  header.runs[7].text = QStringLiteral("three");
  header.bold = 1;
  header.fontName = QStringLiteral("Verdana");
  // Written as a hex string and expected back as a palette index, so the import has to look the
  // colour up.
  header.colour = ColorToHexString(GetPaletteColor(kPaletteRed));
  XmlHeaderFooter footer;
  footer.runs[0].text = QStringLiteral("foot");
  footer.colour = QStringLiteral("#123457");
  PageOptions& options = controller.GetLayerList().GetPageLayout().options;
  // Footer section 2 has a text beforehand while the imported run 2 is empty, so a merge instead
  // of a replacement would show.
  options.footer.SetText(2, QStringLiteral("emptied"));
  const LogFont footerFont = options.footer.font;
  ApplyImportedHeaderFooter(controller, &header, &footer);
  EXPECT_EQ(options.header.GetText(1), QStringLiteral("one"));
  EXPECT_EQ(options.header.GetText(7), QStringLiteral("three"));
  EXPECT_EQ(options.header.GetTexts().size(), HeaderFooter::kTextCount);
  EXPECT_EQ(options.header.font.weight, 700);
  EXPECT_EQ(options.header.font.faceName, QStringLiteral("Verdana"));
  EXPECT_EQ(options.header.textColour, kPaletteRed);
  EXPECT_EQ(options.footer.GetText(0), QStringLiteral("foot"));
  EXPECT_EQ(options.footer.GetText(2), QString()) << "every section takes the file's text";
  EXPECT_EQ(options.footer.textColour, kPaletteBlack) << "a colour outside the palette";
  EXPECT_EQ(options.footer.font, footerFont) << "nothing of the font was given";

  // A copy, since options refers to the live page options that the next call could change.
  const HeaderFooter before = options.header;
  ApplyImportedHeaderFooter(controller, nullptr, nullptr);
  EXPECT_EQ(options.header.GetTexts(), before.GetTexts());
}

TEST_F(XmlImportTest, CustomPropertiesAreSetOrReplaced) {
  AddImportedCustomProperties(controller, {{"Owner", "Ann"}, {"Stage", "Draft"}});
  // "Stage" is already there, so its value changes and the count stays at 2.
  AddImportedCustomProperties(controller, {{"Stage", "Final"}});
  const CustomPropertyList& list = controller.GetLayerList().GetDocumentProperties().customProperties;
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetValue(QStringLiteral("Stage")), QStringLiteral("Final"));
  EXPECT_EQ(AddImportedFreeShapes(controller, {}), 0);
  EXPECT_EQ(AddImportedFreeLines(controller, {}), 0);
}

}  // namespace
}  // namespace vorrel::test
