// The lane commands: insert, remove, merge, split, equalize, scale,
// reverse and rotate, with the edges and texts that follow them.

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/deployment_table.h"
#include "engine/platform/message_beep.h"

#include "lane_offsets.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorrel {
namespace {

using test::Offsets;

// Walks the headers in lane order, so comparing the result checks the order of the lanes along
// with their texts.
QStringList FirstTexts(const DeploymentHeaderList& list) {
  QStringList texts;
  for (const DeploymentHeader* h = list.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
    texts << h->GetFirstBandText();
  return texts;
}

// Counts the beeps during its lifetime and then gives the former handler back. The handler holds
// the address of this object, so it has to stay where it was made.
class BeepCounter {
 public:
  BeepCounter() {
    m_old = SetBeepHandler([this](unsigned) { ++count; });
  }
  ~BeepCounter() { SetBeepHandler(m_old); }
  int count = 0;

 private:
  std::function<void(unsigned)> m_old;
};

// The text that a new header gets from inserting and splitting. It is compared exactly, including
// the space before the line break.
const QString kNewHeader = QStringLiteral("New \r\nHeader");

// One command on a default table of three columns and three rows, with the whole state expected
// after it. Offsets are the far boundaries of the lanes, counted from the edge of the lanes
// rectangle: the first column's 129 stands at x = 99 + 129 = 228.
struct LaneCase {
  const char* name;
  int layout;
  int selectColumn;  // -1: none
  int selectRow;
  std::function<void(DeploymentTable&)> command;
  std::vector<int> columns;
  QStringList columnTexts;
  std::vector<int> rows;
  Rect table;
  Rect lanes;
  // Whether the command leaves the text layout pending, not whether a lane has moved: merging the
  // last column changes nothing and still expects true.
  bool changed = true;
};

// Layout 0: table (50, 70, 486, 362), lanes (99, 119, 486, 362).
const std::vector<LaneCase>& LaneCases() {
  // A new lane is as wide as its neighbour, so an inserted column takes the right edge from 486 to
  // 486 + 129 = 615, and removing one takes it back to 357. Splitting keeps the edges and halves
  // the lane in whole numbers: 129 + 129 / 2 is 193, and for rows 81 + 81 / 2 is 121.
  static const std::vector<LaneCase> cases = {
      {"insert after the second column",
       0,
       1,
       -1,
       [](DeploymentTable& t) { t.InsertHeaderAfter(); },
       {129, 258, 387, 516},
       {"1", "2", kNewHeader, "3"},
       {81, 162, 243},
       {50, 70, 615, 362},
       {99, 119, 615, 362}},
      {"insert before the first row",
       0,
       -1,
       0,
       [](DeploymentTable& t) { t.InsertHeaderBefore(); },
       {129, 258, 387},
       {"1", "2", "3"},
       {81, 162, 243, 324},
       {50, 70, 486, 443},
       {99, 119, 486, 443}},
      {"insert without a selection",
       0,
       -1,
       -1,
       [](DeploymentTable& t) { t.InsertHeaderAfter(); },
       {129, 258, 387},
       {"1", "2", "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362},
       false},
      {"remove the first column",
       0,
       0,
       -1,
       [](DeploymentTable& t) { t.RemoveSelectedHeader(); },
       {129, 258},
       {"2", "3"},
       {81, 162, 243},
       {50, 70, 357, 362},
       {99, 119, 357, 362}},
      {"merge the second column with the third",
       0,
       1,
       -1,
       [](DeploymentTable& t) { t.MergeWithNext(); },
       {129, 387},
       {"1", "2\r\n3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"merge the last column does nothing",
       0,
       2,
       -1,
       [](DeploymentTable& t) { t.MergeWithNext(); },
       {129, 258, 387},
       {"1", "2", "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"split the second column",
       0,
       1,
       -1,
       [](DeploymentTable& t) { t.SplitHeader(); },
       {129, 193, 258, 387},
       {"1", "2", kNewHeader, "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"split the second row",
       0,
       -1,
       1,
       [](DeploymentTable& t) { t.SplitHeader(); },
       {129, 258, 387},
       {"1", "2", "3"},
       {81, 121, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"equalize columns over 400",
       0,
       -1,
       -1,
       [](DeploymentTable& t) {
         // 499 - 99 makes the lanes 400 wide, which three doesn't divide. The inner boundaries are
         // cut to 133 and 266, and the last one lands on 400 exactly, so no gap is left at the
         // edge. The width comes from the lanes rectangle, not from the old offsets.
         t.SetLanesRect({99, 119, 499, 362});
         t.EqualizeHeaders(0);
       },
       {133, 266, 400},
       {"1", "2", "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 499, 362}},
      {"equalize rows",
       0,
       -1,
       -1,
       [](DeploymentTable& t) {
         // Puts the rows out of balance first. The argument 1 stands for the rows and 0 for the
         // columns, so the rows return to 243 / 3 = 81 each.
         t.GetRowHeaders().GetFirstHeader()->SetLaneOffset(10);
         t.EqualizeHeaders(1);
       },
       {129, 258, 387},
       {"1", "2", "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"reverse columns of 50, 100, 150",
       0,
       -1,
       -1,
       [](DeploymentTable& t) {
         // As boundaries these are widths of 50, 100 and 150. Reversed, the widths are 150, 100
         // and 50, which add up to boundaries at 150, 250 and 300. The total stays 300 although
         // the lanes are 387 wide, so the reversal works from the offsets and leaves the edges
         // alone. The array has one entry for each of the three default columns.
         int offsets[] = {50, 150, 300};
         int i = 0;
         for (DeploymentHeader* h = t.GetColumnHeaders().GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
           h->SetLaneOffset(offsets[i++]);
         t.ReverseOrder(0);
       },
       {150, 250, 300},
       {"3", "2", "1"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362}},
      {"scale columns",
       0,
       -1,
       -1,
       [](DeploymentTable& t) { t.GetColumnHeaders().ScaleTo(774); },
       {258, 516, 774},
       {"1", "2", "3"},
       {81, 162, 243},
       {50, 70, 486, 362},
       {99, 119, 486, 362},
       false},
  };
  return cases;
}

// Runs each case on a table of its own that belongs to no model. The layout is set before the
// lanes are built, and the selection before the command, since inserting, removing, merging and
// splitting act on the selected header.
TEST(DeploymentTableLanes, CommandsMoveOffsetsTextsAndEdges) {
  for (const LaneCase& c : LaneCases()) {
    SCOPED_TRACE(c.name);
    DeploymentTable table;
    table.SetHeaderLayout(c.layout);
    table.BuildDefaultLanes();
    if (c.selectColumn >= 0) table.GetColumnHeaders().GetHeaderAt(c.selectColumn)->SetSelected(1);
    if (c.selectRow >= 0) table.GetRowHeaders().GetHeaderAt(c.selectRow)->SetSelected(1);
    // Cleared just before the command, so that a flag found afterwards was raised by the command
    // itself.
    table.SetTextLayoutPending(false);
    c.command(table);
    EXPECT_EQ(Offsets(table.GetColumnHeaders()), c.columns);
    EXPECT_EQ(FirstTexts(table.GetColumnHeaders()), c.columnTexts);
    EXPECT_EQ(Offsets(table.GetRowHeaders()), c.rows);
    EXPECT_EQ(table.GetTableRect(), c.table);
    EXPECT_EQ(table.GetLanesRect(), c.lanes);
    EXPECT_EQ(table.IsTextLayoutPending(), c.changed);
  }
}

TEST(DeploymentTableLanes, RemovingStopsAtOneLaneAndThenBeeps) {
  BeepCounter beeps;
  DeploymentTable table;
  table.SetHeaderLayout(0);
  table.BuildDefaultLanes();
  for (DeploymentHeader* h = table.GetRowHeaders().GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h))
    h->SetSelected(1);
  // All three rows are selected, but one has to remain. Two are removed without a beep, and the
  // lanes end at 119 + 81 = 200.
  table.RemoveSelectedHeader();
  EXPECT_EQ(Offsets(table.GetRowHeaders()), std::vector<int>{81});
  EXPECT_EQ(table.GetLanesRect(), Rect(99, 119, 486, 200));
  EXPECT_EQ(table.GetTableRect().bottom, 200);
  EXPECT_EQ(table.GetRowHeaders().GetFirstSelectedHeader(), nullptr);
  EXPECT_EQ(beeps.count, 0);
  // The removal has cleared the selection, so the remaining row is selected again. With a single
  // lane nothing can be removed, and the command beeps and leaves the lane as it is.
  table.GetRowHeaders().GetFirstHeader()->SetSelected(1);
  table.RemoveSelectedHeader();
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(Offsets(table.GetRowHeaders()), std::vector<int>{81});
}

TEST(DeploymentTableLanes, MergingJoinsBothBandTexts) {
  DeploymentHeaderList list;
  // New lanes carry their number as text in both bands. That is where the "1" in the joined second
  // band comes from, as no text is set there for the first header.
  list.CreateLanes(2, 100);
  list.GetHeaderAt(0)->SetFirstBandText("A");
  list.GetHeaderAt(1)->SetFirstBandText("B");
  list.GetHeaderAt(1)->SetSecondBandText("b");
  list.GetHeaderAt(0)->SetSelected(1);
  list.MergeSelectedWithNext();
  ASSERT_EQ(list.GetHeaderCount(), 1);
  EXPECT_EQ(list.GetFirstHeader()->GetFirstBandText(), "A\r\nB");
  EXPECT_EQ(list.GetFirstHeader()->GetSecondBandText(), "1\r\nb");
  // The merged lane takes over the far boundary of its neighbour, so the total width stays 200.
  EXPECT_EQ(list.GetFirstHeader()->GetLaneOffset(), 200);
  EXPECT_FALSE(list.HasSelection());
}

// The direction is 1 for clockwise and -1 for counter-clockwise. The four flags and the rectangle
// are what is expected after the turn.
struct RotateCase {
  const char* name;
  int direction;
  int layout;
  bool left, top, right, bottom;
  Rect table;
};

// The bands move around lanes that stay in place. Clockwise, the top band goes to the right and
// the left one to the top, so the table reaches from 119 - 49 = 70 to 486 + 49 = 535.
// Counter-clockwise, the top band goes to the left and the left one to the bottom, which gives 50
// and 411.
TEST(DeploymentTableLanes, RotationTurnsBandsTextsAndMemberDirections) {
  // Layout 0: top and left bands; lanes (99, 119, 486, 362) stay.
  const RotateCase cases[] = {
      {"clockwise", 1, 0, false, true, true, false, {99, 70, 535, 362}},
      {"counter-clockwise", -1, 0, true, false, false, true, {50, 119, 486, 411}},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeploymentTable table;
    table.SetHeaderLayout(c.layout);
    table.BuildDefaultLanes();
    // Four different texts, one for each band, hidden bands included, so that each can be followed
    // to its new place.
    table.GetColumnHeaders().GetHeaderAt(0)->SetFirstBandText("top");
    table.GetColumnHeaders().GetHeaderAt(0)->SetSecondBandText("bottom");
    table.GetRowHeaders().GetHeaderAt(0)->SetFirstBandText("left");
    table.GetRowHeaders().GetHeaderAt(0)->SetSecondBandText("right");
    Box member;
    // Starts at the value from which the turn has to wrap round: 3 for clockwise and 0 for
    // counter-clockwise.
    member.GetFormat().Set(BoxFormat::Field::Orientation, c.direction > 0 ? 3 : 0);
    table.AppendMember(&member);
    table.Rotate(c.direction);
    const DeploymentHeaderList& columns = table.GetColumnHeaders();
    const DeploymentHeaderList& rows = table.GetRowHeaders();
    EXPECT_EQ(rows.GetFirstBandShown() != 0, c.left);
    EXPECT_EQ(columns.GetFirstBandShown() != 0, c.top);
    EXPECT_EQ(rows.GetSecondBandShown() != 0, c.right);
    EXPECT_EQ(columns.GetSecondBandShown() != 0, c.bottom);
    EXPECT_EQ(table.GetLanesRect(), Rect(99, 119, 486, 362));
    EXPECT_EQ(table.GetTableRect(), c.table);
    // Former columns are rows, scaled to the lanes' height, and the other
    // way round.
    EXPECT_EQ(Offsets(rows), (std::vector<int>{81, 162, 243}));
    // 129 * 243 / 387 is 81 and 81 * 387 / 243 is 129. With three even lanes each way the numbers
    // look untouched, so it is the texts below that show the two lists have changed places.
    EXPECT_EQ(Offsets(columns), (std::vector<int>{129, 258, 387}));
    if (c.direction > 0) {
      // The old top texts stand in the right band now.
      EXPECT_EQ(rows.GetFirstHeader()->GetSecondBandText(), "top");
      EXPECT_EQ(columns.GetFirstHeader()->GetFirstBandText(), "left");
      EXPECT_EQ(member.GetFormat().Get(BoxFormat::Field::Orientation), 0) << "3 turns on to 0";
    } else {
      EXPECT_EQ(rows.GetFirstHeader()->GetFirstBandText(), "top");
      EXPECT_EQ(columns.GetFirstHeader()->GetFirstBandText(), "right");
      EXPECT_EQ(member.GetFormat().Get(BoxFormat::Field::Orientation), 3) << "0 turns back to 3";
    }
    EXPECT_TRUE(member.HasState(Box::kRotated));
  }
}

TEST(DeploymentTableLanes, ScalingAndEqualizingDamagedLanesNeverDivideByZero) {
  DeploymentHeaderList list;
  // Lanes without width have a total of 0, which scaling would divide by. The inner boundaries
  // then become -1 and the last one is set to the target of 90. Equalizing doesn't depend on the
  // old offsets, so it brings such a list back to even lanes.
  list.CreateLanes(3, 0);
  list.ScaleTo(90);
  EXPECT_EQ(Offsets(list), (std::vector<int>{-1, -1, 90}));
  list.Equalize(90);
  EXPECT_EQ(Offsets(list), (std::vector<int>{30, 60, 90}));
  DeploymentHeaderList empty;
  // With no headers the number of lanes is 0 as well, and the three calls have to leave the list
  // empty.
  empty.Equalize(90);
  empty.ScaleTo(90);
  empty.Reverse();
  EXPECT_EQ(empty.GetHeaderCount(), 0);
}

}  // namespace
}  // namespace vorrel
