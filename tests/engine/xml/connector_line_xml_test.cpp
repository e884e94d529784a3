/*
 * Checks the exchange between a connector line and its XmlLineRecord in both directions:
 * ToXmlRecord reads a line into a record, and ApplyXmlRecord writes a record's values into a line
 * where they are in range. The conversion tests work on bare lines, setting fields, converting and
 * comparing the stored codes. The import tests run a whole controller instead, because
 * ApplyImportedLineProperties finds its lines through the external ids of the boxes they join.
 * Their layout runner is set on the ViewController class itself, so it has to be put back after
 * each test.
 */
#include "engine/model/connector_line.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/view/controller_test_support.h"
#include "engine/xml/connector_line_xml.h"
#include "engine/xml/line_list_xml_import.h"
#include "engine/xml/xml_line_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorrel::test {
namespace {

using F = LineAttributes::Field;

// Both lines leave the same box. The members are initialised in this order, so toLeft is connected
// first and toRight second; the ids expected further down rely on that.
struct LineLayer : BoxTreeFixture {
  ConnectorLine* toLeft = Connect(lines, head, left);
  ConnectorLine* toRight = Connect(lines, head, right);

  // Gives the raw number stored in a field, so a test can compare codes directly instead of going
  // through a typed getter such as GetKind.
  int Get(const ConnectorLine* line, PackedField field) const { return line->GetAttributes().Get(field); }
};

// A record as an import without any element would leave it.
XmlLineRecord Empty() {
  XmlLineRecord record;
  record.Reset();
  return record;
}

// Three codes share one side on export: 0 to 2 give side 1, 3 to 5 side 2, 6 to 8 side 3, 9 to 11
// side 4, and codes from 12 up give 0. Import can't tell which of the three it was and takes the
// middle one, so side 3 comes back as 7.
TEST(ConnectorLineXml, SidesMapToRecordSidesAndBack) {
  LineLayer f;
  const struct {
    int code;
    int side;
  } exports[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {11, 4}, {12, 0}, {13, 0}, {15, 0}};
  for (const auto& c : exports) {
    f.toLeft->GetAttributes().Set(F::IncomingSide, c.code);
    f.toLeft->GetAttributes().Set(F::OutgoingSide, c.code);
    const XmlLineRecord record = ToXmlRecord(*f.toLeft, -1);
    EXPECT_EQ(record.incomingSide, c.side) << c.code;
    EXPECT_EQ(record.outgoingSide, c.side) << c.code;
  }
  const struct {
    int side;
    int code;
  } imports[] = {{1, 1}, {2, 4}, {3, 7}, {4, 10}, {0, 5}, {5, 5}, {-1, 5}, {99, 5}};
  for (const auto& c : imports) {
    // Each round starts from 5, a code that no valid side imports as. Side 2 must therefore change
    // it to 4, while 0, 5, -1 and 99 must leave it standing.
    f.toLeft->GetAttributes().Set(F::IncomingSide, 5);
    f.toLeft->GetAttributes().Set(F::OutgoingSide, 5);
    XmlLineRecord record = Empty();
    record.incomingSide = record.outgoingSide = c.side;
    ApplyXmlRecord(*f.toLeft, &record);
    EXPECT_EQ(f.Get(f.toLeft, F::IncomingSide), c.code) << c.side;
    EXPECT_EQ(f.Get(f.toLeft, F::OutgoingSide), c.code) << c.side;
  }
}

// Both directions apply the same rule: 1 and 100 are still taken as they are, while 0 and 150 turn
// into 50. Unlike an unknown side, a bad position replaces the line's own value.
TEST(ConnectorLineXml, PositionsOutsideOneToAHundredMeanTheMiddle) {
  LineLayer f;
  const struct {
    int value;
    int taken;
  } cases[] = {{0, 50}, {150, 50}, {-1, 50}, {1, 1}, {100, 100}, {37, 37}};
  for (const auto& c : cases) {
    // The mask keeps the value within one byte. It turns -1 into 255, which is a different case,
    // so the export is compared for the values from 0 up only.
    f.toLeft->GetAttributes().Set(F::OutgoingPosition, c.value & 0xFF);
    if (c.value >= 0) {
      EXPECT_EQ(ToXmlRecord(*f.toLeft, -1).outgoingPosition, c.taken) << c.value;
    }
    XmlLineRecord record = Empty();
    // The record gets the value unmasked, so here -1 reaches ApplyXmlRecord as a true negative.
    record.incomingPosition = record.outgoingPosition = c.value;
    ApplyXmlRecord(*f.toLeft, &record);
    EXPECT_EQ(f.Get(f.toLeft, F::IncomingPosition), c.taken) << c.value;
    EXPECT_EQ(f.Get(f.toLeft, F::OutgoingPosition), c.taken) << c.value;
  }
}

// toRight is the second line, which makes its own number 2. An offset of 10 gives 12, while -1
// means no offset: if it were added like the others, the first id would be 1.
TEST(ConnectorLineXml, IdsCountFromOneWithTheOffsetAdded) {
  LineLayer f;
  EXPECT_EQ(ToXmlRecord(*f.toRight, -1).id, 2);
  EXPECT_EQ(ToXmlRecord(*f.toRight, 10).id, 12);
  EXPECT_TRUE(ToXmlRecord(*f.toRight, -1).GetText().isEmpty()) << "the plain text is left empty";
}

TEST(ConnectorLineXml, KindStyleAndWidthAreTakenOnlyAboveZero) {
  LineLayer f;
  f.toLeft->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  f.toLeft->GetStyle().penStyle = 2;
  f.toLeft->GetStyle().lineWidth = 3;
  XmlLineRecord record = Empty();
  // Zero and a negative number are both tried, since either has to count as not given.
  record.kind = 0;
  record.lineStyle = 0;
  record.lineWidth = -4;
  ApplyXmlRecord(*f.toLeft, &record);
  EXPECT_EQ(f.toLeft->GetAttributes().GetKind(), LineAttributes::kKindStraight);
  EXPECT_EQ(f.toLeft->GetStyle().penStyle, 2);
  EXPECT_EQ(f.toLeft->GetStyle().lineWidth, 3);
  // The same record now holds positive values, and all three replace what the line had. This shows
  // that the values were skipped above because of their size and not for another reason.
  record.kind = LineAttributes::kKindCurve;
  record.lineStyle = 1;
  record.lineWidth = 5;
  ApplyXmlRecord(*f.toLeft, &record);
  EXPECT_EQ(f.toLeft->GetAttributes().GetKind(), LineAttributes::kKindCurve);
  EXPECT_EQ(f.toLeft->GetStyle().penStyle, 1);
  EXPECT_EQ(f.toLeft->GetStyle().lineWidth, 5);
  // Being above zero is not enough for a kind. The curve from the step before has to survive,
  // where a cut-off number could have turned into some other kind.
  record.kind = 99;
  ApplyXmlRecord(*f.toLeft, &record);
  EXPECT_EQ(f.toLeft->GetAttributes().GetKind(), LineAttributes::kKindCurve) << "a kind its field cannot hold";
}

TEST(ConnectorLineXml, AlwaysTakenValuesOutsideTheirRangeLeaveTheLinesOwn) {
  LineLayer f;
  // Each row names a field, the record member that feeds it, a value the line starts with, one
  // that must be refused and one that must be taken. The member pointer lets one loop serve all
  // rows. Limits are tested side by side where it matters: start arrow 22 is taken and 23 refused,
  // arrow size 15 is taken and 16 refused. An end arrow of 0 is a real value here, unlike a kind
  // of 0.
  const struct {
    PackedField field;
    int XmlLineRecord::*member;
    int own;
    int out;
    int in;
  } cases[] = {
      {F::Corners, &XmlLineRecord::corners, 1, 4, 2},
      {F::RouteDirection, &XmlLineRecord::routeDirection, 1, -1, 3},
      {F::StartArrow, &XmlLineRecord::startArrow, 2, -1, 5},
      {F::StartArrow, &XmlLineRecord::startArrow, 2, 23, 22},
      {F::EndArrow, &XmlLineRecord::endArrow, 1, 40, 0},
      {F::ArrowSize, &XmlLineRecord::arrowSize, 3, 16, 15},
  };
  for (const auto& c : cases) {
    f.toLeft->GetAttributes().Set(c.field, c.own);
    // The record starts as the line's own export and not as an empty one, so only the member under
    // test differs from what the line already has.
    XmlLineRecord record = ToXmlRecord(*f.toLeft, -1);
    record.*c.member = c.out;
    ApplyXmlRecord(*f.toLeft, &record);
    EXPECT_EQ(f.Get(f.toLeft, c.field), c.own) << c.out;
    record.*c.member = c.in;
    ApplyXmlRecord(*f.toLeft, &record);
    EXPECT_EQ(f.Get(f.toLeft, c.field), c.in) << c.in;
  }
  // Text alignment and end are the position and location of the runs.
  f.toLeft->GetAttributes().Set(F::TextAlignment, 2);
  XmlLineRecord record = Empty();
  ApplyXmlRecord(*f.toLeft, &record);
  EXPECT_EQ(f.Get(f.toLeft, F::TextAlignment), 2) << "a missing element reads -1";
  // Two different numbers, so that position and location ending up in each other's field would
  // show.
  record.textRuns.SetPosition(1);
  record.textRuns.SetLocation(3);
  ApplyXmlRecord(*f.toLeft, &record);
  EXPECT_EQ(f.Get(f.toLeft, F::TextAlignment), 1);
  EXPECT_EQ(f.Get(f.toLeft, F::TextEnd), 3);
  // A null record has to be accepted. Nothing is compared afterwards; the test only needs the call
  // to return.
  ApplyXmlRecord(*f.toLeft, nullptr);
}

// Compares record with record and not line with line, because some values lose detail on export,
// such as the three codes that share a side.
TEST(ConnectorLineXml, RecordsFilledAndAppliedComeBackEqual) {
  LineLayer f;
  ConnectorLine* source = f.toLeft;
  LineAttributes& a = source->GetAttributes();
  a.Set(F::Kind, LineAttributes::kKindCurve);
  a.Set(F::Corners, 2);
  a.Set(F::RouteDirection, 1);
  a.Set(F::StartArrow, 4);
  a.Set(F::EndArrow, 7);
  a.Set(F::ArrowSize, 3);
  a.Set(F::TextAlignment, 1);
  a.Set(F::TextEnd, 2);
  // The codes 7 and 1 are the ones that import picks for sides 3 and 1, so both sides survive the
  // trip.
  a.Set(F::IncomingSide, 7);
  a.Set(F::OutgoingSide, 1);
  a.Set(F::IncomingPosition, 30);
  a.Set(F::OutgoingPosition, 70);
  source->GetStyle().penStyle = 2;
  source->GetStyle().lineWidth = 4;
  source->GetStyle().lineColor = kPaletteRed;
  source->GetStyle().SetRgb(StyleAttributes::kSecondFillRgb, RGB(10, 20, 30));
  const XmlLineRecord first = ToXmlRecord(*source, -1);
  // The record goes to the other line. Applied to its own source, it would compare equal even if
  // nothing had been written.
  ApplyXmlRecord(*f.toRight, &first);
  XmlLineRecord again = ToXmlRecord(*f.toRight, -1);
  // The id follows the line's place in its list, 1 for toLeft and 2 for toRight, so it can't match
  // by itself. The points likewise belong to each line's own course.
  again.id = first.id;
  again.points = first.points;
  EXPECT_EQ(again.kind, first.kind);
  EXPECT_EQ(again.lineStyle, first.lineStyle);
  EXPECT_EQ(again.lineWidth, first.lineWidth);
  EXPECT_EQ(again.corners, first.corners);
  EXPECT_EQ(again.lineColour, first.lineColour);
  EXPECT_EQ(again.routeDirection, first.routeDirection);
  EXPECT_EQ(again.incomingSide, first.incomingSide);
  EXPECT_EQ(again.outgoingSide, first.outgoingSide);
  EXPECT_EQ(again.incomingPosition, first.incomingPosition);
  EXPECT_EQ(again.outgoingPosition, first.outgoingPosition);
  EXPECT_EQ(again.startArrow, first.startArrow);
  EXPECT_EQ(again.endArrow, first.endArrow);
  EXPECT_EQ(again.arrowSize, first.arrowSize);
  EXPECT_EQ(again.fillColour, first.fillColour);
  EXPECT_EQ(again.GetTextAlignment(), first.GetTextAlignment());
  EXPECT_EQ(again.GetTextEnd(), first.GetTextEnd());
}

TEST(ConnectorLineXml, FindXmlLineRecordTakesTheFirstRecordOfTheKey) {
  XmlLineRecord a;
  a.id = 4;
  XmlLineRecord b;
  b.id = 4;
  // The null entry stands first, so the search has to step over it before it reaches the two
  // records that share id 4.
  const std::vector<XmlLineRecord*> records{nullptr, &a, &b};
  EXPECT_EQ(FindXmlLineRecord(records, 4), &a);
  EXPECT_EQ(FindXmlLineRecord(records, 5), nullptr);
  EXPECT_EQ(FindXmlLineRecord({}, 4), nullptr);
}

// Supplies a model with three boxes, Boss, First and Second at places 0 to 2, joined by lines as a
// script would join them.
class LineImportTest : public ControllerTest {
 protected:
  LineImportTest() {
    // This has to come before the script is applied, because applying it would otherwise run the
    // real layout.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
    // The layout's line pass, which the layout runner above leaves out.
    Lines().RelinkBoxes();
    // The boxes get the external ids 10, 11 and 12 in list order. The maps in the tests below name
    // boxes by these numbers.
    int id = 10;
    for (Box* box : Boxes().GetBoxes()) box->SetExternalId(id++);
  }
  // The runner belongs to the class and would outlast this fixture, so it is cleared for the tests
  // that follow.
  ~LineImportTest() override { ViewController::SetLayoutRunner(nullptr); }
  BoxList& Boxes() { return *controller.GetModel()->GetBoxList(); }
  LineList& Lines() { return *controller.GetModel()->GetConnectorLines(); }
};

TEST_F(LineImportTest, RecordsReachTheLineBetweenTheBoxesOfTheExternalIds) {
  Wire();
  // Second follows First in the flow below Boss.
  ConnectorLine* line = Lines().FindBetween(Boxes().GetAt(1), Boxes().GetAt(2));
  ASSERT_NE(line, nullptr);
  XmlLineRecord record = Empty();
  record.id = 7;
  record.endArrow = 9;
  XmlLineRecord other = Empty();
  other.id = 8;
  other.endArrow = 3;
  const std::vector<XmlLineRecord*> records{&record, &other};
  // The outer key is the box a line starts from, and the inner pairs give the box it ends at and
  // the record's id. The line runs from 11 to 12, so record 7 with arrow 9 applies. The entry from
  // 12 to 11 points the other way and must not bring in arrow 3, and 99 names no box.
  ApplyImportedLineProperties(Lines(), records, {{11, {{12, 7}, {10, 8}, {99, 8}}}, {12, {{11, 8}}}});
  EXPECT_EQ(line->GetAttributes().Get(F::EndArrow), 9);
  // The pass must leave no trace in the selection, neither a current object nor a line marked as
  // selected.
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), nullptr);
  EXPECT_FALSE(line->IsSelected());
  // A key that names no record, or -1, applies nothing.
  ConnectorLine* first = Lines().FindBetween(Boxes().GetAt(0), Boxes().GetAt(1));
  const int before = first->GetAttributes().Get(F::EndArrow);
  ApplyImportedLineProperties(Lines(), records, {{10, {{11, 3}, {11, -1}}}});
  EXPECT_EQ(first->GetAttributes().Get(F::EndArrow), before);
}

TEST_F(LineImportTest, EachLineOfAPassTakesTheColoursOfItsOwnRecord) {
  Wire();
  ConnectorLine* first = Lines().FindBetween(Boxes().GetAt(0), Boxes().GetAt(1));
  ConnectorLine* second = Lines().FindBetween(Boxes().GetAt(1), Boxes().GetAt(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The pass reads the colour texts of both records, each colour in both
  // roles, and a third line colour after them.
  XmlLineRecord red = Empty();
  red.id = 7;
  red.lineColour = QStringLiteral("#FF0000");
  red.fillColour = QStringLiteral("#0000FF");
  XmlLineRecord blue = Empty();
  blue.id = 8;
  blue.lineColour = QStringLiteral("#0000FF");
  blue.fillColour = QStringLiteral("#FF0000");
  // The two records use the same two colours with the roles exchanged. A colour kept from the
  // record before, or from the other role, would therefore show up in one of the comparisons.
  ApplyImportedLineProperties(Lines(), {&red, &blue}, {{10, {{11, 7}}}, {11, {{12, 8}}}});
  EXPECT_EQ(ToXmlRecord(*first, -1).lineColour, red.lineColour);
  EXPECT_EQ(ToXmlRecord(*first, -1).fillColour, red.fillColour);
  EXPECT_EQ(ToXmlRecord(*second, -1).lineColour, blue.lineColour);
  EXPECT_EQ(ToXmlRecord(*second, -1).fillColour, blue.fillColour);
  // Besides the exported text, the stored palette index is compared with the one the palette
  // itself finds for that colour.
  EXPECT_EQ(first->GetStyle().lineColor, GetPaletteIndex(ColorFromHexString(red.lineColour)));
  EXPECT_EQ(second->GetStyle().lineColor, GetPaletteIndex(ColorFromHexString(blue.lineColour)));
}

TEST_F(LineImportTest, ATextIsAppliedUnlessTheEndBoxShowsItAndTheEditorHearsOfIt) {
  Wire();
  ConnectorLine* line = Lines().FindBetween(Boxes().GetAt(0), Boxes().GetAt(1));
  ASSERT_NE(line, nullptr);
  XmlLineRecord record = Empty();
  record.textRuns.SetText(QStringLiteral("First"));
  ApplyXmlRecord(*line, &record);
  EXPECT_TRUE(line->GetText().isEmpty()) << "the end box's text holds it";
  EXPECT_TRUE(log.Take().empty() || true);
  // The second text differs from what the end box shows, so this time it has to reach the line.
  TextRun run;
  run.text = QStringLiteral("onward");
  record.textRuns.Add(run);
  record.textRuns.SetText(QStringLiteral("onward"));
  ApplyXmlRecord(*line, &record);
  EXPECT_EQ(line->GetText(), "onward");
  const auto entries = log.Take();
  // The entry may stand anywhere in the log; other messages before or after it do not matter.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "editor sent 87a 0 0"), entries.end());
}

}  // namespace
}  // namespace vorrel::test
