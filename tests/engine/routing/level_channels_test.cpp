/*
 * Checks the table that gives each layout level a vertical band and the right edge of what stands
 * on it. A test adds boxes to a small model, sizes the table for them, then writes edges or builds
 * contours and reads the results back. Marked boxes shape the far contour and flagged boxes the
 * near one, and the gap between the two is measured level by level. The longer tests apply random
 * changes and compare the table with a plain scan or with a list of expected edges kept beside it.
 * Boxes have to be added before the table is allocated, because its size follows from their
 * levels.
 */
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/routing/level_channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace vorrel {
namespace {

class LevelChannelsTest : public ::testing::Test {
 protected:
  // Spacing is 20 across and 30 down; the expected numbers in the tests below are built from these
  // two values.
  LevelChannelsTest() {
    model.SetSpacing({20, 30});
    table.SetModel(&model);
  }

  // A box on a level, centred at x, 2 * halfWidth wide, 2 * halfHeight high.
  Box* Add(Box* parent, int level, int x, int halfWidth = 10, int halfHeight = 10) {
    auto* box = new Box(QStringLiteral("box"));
    list.AddBox(box);
    (parent ? parent : model.GetRootBox())->AddChild(box);
    box->SetLayoutLevel(level);
    // The centre's y is 0 for each box, so the expected bands come from levels and half heights,
    // not from where the boxes stand.
    box->SetCenter({x, 0});
    box->SetHalfSize({halfWidth, halfHeight});
    return box;
  }
  // Call this once the boxes are on their levels: a deepest level of 3 gives 13 records, 5 gives
  // 15, and a layer without boxes gives 0.
  void Prepare() {
    table.Allocate();
    table.AllocateBounds();
  }
  // Levels past the end of the list keep the edges they have: {0, 1, 100, 7} writes levels 0 to 3
  // only.
  void SetEdges(const std::vector<int>& edges) {
    for (std::size_t i = 0; i < edges.size(); ++i) table.SetRightEdge(static_cast<int>(i), edges[i]);
  }
  // Reads the records directly, unfilled edges of 0 or 1 included, whereas FilledEdgesFrom gives
  // kNoBound for those.
  std::vector<int> Edges() {
    std::vector<int> edges;
    for (int i = 0; i < table.GetCount(); ++i) edges.push_back(table.GetLevel(i)->rightEdge);
    return edges;
  }
  // The filled right edges from the level to the last, as a contour is saved.
  std::vector<int> FilledEdgesFrom(int level) const {
    std::vector<int> edges;
    for (int i = level; i < table.GetCount(); ++i) edges.push_back(table.GetFilledRightEdge(i));
    return edges;
  }
  std::vector<int> FarBounds(int to) const {
    std::vector<int> out;
    for (int i = 0; i <= to; ++i) out.push_back(table.GetFarBound(i));
    return out;
  }
  // Flagged boxes form the near contour, through their left edges; Mark below picks the boxes of
  // the far contour, through their right edges.
  void Flag(std::initializer_list<Box*> boxes) {
    for (Box* box : boxes) box->SetState(Box::kSubtreeMark, true);
  }
  void Mark(std::initializer_list<Box*> boxes) {
    for (Box* box : boxes) box->SetMark(1);
  }
  void Connect(Box* start, Box* end) { lines->Add(new ConnectorLine(start, end, nullptr)); }

  // Must stay the first member: list and lines are initialised from it, and table, which is given
  // its address, is destroyed before it.
  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  LineList* lines = model.GetConnectorLines();
  LevelChannels table;
};

TEST_F(LevelChannelsTest, ALayerWithoutBoxesHasAnEmptyTable) {
  Prepare();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetLevel(0), nullptr);
  table.PlaceLevels();
  EXPECT_TRUE(FilledEdgesFrom(0).empty());
  EXPECT_EQ(table.MinGap(0), 0);
  EXPECT_EQ(table.SpreadMax(-1, -1), 0);
  table.Build();
  table.BuildFarBounds();
  EXPECT_EQ(table.GetFarBound(0), LevelChannels::kNoBound);
}

TEST_F(LevelChannelsTest, BandsAreStackedOneSpacingApartBelowTheContentTop) {
  Box* top = Add(nullptr, 0, 0, 10, 10);
  Box* second = Add(top, 1, 0, 10, 20);
  // This box is 60 high but not in scope. If it were measured, level 1 would end at 177 instead of
  // 157.
  Box* outOfScope = Add(top, 1, 0, 10, 30);
  Box* deepest = Add(second, 3, 0, 10, 15);
  for (Box* box : {top, second, deepest}) box->SetState(Box::kInScope, true);
  Prepare();
  ASSERT_EQ(table.GetCount(), 13);

  table.MeasureScope();
  table.PlaceLevels();
  struct Band {
    int level;
    int top;
    int bottom;
  };
  // Level 0 is 20 high, from 67 to 87, and a gap of 30 puts level 1 at 117. Levels 2 and 4 to 12
  // have no box, so they have no height but still take their gap: 277 + 8 * 30 = 517 for level 12.
  for (const Band& b : {Band{0, 67, 87}, Band{1, 117, 157}, Band{2, 187, 187}, Band{3, 217, 247}, Band{4, 277, 277},
                        Band{12, 517, 517}}) {
    EXPECT_EQ(table.GetLevel(b.level)->top, b.top) << b.level;
    EXPECT_EQ(table.GetLevel(b.level)->bottom, b.bottom) << b.level;
  }

  // A subtree measures its own boxes; a laid-out sideways diagram starts
  // one horizontal spacing in.
  model.SetDiagramDirection(3);
  table.MeasureSubtree(outOfScope);
  table.PlaceLevels();
  EXPECT_EQ(table.GetLevel(0)->top, 20);
  EXPECT_EQ(table.GetLevel(0)->bottom, 40);
  // Level 0 ends at 40, so level 1 starts at 40 + 30 = 70, and the subtree's box adds its 60.
  EXPECT_EQ(table.GetLevel(1)->bottom, 70 + 60);
  EXPECT_EQ(top->GetSubtreeFlag(), 1);
  EXPECT_EQ(second->GetSubtreeFlag(), 0);
  EXPECT_EQ(table.GetLevelExtent(nullptr), Point());
}

// The last level is exclusive, a reversed range is swapped, and -1 as last means the table's end.
// The result is the first level that holds the widest edge: 50 stands on levels 1 and 2, so the
// whole table gives 1. For {5, 2}, levels 2 to 4 become 50 and level 5 keeps its 5.
TEST_F(LevelChannelsTest, SpreadMaxGivesARangeItsWidestEdge) {
  Add(nullptr, 3, 0);
  Prepare();
  struct Case {
    int first;
    int last;
    int result;
    std::vector<int> edges;
  };
  const std::vector<int> start{10, 50, 50, 30, 0, 5, 0, 0, 0, 0, 0, 0, 0};
  for (const Case& c : {Case{-1, -1, 1, std::vector<int>(13, 50)},
                        Case{5, 2, 2, {10, 50, 50, 50, 50, 5, 0, 0, 0, 0, 0, 0, 0}},
                        Case{6, 9, 6, start},
                        Case{3, -1, 3, {10, 50, 50, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}}}) {
    SetEdges(start);
    EXPECT_EQ(table.SpreadMax(c.first, c.last), c.result) << c.first << " " << c.last;
    EXPECT_EQ(Edges(), c.edges) << c.first << " " << c.last;
  }
}

TEST_F(LevelChannelsTest, RightEdgesArePlacedJoinedRaisedAndCopied) {
  Box* box = Add(nullptr, 2, 0, 30);
  Box* lower = Add(box, 5, 400, 30);
  Prepare();
  SetEdges({0, 1, 100, 7});
  // Level 2 is filled to 100, so the centre goes to 100 + 20 spacing + 30 half width = 150, and
  // the level's edge moves on to 180.
  table.PlaceRightOf(box);
  EXPECT_EQ(box->GetCenter().x, 150);
  EXPECT_EQ(table.GetLevelExtent(box), Point(180, 0));

  // Joining gives both levels the wider edge, so the second call carries the 180 on to level 3,
  // which had 7.
  table.JoinLevels(1, 2);
  table.JoinLevels(2, 3);
  EXPECT_EQ((std::vector<int>{Edges()[1], Edges()[2], Edges()[3]}), (std::vector<int>{180, 180, 180}));
  // Raises levels 2 to 4 to the right edge of the lower box, 400 + 30 = 430. The lower box's own
  // level 5 is left out and stays 0.
  table.RaiseRange(box, lower);
  EXPECT_EQ((std::vector<int>{Edges()[2], Edges()[4], Edges()[5]}), (std::vector<int>{430, 430, 0}));
  // The ends are swapped and the negative one is cut to 0, so levels 0 to 4 gain 10.
  table.AddToRange(5, -3, 10);
  EXPECT_EQ((std::vector<int>{Edges()[0], Edges()[4], Edges()[5]}), (std::vector<int>{10, 440, 0}));
  // The end is cut to the table's 15 levels, so levels 11 to 14 get 1.
  table.SetRange(11, 99, 1);
  EXPECT_EQ(Edges()[12], 1);

  // Level 10 holds 0 and levels 11 to 14 hold 1; both values count as unfilled.
  EXPECT_EQ(FilledEdgesFrom(10), std::vector<int>(5, LevelChannels::kNoBound));
  const std::vector<int> fromTwo = FilledEdgesFrom(2);
  // The first value of the list belongs to level 2, not level 0. Level 1 has a filled edge of 190
  // but gets no far bound.
  table.SetFarBoundsFrom(2, &fromTwo);
  EXPECT_EQ(FarBounds(5), (std::vector<int>{-1, -1, 440, 440, 440, -1}));
  // A null list clears the far bounds from that level on.
  table.SetFarBoundsFrom(2, nullptr);
  EXPECT_EQ(table.GetFarBound(2), LevelChannels::kNoBound);
}

// A decision saves the run of filled levels below its branch as its end
// and widest edge: an edge of 0 or 1 ends it, and so does the table's end.
TEST_F(LevelChannelsTest, AFilledRunEndsAtTheFirstUnfilledLevelWithItsWidestEdge) {
  Add(nullptr, 5, 0);
  Prepare();
  SetEdges({50, 2, 300, 120, 1, 80, 90, 0, 0, 0, 0, 0, 0, 0, 0});
  const struct {
    int from;
    int widestBefore;
    int end;
    int widest;
  } cases[] = {
      {0, -1, 4, 300},   // up to the level of edge 1
      {2, 400, 4, 400},  // a wider edge before the run stays
      {4, -1, 4, -1},    // an unfilled level starts no run
      {5, -1, 7, 90},
      {7, -1, 7, -1},
      {15, -1, 15, -1},  // past the table
  };
  for (const auto& c : cases) {
    int widest = c.widestBefore;
    EXPECT_EQ(table.GetFilledRunEnd(c.from, widest), c.end) << c.from;
    EXPECT_EQ(widest, c.widest) << c.from;
  }
  SetEdges({50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190});
  int widest = -1;
  // No unfilled level stops this run, so it ends at the table's count, and the widest edge comes
  // from the very last level.
  EXPECT_EQ(table.GetFilledRunEnd(3, widest), table.GetCount());
  EXPECT_EQ(widest, 190);
}

// The run is read from a summary of blocks of levels kept as the edges
// change: a table hundreds of levels deep, changed by every operation that
// writes an edge, answers as a scan of its records does, from every level.
TEST_F(LevelChannelsTest, AFilledRunReadsTheEdgesAsTheyStandAfterEveryKindOfChange) {
  Box* top = Add(nullptr, 0, 40);
  Box* deep = Add(top, 700, 90);
  Prepare();
  // A fixed seed repeats the same sequence with a given standard library, so a failing round can
  // be run again.
  std::mt19937 random(132);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int count = table.GetCount();
  // All levels start filled, so the first runs span the whole table before later writes break them
  // up.
  for (int level = 0; level < count; ++level) table.SetRightEdge(level, pick(2, 900));
  for (int round = 0; round < 400; ++round) {
    const int a = pick(0, count - 1);
    const int b = pick(0, count - 1);
    switch (pick(0, 6)) {
      case 0: table.ExtendLevel(a, pick(-5, 1200)); break;
      // About one write in four leaves the level unfilled, which splits a run in two.
      case 1: table.SetRightEdge(a, pick(0, 3) == 0 ? pick(-5, 1) : pick(2, 1200)); break;
      case 2: table.JoinLevels(a, b); break;
      case 3: table.SpreadMax(std::min(a, b), std::max(a, b)); break;
      case 4: table.AddToRange(a, b, pick(-300, 300)); break;
      case 5: table.SetRange(a, std::min(a + pick(0, 90), count), pick(-1, 1000)); break;
      // The upper box moves to a random level, which may also lie below the deep box's 700, so the
      // range is given in either order.
      default: deep->SetCenterX(pick(0, 1500)); top->SetLayoutLevel(a); table.RaiseRange(top, deep); break;
    }
    // The step goes from 1 to 7 with the round, so one round in seven asks from each level and the
    // others stay cheap.
    for (int from = 0; from <= count; from += 1 + round % 7) {
      int end = from;
      int scanned = -1;
      for (; end < count && table.GetFilledRightEdge(end) != LevelChannels::kNoBound; ++end)
        scanned = std::max(scanned, table.GetLevel(end)->rightEdge);
      int widest = -1;
      ASSERT_EQ(table.GetFilledRunEnd(from, widest), end) << round << " from " << from;
      ASSERT_EQ(widest, scanned) << round << " from " << from;
    }
  }
}

// The tree layout keeps the lower part of a long flow as a band of levels
// moved by one offset: read, summed into runs and taken as a snapshot, its
// edges are those of a table whose levels each moved alone, and a write
// into it puts it back first while one beside it leaves it kept.
TEST_F(LevelChannelsTest, ABandMovedByOneOffsetReadsAsIfEveryLevelMovedAlone) {
  Box* top = Add(nullptr, 0, 40);
  Add(top, 300, 90);
  Prepare();
  std::mt19937 random(132);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int count = table.GetCount();
  std::vector<int> expected(static_cast<std::size_t>(count));
  for (int level = 0; level < count; ++level) {
    // About one level in ten starts at 1, unfilled, so runs are short at first and a band can't be
    // joined just anywhere.
    expected[static_cast<std::size_t>(level)] = pick(0, 9) == 0 ? 1 : pick(2, 900);
    table.SetRightEdge(level, expected[static_cast<std::size_t>(level)]);
  }
  const auto at = [&expected](int level) -> int& { return expected[static_cast<std::size_t>(level)]; };
  // These two mirror the band the table should hold, end exclusive; both are 0 when there is none.
  int bandFirst = 0;
  int bandEnd = 0;
  int kept = 0;
  for (int round = 0; round < 400; ++round) {
    const int a = pick(0, count - 1);
    const int b = std::min(a + pick(0, 40), count);
    const bool had = table.HasBand();
    bool touched = false;
    switch (pick(0, 4)) {
      case 0:
      case 1: {
        // A kept band grows only upwards: the joined levels must end where it starts. Without a
        // band, a new one may end anywhere.
        const int end = had ? bandFirst : pick(1, count);
        const int first = std::max(0, end - pick(1, 60));
        bool filled = true;
        for (int level = first; level < end; ++level) filled = filled && at(level) > 1;
        // Only filled levels are joined to a band, so a stretch with an edge of 1 in it is passed
        // over.
        if (!filled) break;
        table.JoinBand(first, end);
        bandFirst = first;
        if (!had) bandEnd = end;
        break;
      }
      case 2: {
        const int dx = pick(0, 200);
        // Without a band this must change nothing: the mirror is then 0 to 0 and the loop below
        // moves no level.
        table.MoveBand(dx);
        for (int level = bandFirst; level < bandEnd; ++level) at(level) += dx;
        break;
      }
      case 3: {
        const int right = pick(2, 1500);
        // Any extension inside the band counts as a write, even when the new edge is narrower and
        // the level keeps its old one.
        touched = a >= bandFirst && a < bandEnd;
        table.ExtendLevel(a, right);
        at(a) = std::max(at(a), right);
        break;
      }
      default: {
        touched = a < bandEnd && b > bandFirst;
        table.SpreadMax(a, b);
        int widest = 0;
        for (int level = a; level < b; ++level) widest = std::max(widest, at(level));
        for (int level = a; level < b; ++level) at(level) = widest;
        break;
      }
    }
    // A kept band stays unless the change wrote into it.
    if (had) {
      // Checked only if a band was there before the change, since a join may just have made the
      // first one.
      ASSERT_EQ(table.HasBand(), !touched) << round;
    }
    if (!table.HasBand()) bandFirst = bandEnd = 0;
    kept += table.HasBand() ? 1 : 0;
    for (int level = 0; level < count; ++level)
      ASSERT_EQ(table.GetFilledRightEdge(level), at(level) > 1 ? at(level) : LevelChannels::kNoBound) << round;
    for (int from = 0; from <= count; from += 1 + round % 5) {
      int end = from;
      int scanned = -1;
      for (; end < count && at(end) > 1; ++end) scanned = std::max(scanned, at(end));
      int widest = -1;
      ASSERT_EQ(table.GetFilledRunEnd(from, widest), end) << round << " from " << from;
      ASSERT_EQ(widest, scanned) << round << " from " << from;
    }
  }
  // Guards the test itself: if bands were hardly ever kept, the comparisons above would pass
  // without trying them.
  EXPECT_GT(kept, 100);
  std::vector<int> snapshot;
  // The snapshot is taken before the band is settled, so it has to include an offset that is still
  // pending.
  for (const LevelRecord& record : table.TakeSnapshot().levels) snapshot.push_back(record.rightEdge);
  EXPECT_EQ(snapshot, expected);
  // Edges() reads the records themselves, so the band's offset has to be written into them first.
  table.SettleBand();
  EXPECT_FALSE(table.HasBand());
  EXPECT_EQ(Edges(), expected);
}

// The gap is the smallest near bound minus far bound over the shared levels. In the first case
// level 1 gives 130 - 100 = 30 and level 2 gives 200 - 150 = 50, so 30 wins; starting at level 2
// leaves 50. Overlap gives a negative gap, and no shared level gives 0.
TEST_F(LevelChannelsTest, MinimumGapsWithAndWithoutSharedLevels) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> farBoxes;   // level, x of a marked box
    std::vector<std::pair<int, int>> nearBoxes;  // level, x of a flagged box
    int from;
    int gap;
  };
  // Boxes are 20 wide: a far box at x ends at x + 10, a near box starts at x - 10.
  const std::vector<Case> cases{
      {"two shared levels", {{1, 90}, {2, 140}}, {{1, 140}, {2, 210}}, 0, 30},
      {"from the second level", {{1, 90}, {2, 140}}, {{1, 140}, {2, 210}}, 2, 50},
      {"overlapping contours", {{1, 90}}, {{1, 80}}, 0, -30},
      {"no shared level", {{1, 90}, {2, 140}}, {{3, 140}, {4, 210}}, 0, 0},
      {"a level without a near box ends the walk", {{1, 90}, {2, 90}, {3, 90}}, {{1, 200}, {3, 110}}, 1, 90},
      {"the near contour goes on below its deepest box", {{1, 90}, {2, 90}, {3, 90}}, {{1, 200}, {2, 120}}, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.RemoveAll();
    Box* holder = Add(nullptr, 0, 0);
    for (auto [level, x] : c.farBoxes) Mark({Add(holder, level, x)});
    for (auto [level, x] : c.nearBoxes) Flag({Add(holder, level, x)});
    Prepare();
    // The far contour comes first, because the near one is carried down below its deepest box as
    // far as the far one reaches.
    table.BuildFarBounds();
    table.Build();
    EXPECT_EQ(table.MinGap(c.from), c.gap);
  }
}

TEST_F(LevelChannelsTest, TheFarContourFollowsALeafsLineDownToItsEndBox) {
  Box* head = Add(nullptr, 0, 0);
  Box* leaf = Add(head, 1, 100);
  Box* end = Add(head, 4, 50);
  Box* parent = Add(head, 1, 300);
  Add(parent, 2, 300);
  Connect(leaf, end);
  // The parent has a child, so its line is not followed; otherwise levels 2 and 3 would read 310
  // instead of the leaf's 110.
  Connect(parent, end);
  Mark({leaf, parent});
  Prepare();
  table.BuildFarBounds();
  // Level 1 takes the wider of 110 and 310. The leaf's 110 then holds on levels 2 and 3 and stops
  // before level 4, where the unmarked end box adds nothing.
  EXPECT_EQ(FarBounds(5), (std::vector<int>{-1, 310, 110, 110, -1, -1}));
}

TEST_F(LevelChannelsTest, NearContourTakesDeeperBranchCentresAndCarriesTheFarContourBelowALoop) {
  Box* decision = Add(nullptr, 1, 200);
  decision->GetFormat().SetBoxType(kBoxTypeIfHead);
  Box* branch = Add(decision, 2, 120);
  branch->GetFormat().SetBranch(true);
  Box* besideBranch = Add(decision, 1, 400);
  besideBranch->GetFormat().SetBranch(true);
  Box* loop = Add(nullptr, 4, 500);
  loop->GetFormat().SetBoxType(kBoxTypeLoopHead);
  Flag({decision, loop});
  Prepare();
  // One value, for level 4 alone; the 77 expected on levels 5 to 13 is carried down from it below
  // the loop.
  const std::vector<int> farBelow{77};
  table.SetFarBoundsFrom(4, &farBelow);
  table.Build();
  // The decision's own left edge is 190. The branch one level deeper pulls the bound to its
  // centre, 120, not to its left edge at 110.
  EXPECT_EQ(table.GetNearBound(1), 120);
  EXPECT_EQ(table.GetNearBound(4), 490);
  EXPECT_EQ(table.GetFarBound(5), 77);
  EXPECT_EQ(table.GetFarBound(13), 77);
  // Below the deepest flagged box the near contour stays at its left edge
  // as far as the far contour reaches.
  EXPECT_EQ(table.GetNearBound(5), 490);
  EXPECT_EQ(table.GetNearBound(13), 490);
}

}  // namespace
}  // namespace vorrel
