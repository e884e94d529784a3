/*
 * Writes boxes into exchange records and applies records to boxes, checking what each way carries
 * over. The fixture applies a small script through a controller with the layout switched off, so
 * boxes, branches and a GOTO exist but are not arranged. FillRecord takes ids from list positions,
 * colours from style or gradient, and options from branches and lines. ApplyRecord takes over the
 * values a record gives and tells the views. The last test joins both ways: records of one layer
 * are applied to a second one built from the same script and filled again.
 */
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/xml_box_record.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/view/controller_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorrel::test {
namespace {

// The indented lines become branches of the question above them. The GOTO gives the box before it
// a line to the labelled box, kept in a list apart from the connector lines.
const QString kFixture = QStringLiteral(
    "Title\r\n\r\n[HEAD]\r\n"
    "Start.\r\n"
    "Ask?\r\n"
    "\t(yes) Do A.\r\n"
    "\t(no) Do B.\r\n"
    "[GOTO = L1]\r\n"
    "Middle.\r\n"
    "[LABEL = L1]\r\n"
    "End.\r\n");

class BoxExchangeTest : public ControllerTest {
 protected:
  BoxExchangeTest() {
    // The runner is static and so shared by all controllers. It has to be replaced before the
    // script is applied, or that step would run the real layout.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(kFixture);
    // The layout's line pass, which the layout runner above leaves out.
    Model().GetConnectorLines()->RelinkBoxes();
  }
  // The empty runner would outlast the fixture and switch off the layout for later tests.
  ~BoxExchangeTest() override { ViewController::SetLayoutRunner(nullptr); }

  DiagramModel& Model() { return *controller.GetModel(); }
  BoxList& List() { return *Model().GetBoxList(); }
  // Compares the whole text, with a branch's prefix in brackets, and returns the first match or
  // null.
  Box* Find(const char* text) {
    for (Box* box : List().GetBoxes())
      if (box->GetText() == QString::fromLatin1(text)) return box;
    return nullptr;
  }
  XmlBoxRecord Filled(Box* box) {
    XmlBoxRecord rec;
    box->FillRecord(rec);
    return rec;
  }
  int LineId(const Box* a, const Box* b) {
    ConnectorLine* line = Model().GetConnectorLines()->FindBetweenEitherWay(a, b);
    return line ? line->GetPosition() + 1 : -1;
  }
  void AddField(const char* name, int kind) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    field->SetFormatKind(kind);
    Model().GetDataFields().AddField(std::move(field));
    // Values are found by the index of their field, so a new field needs a value in all boxes, not
    // just in the one under test.
    List().AddValuesToAllBoxes({ValueText(0, QString())});
  }
};

TEST_F(BoxExchangeTest, IdsAndParentsFollowTheListPositions) {
  ASSERT_GE(List().GetCount(), 6);
  for (Box* box : List().GetBoxes()) {
    const XmlBoxRecord rec = Filled(box);
    SCOPED_TRACE(box->GetText().toStdString());
    // An id is the list position plus one: the box at position 2 has id 3. That leaves -1 free to
    // mean that there is no parent.
    EXPECT_EQ(rec.boxId, box->GetPosition() + 1);
    EXPECT_EQ(rec.parentId, box->IsTopLevel() ? -1 : box->GetParent()->GetPosition() + 1);
    EXPECT_EQ(rec.GetText(), box->GetText());
    EXPECT_EQ(rec.boxType, box->GetBoxType());
    EXPECT_EQ(rec.halfWidth, box->GetHalfSize().cx);
    EXPECT_EQ(rec.shapeId, box->GetFormat().GetShapeCode());
  }
  EXPECT_EQ(Filled(List().GetAt(0)).parentId, -1);
}

TEST_F(BoxExchangeTest, FillsGiveSolidCustomAndGradientColours) {
  Box* box = Find("Start.");
  ASSERT_NE(box, nullptr);
  // With the gradient flag set the colours would come from the fill and not from the style, so it
  // is cleared first.
  box->GetStyle().flags &= static_cast<quint8>(~StyleAttributes::kGradient);
  box->GetStyle().fillColor = kPaletteRed;
  XmlBoxRecord rec = Filled(box);
  EXPECT_EQ(rec.colour1, ColorToHexString(GetPaletteColor(kPaletteRed)));
  EXPECT_TRUE(rec.colour2.isEmpty());

  box->GetStyle().fillColor = kPaletteBlack;
  // Under the black index the record gets the RGB value held in the style, written as two hex
  // digits per part: 1, 2, 3 gives #010203.
  box->GetStyle().SetRgb(StyleAttributes::kFillRgb, RGB(1, 2, 3));
  EXPECT_EQ(Filled(box).colour1, "#010203");

  box->GetStyle().flags |= StyleAttributes::kGradient;
  // From here on the style's fill colour no longer counts; both record colours and the angle come
  // from the fill.
  box->GetFill().colour1 = kPaletteRed;
  box->GetFill().colour2 = kPaletteWhite;
  box->GetFill().angle = 45;
  rec = Filled(box);
  EXPECT_EQ(rec.colour1, ColorToHexString(GetPaletteColor(kPaletteRed)));
  EXPECT_EQ(rec.colour2, ColorToHexString(GetPaletteColor(kPaletteWhite)));
  EXPECT_EQ(rec.angle, 45);
}

TEST_F(BoxExchangeTest, ConnectsListBranchesChildrenLinesAndGotosInOrder) {
  Box* ask = Find("Ask?");
  Box* yes = Find("(yes) Do A.");
  Box* no = Find("(no) Do B.");
  ASSERT_TRUE(ask && yes && no);
  const XmlBoxRecord head = Filled(ask);
  ASSERT_GE(head.options.size(), 2u);
  // Branches keep the order of the script, yes before no. Their linkName is empty, while the entry
  // of a GOTO carries its label there.
  EXPECT_EQ(head.options[0].boxId, yes->GetPosition() + 1);
  EXPECT_EQ(head.options[0].lineId, LineId(ask, yes));
  EXPECT_TRUE(head.options[0].linkName.isEmpty());
  EXPECT_EQ(head.options[1].boxId, no->GetPosition() + 1);

  // The GOTO line continues the numbering after the connector lines.
  Box* from = nullptr;
  for (ListElement* e : Model().GetGotoLines()->GetIndexArray()) from = static_cast<ConnectorLine*>(e)->GetStartBox();
  ASSERT_NE(from, nullptr);
  const XmlBoxRecord rec = Filled(from);
  const auto gotoEntry = std::find_if(rec.options.begin(), rec.options.end(),
                                      [](const XmlOptionItem& o) { return o.linkName == QStringLiteral("L1"); });
  ASSERT_NE(gotoEntry, rec.options.end());
  // GOTO lines are counted on from the connector lines: with n of those, the first GOTO line has
  // id n + 1.
  EXPECT_EQ(gotoEntry->lineId, Model().GetConnectorLines()->GetCount() + 1);
  EXPECT_EQ(gotoEntry->boxId, Find("End.")->GetPosition() + 1);

  // A branch that no line joins to its head names line -1.
  auto* loose = new Box(QStringLiteral("(maybe) Later."));
  // The box becomes a branch and child of the question, but RelinkBoxes is not run again, so no
  // connector line reaches it.
  loose->GetFormat().SetBranch(true);
  List().AddBox(loose);
  ask->AddChild(loose);
  const XmlBoxRecord more = Filled(ask);
  ASSERT_EQ(more.options.size(), head.options.size() + 1);
  EXPECT_EQ(more.options.back().boxId, loose->GetPosition() + 1);
  EXPECT_EQ(more.options.back().lineId, -1);
}

TEST_F(BoxExchangeTest, DataEntriesFormatTheValuesOfEveryField) {
  AddField("Cost", 0);
  AddField("Share", 1);
  Box* box = Find("Start.");
  box->GetDataValues().GetAt(0).SetText(QStringLiteral("cheap"));
  box->GetDataValues().GetAt(1).SetNumber(2.5);
  const XmlBoxRecord rec = Filled(box);
  ASSERT_EQ(rec.dataItems.size(), 2u);
  EXPECT_EQ(rec.dataItems[0], (XmlDataItem{0, "Cost", 0, "cheap", QString()}));
  EXPECT_EQ(rec.dataItems[1].fieldName, "Share");
  // A value without stored text gives its number in the field's format; the exact wording is left
  // open here.
  EXPECT_FALSE(rec.dataItems[1].value.isEmpty());
  EXPECT_TRUE(rec.dataItems[1].formula.isEmpty());
}

TEST_F(BoxExchangeTest, ApplyRecordLocksTheBoxAndTakesOnlyWhatIsGiven) {
  Wire();
  Box* box = Find("Middle.");
  box->GetStyle().flags &= static_cast<quint8>(~StyleAttributes::kGradient);
  box->GetStyle().fillColor = kPaletteRed;
  box->GetFill().angle = 30;
  const int type = box->GetBoxType();
  XmlBoxRecord rec;
  // After Reset a number of -1 means "not given", so box type and fill angle must survive the
  // call. The word NULL says the same for the two colours.
  rec.Reset();
  rec.centreX = 300;
  rec.centreY = 200;
  rec.halfWidth = 40;
  rec.halfHeight = 15;
  rec.colour1 = rec.colour2 = QStringLiteral("NULL");
  rec.shapeId = 17;
  box->ApplyRecord(rec);
  // The record also learns which box it was applied to.
  EXPECT_EQ(rec.box, box);
  EXPECT_EQ(box->GetPositionLock(), kLockAbsolute);
  EXPECT_EQ(box->GetFixedPoint(), Point(300, 200));
  EXPECT_EQ(box->GetHalfSize(), Size(40, 15));
  EXPECT_EQ(box->GetBoxType(), type) << "box type -1";
  EXPECT_EQ(box->GetStyle().fillColor, kPaletteRed) << "NULL colours";
  EXPECT_EQ(box->GetFill().angle, 30) << "fill values of -1";
  EXPECT_EQ(box->GetFormat().GetShapeCode(), 17);

  rec.colour1 = QStringLiteral("#123457");
  rec.colour2.clear();
  rec.boxType = kBoxTypeLoopHead;
  // The missing x alone is enough to leave the fixed point where it was, although y is still
  // given.
  rec.centreX = -1;
  box->ApplyRecord(rec);
  // A given colour is kept as an RGB value under the black index, which is how FillRecord finds it
  // again: #123457 becomes 0x12, 0x34, 0x57.
  EXPECT_EQ(box->GetStyle().fillColor, kPaletteBlack);
  EXPECT_EQ(box->GetStyle().GetRgb(StyleAttributes::kFillRgb), RGB(0x12, 0x34, 0x57));
  EXPECT_EQ(box->GetBoxType(), kBoxTypeLoopHead);
  EXPECT_EQ(box->GetFixedPoint(), Point(300, 200)) << "a position the record lacks";
  EXPECT_EQ(Model().GetSelection()->GetCurrentObject(), nullptr) << "the selection is empty again";
}

TEST_F(BoxExchangeTest, ApplyRecordTextLeavesTheLinesToTheEditorItTellsOfTheBox) {
  Wire();
  Box* box = Find("Start.");
  Box* later = Find("End.");
  // Both line numbers are taken before the change. The new text has three lines, so a shift made
  // by the box itself would show in them.
  const int laterLine = later->GetFirstScriptLine();
  const int lastLine = box->GetLastScriptLine();
  // Set beforehand, so that the 0 checked below has to come from ApplyRecord.
  Model().SetTextGrown(1);
  XmlBoxRecord rec;
  rec.Reset();
  TextRun run;
  run.text = QStringLiteral("Start\nand\nmore.");
  rec.boxRuns.Add(run);
  rec.UpdatePlainText();
  box->ApplyRecord(rec);
  // The Editor writes the text over the box's lines and moves those below;
  // the box alone must not move them as well, or they move twice.
  EXPECT_EQ(later->GetFirstScriptLine(), laterLine);
  EXPECT_EQ(box->GetLastScriptLine(), lastLine);
  EXPECT_EQ(Model().IsTextGrown(), 0);
  const auto entries = log.Take();
  // The message ends in a value that depends on the box, so the check asks for this beginning and
  // for an ending other than 0.
  const std::string told = "editor sent 87a 0 ";
  EXPECT_NE(std::find_if(entries.begin(), entries.end(),
                         [&told](const auto& e) { return std::string(e).rfind(told, 0) == 0 && std::string(e) != told + "0"; }),
            entries.end())
      << "the Editor is told which box changed";
}

TEST_F(BoxExchangeTest, ApplyRecordAddsAttachmentsFieldsAndProperties) {
  Wire();
  AddField("Cost", 0);
  Box* box = Find("Start.");
  XmlBoxRecord rec;
  rec.Reset();
  // The second attachment has no target and is dropped, so one remains.
  rec.attachments = {{1, -1, "plan.doc", "-r", "The plan"}, {2, -1, "", "", "no target"}};
  // Cost is known by name and just receives its value; Owner is new, so a field is added and every
  // box gets a value for it.
  rec.dataItems = {{0, "Cost", 0, "high", ""}, {1, "Owner", 0, "Ann", ""}};
  rec.processInfoNames = {"Owner", "Stage"};
  rec.processInfoValues = {"Ann", "Draft"};
  box->ApplyRecord(rec);
  ASSERT_EQ(box->GetAttachments().GetCount(), 1);
  EXPECT_EQ(box->GetAttachments().GetField(0, 0), "plan.doc");
  EXPECT_NE(std::find(List().GetAttachmentBoxes().begin(), List().GetAttachmentBoxes().end(), box),
            List().GetAttachmentBoxes().end());
  ASSERT_EQ(Model().GetDataFields().GetFieldCount(), 2);
  EXPECT_EQ(Model().GetDataFields().GetField(1)->GetName(), "Owner");
  for (Box* b : List().GetBoxes()) EXPECT_EQ(b->GetDataValues().GetCount(), 2) << "a value in every box";
  EXPECT_EQ(box->GetDataValues().GetAt(0).GetText(), "high");
  EXPECT_EQ(Model().GetProcessFieldNames(), (QStringList{"Owner", "Stage"}));
  EXPECT_EQ(box->GetProcessStrings(), (QStringList{"Ann", "Draft"}));
  const auto entries = log.Take();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "data sent 81c 0 0"), entries.end());

  // Known fields only: the Data view hears nothing.
  box->ApplyRecord(rec);
  // Take empties the log, so these are the messages of the second call alone.
  const auto again = log.Take();
  EXPECT_EQ(std::find(again.begin(), again.end(), "data sent 81c 0 0"), again.end());
}

TEST_F(BoxExchangeTest, RecordsFilledAndAppliedToTheRebuiltLayerComeBackEqual) {
  for (Box* box : List().GetBoxes()) {
    // Centres of 60, 160, 260 and so on differ from box to box, so records swapped between boxes
    // would be noticed, and none equals the -1 of a missing position.
    box->SetCenter({box->GetPosition() * 100 + 60, 80});
    box->GetStyle().penStyle = 2;
    box->GetStyle().lineWidth = 3;
  }
  Find("Start.")->GetStyle().fillColor = kPaletteRed;
  std::vector<XmlBoxRecord> records;
  // emplace_back returns a reference that a later growth of the vector may invalidate, so each
  // record is filled at once.
  for (Box* box : List().GetBoxes()) box->FillRecord(records.emplace_back());

  ViewController other;
  other.SetScriptAndApply(kFixture);
  // The options compared below hold line ids, so the second layer needs its lines joined to its
  // boxes as in the fixture.
  other.GetModel()->GetConnectorLines()->RelinkBoxes();
  BoxList& rebuilt = *other.GetModel()->GetBoxList();
  ASSERT_EQ(rebuilt.GetCount(), List().GetCount());
  std::vector<int> map(records.size());
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<int>(i);
  // All records are applied before the first box is read back, so an apply that disturbed another
  // box would show.
  for (std::size_t i = 0; i < records.size(); ++i) rebuilt.GetAt(map[i])->ApplyRecord(records[i]);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Box* box = rebuilt.GetAt(static_cast<int>(i));
    // No layout runs to bring the box to its fixed point, so this is done by hand before
    // FillRecord reads the centre.
    box->SetCenter(box->GetFixedPoint());
    XmlBoxRecord again;
    box->FillRecord(again);
    const XmlBoxRecord& first = records[i];
    SCOPED_TRACE(box->GetText().toStdString());
    EXPECT_EQ(again.boxId, first.boxId);
    EXPECT_EQ(again.parentId, first.parentId);
    EXPECT_EQ(again.boxType, first.boxType);
    EXPECT_EQ(again.clusterLayout, first.clusterLayout);
    EXPECT_EQ(again.centreX, first.centreX);
    EXPECT_EQ(again.centreY, first.centreY);
    EXPECT_EQ(again.halfWidth, first.halfWidth);
    EXPECT_EQ(again.colour1, first.colour1);
    EXPECT_EQ(again.colour2, first.colour2);
    EXPECT_EQ(again.angle, first.angle);
    EXPECT_EQ(again.shapeId, first.shapeId);
    EXPECT_EQ(again.border.style, first.border.style);
    EXPECT_EQ(again.border.weight, first.border.weight);
    EXPECT_EQ(again.border.colour, first.border.colour);
    EXPECT_EQ(again.options, first.options);
    EXPECT_EQ(again.processInfoValues, first.processInfoValues);
  }
}

}  // namespace
}  // namespace vorrel::test
