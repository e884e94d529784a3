/*
 * Checks how a record of outgoing branches normalises, draws, sorts, walks and names them, and how
 * a layer builds such records from a script. The first tests use a small fixture that owns
 * targets, lines and links, while the record is handed raw pointers to them, so the fixture must
 * outlive what it is asked. Later tests lay out a script, call BuildBranchRecords, and only then
 * query boxes and the layer. Connector line branches come before link and GOTO branches
 * throughout, and many index checks rest on that order. The last test covers the neighbour table
 * built from GOTO lines.
 */
#include "engine/model/script_layer.h"

#include "engine/model/box.h"
#include "engine/model/branch_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/goto_table.h"
#include "engine/model/link_entry.h"
#include "engine/util/random_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorrel {
namespace {

using test::ScriptLayerTest;

// A record of line branches with the given probabilities to boxes of their
// own, and link branches after them.
class Branches {
 public:
  // Lines are added before links, so record index, target index and creation order agree until the
  // record is sorted. With {10, 20} and {30}, indices 0 and 1 are lines and index 2 is the link.
  explicit Branches(const std::vector<int>& lineProbabilities, const std::vector<int>& linkProbabilities = {}) {
    for (int p : lineProbabilities) {
      lines.push_back(std::make_unique<ConnectorLine>());
      lines.back()->SetProbability(p);
      record.AddLineBranch(NewTarget(), lines.back().get());
    }
    // The record gets the address of each vector element below. Without the reserve, a growing
    // vector would move its entries and leave earlier addresses dangling. Lines need none of this,
    // as each has its own heap allocation.
    links.reserve(linkProbabilities.size());
    for (int p : linkProbabilities) {
      links.emplace_back();
      links.back().m_probability = static_cast<quint8>(p);
      // The size is read after emplace_back, so labels count from 1 while target names count from
      // 0: the first link is L1.
      links.back().m_label = QStringLiteral("L%1").arg(links.size());
      record.AddLinkBranch(NewTarget(), &links.back());
    }
  }
  // The name takes the size before the push and the position takes the size after it minus one, so
  // both carry the same number: the third target is T2 at position 2.
  Box* NewTarget() {
    targets.push_back(std::make_unique<Box>(QStringLiteral("T%1").arg(targets.size())));
    targets.back()->SetPosition(static_cast<int>(targets.size()) - 1);
    return targets.back().get();
  }
  // Reads in the record's current order, so the result shows a sort, whereas Target() keeps
  // indexing by creation.
  std::vector<int> Probabilities() const {
    std::vector<int> out;
    for (int i = 0; i < record.GetCount(); ++i) out.push_back(record.GetProbability(i));
    return out;
  }
  Box* Target(int i) const { return targets[static_cast<std::size_t>(i)].get(); }

  std::vector<std::unique_ptr<Box>> targets;
  std::vector<std::unique_ptr<ConnectorLine>> lines;
  std::vector<LinkEntry> links;
  BranchRecord record;
};

// A 100 beside smaller values acts as a share still to be filled: 70 and 100 become 70 and 30, and
// three times 100 gives 33 each, the remainder being dropped. Links count too, so a line of 100
// beside a link of 40 gets 60. In the last case 70 + 60 already exceeds 100, so the values stay as
// they are and the record is marked inconsistent.
TEST(BranchRecord, NormalisesProbabilities) {
  struct Case {
    std::vector<int> lines;
    std::vector<int> links;
    std::vector<int> expected;
    int inconsistent;
  };
  const Case cases[] = {
      {{100, 100}, {}, {50, 50}, 0},
      {{100, 100, 100}, {}, {33, 33, 33}, 0},
      {{70, 100}, {}, {70, 30}, 0},
      {{60, 60}, {}, {50, 50}, 0},
      {{30, 40}, {}, {30, 40}, 1},
      {{50}, {}, {100}, 0},
      {{100}, {}, {100}, 0},
      {{50, 50}, {}, {50, 50}, 0},
      {{0, 100}, {}, {0, 100}, 0},
      {{100}, {40}, {60, 40}, 0},
      {{70, 60, 100}, {}, {70, 60, 100}, 1},  // nothing left to share
  };
  for (const Case& c : cases) {
    Branches b(c.lines, c.links);
    // The return value is the reverse of the flag: 1 for a consistent record, 0 for an
    // inconsistent one. A record with no branches counts as consistent.
    EXPECT_EQ(b.record.Normalize(), c.inconsistent ? 0 : 1);
    EXPECT_EQ(b.Probabilities(), c.expected);
    EXPECT_EQ(b.record.IsInconsistent(), c.inconsistent);
  }
  EXPECT_EQ(Branches({}).record.Normalize(), 1);
}

// With {20, 0, 80} a draw of 20 is met by the first sum, while 21 passes the sums 20 and 20 and
// stops at 100, giving branch 2. A draw of 31 lies beyond the total of {30, 0} yet still lands on
// the branch that has a probability. Only zeros give -1.
TEST(BranchRecord, ADrawTakesTheFirstBranchWhoseRunningSumReachesItAndNeverOneOfProbabilityZero) {
  struct Case {
    std::vector<int> probabilities;
    int draw;
    int branch;
  };
  const Case cases[] = {
      {{0, 100}, 1, 1},   {{0, 100}, 100, 1}, {{50, 50}, 1, 0},  {{50, 50}, 50, 0},
      {{50, 50}, 51, 1},  {{50, 50}, 100, 1}, {{30, 0}, 31, 0},  {{0, 30}, 31, 1},
      {{20, 0, 80}, 20, 0}, {{20, 0, 80}, 21, 2}, {{0, 0}, 1, -1},
  };
  for (const Case& c : cases) {
    const Branches b(c.probabilities);
    EXPECT_EQ(b.record.ChooseByDraw(c.draw), c.branch) << "draw " << c.draw;
  }
}

TEST(BranchRecord, RandomPicksFromTheProgramsGeneratorSkipBranchesOfProbabilityZero) {
  RandomGenerator& generator = GetGlobalRandomGenerator();
  // The generator is shared by the program, so its seed is put back after the 2000 picks and later
  // users see the same sequence as without this test.
  const qint32 seed = generator.seed;
  Branches b({0, 50, 0, 50});
  int picked[4] = {};
  for (int i = 0; i < 2000; ++i) {
    const Box* target = b.record.PickRandom();
    for (int t = 0; t < 4; ++t) picked[t] += target == b.Target(t) ? 1 : 0;
  }
  generator.seed = seed;
  EXPECT_EQ(picked[0], 0);
  EXPECT_EQ(picked[2], 0);
  EXPECT_GT(picked[1], 0);
  EXPECT_GT(picked[3], 0);
  // The two counts must add up to the number of picks, which also rules out a null or unknown
  // target, since neither would be tallied.
  EXPECT_EQ(picked[1] + picked[3], 2000);
  EXPECT_EQ(Branches({}).record.PickRandom(), nullptr);
}

TEST(BranchRecord, PicksTheMostProbableAndTellsProbabilitiesOfTargets) {
  Branches b({30, 70, 70});
  EXPECT_EQ(b.record.PickMostProbable(), b.Target(1)) << "the first of equal ones";
  EXPECT_EQ(b.record.GetProbabilityOf(b.Target(2)), 70);
  EXPECT_EQ(b.record.GetProbabilityOf(nullptr), 0);
  Box elsewhere;
  EXPECT_EQ(b.record.GetProbabilityOf(&elsewhere), 0);
  Branches one({40});
  EXPECT_EQ(one.record.PickMostProbable(), one.Target(0));
  EXPECT_EQ(one.record.PickRandom(), one.Target(0));
  EXPECT_EQ(one.record.GetProbabilityOf(one.Target(0)), 0) << "a single branch has no probability to tell";
  // Index 3 is one past the end: reading gives -1, and the write after it must leave the three
  // stored values unchanged.
  EXPECT_EQ(b.record.GetProbability(3), -1);
  b.record.SetProbability(3, 5);
  EXPECT_EQ(b.Probabilities(), (std::vector<int>{30, 70, 70}));
}

// Branch 0 holds the whole 100, so the draw is certain and the result can be checked exactly.
// Branch 2 has probability 0 but shares group 2, so it is brought along, and the return value is
// still the drawn target.
TEST(BranchRecord, AGroupPickBringsEveryTargetOfTheDrawnGroup) {
  Branches b({100, 0, 0});
  b.record.SetGroup(0, 2);
  b.record.SetGroup(2, 2);
  BoxArray out;
  EXPECT_EQ(b.record.PickRandomGroup(out), b.Target(0));
  EXPECT_EQ(out, (BoxArray{b.Target(0), b.Target(2)}));
  // Group 0 ties the drawn branch to no other, so only its own target arrives, although branch 2
  // is still in group 2.
  b.record.SetGroup(0, 0);
  out.clear();
  b.record.PickRandomGroup(out);
  EXPECT_EQ(out, (BoxArray{b.Target(0)}));
  EXPECT_TRUE(out.Contains(b.Target(0)));
  EXPECT_FALSE(out.Contains(nullptr));
}

TEST(BranchRecord, WalksSortsAndNamesItsBranches) {
  Branches b({10, 20}, {30});
  // Moves the first target from position 0 to 5, behind the second at 1. The link's target at 2
  // would sort between them if links took part, so its staying last shows that only lines are
  // reordered.
  b.Target(0)->SetPosition(5);
  b.Target(0)->GetFormat().Set(BoxFormat::Field::BoxType, kBoxTypeLoopUntil);
  b.record.SortByTarget();
  EXPECT_EQ(b.record.GetTarget(0), b.Target(1));
  EXPECT_EQ(b.record.GetTarget(1), b.Target(0));
  EXPECT_EQ(b.record.GetTarget(2), b.Target(2)) << "link branches stay behind the lines";
  EXPECT_EQ(b.Probabilities(), (std::vector<int>{20, 10, 30})) << "lines move with their targets";
  EXPECT_EQ(b.record.FirstUntilTarget(), b.Target(0));
  EXPECT_EQ(b.record.FirstNonUntilTarget(), b.Target(1));

  EXPECT_EQ(b.record.NextTarget(), b.Target(1));
  EXPECT_EQ(b.record.NextTarget(), b.Target(0));
  // One step back makes the next call return the same target again. The walk then goes on into the
  // link branch and ends with null.
  b.record.PreviousTarget();
  EXPECT_EQ(b.record.NextTarget(), b.Target(0));
  EXPECT_EQ(b.record.NextTarget(), b.Target(2));
  EXPECT_EQ(b.record.NextTarget(), nullptr);

  // The fixture gives its lines no end box, so this one is joined to its target by hand. It is
  // lines[1] by creation but index 0 in the sorted record.
  b.lines[1]->SetEndBox(b.Target(1));
  EXPECT_EQ(b.record.GetBranchText(0), QStringLiteral("T1"));
  EXPECT_EQ(b.record.GetBranchText(2), QStringLiteral("L1"));
  EXPECT_EQ(b.record.GetTargetText(1), QStringLiteral("T0"));
  EXPECT_EQ(b.record.GetBranchText(3), QString());
  EXPECT_EQ(b.record.MarkLineTo(b.Target(1)), b.lines[1].get());
  EXPECT_TRUE(b.lines[1]->HasFlag(ConnectorLine::kPathMark));
  EXPECT_EQ(b.record.MarkLineTo(b.Target(2)), nullptr) << "a link branch has no line";
}

// --- Records of a layer.

TEST_F(ScriptLayerTest, BranchRecordsFollowTheLinesOfTheLayer) {
  Apply(Script({"Title", "", "[HEAD]",
                "Start.",            // 0
                "[GOTO = E]",
                "Is it late?",       // 1
                "\t(Yes) Go home.",  // 2
                "\t(No) Work on.",   // 3
                "[LOOP = 3]",
                "Count items.",      // 4
                "\tTake one.",       // 5
                "[UNTIL]",
                "All counted.",      // 6
                "[LABEL = E]",
                "Done."}));          // 7
  // Records are built from the laid out statements, so this has to follow Apply and precede the
  // lookups.
  list.BuildBranchRecords(statements);
  const BranchRecord* start = list.GetBranchRecord(At(0));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetCount(), 2);
  EXPECT_EQ(start->GetTarget(0), At(1));
  EXPECT_EQ(start->GetTarget(1), At(7)) << "the GOTO branch comes after the connector lines";
  EXPECT_EQ(start->GetProbability(0), 50);
  const BranchRecord* ask = list.GetBranchRecord(At(1));
  ASSERT_EQ(ask->GetCount(), 2) << "the hidden direct line is no branch";
  EXPECT_EQ(ask->GetTarget(0), At(2));
  EXPECT_EQ(ask->GetTarget(1), At(3));
  EXPECT_EQ(list.GetBranchRecord(At(4))->GetLoopCount(), 3);
  // A box without successors still has a record, only an empty one, unlike the loose box below,
  // which has none.
  EXPECT_TRUE(list.GetBranchRecord(At(7))->IsEmpty());

  EXPECT_EQ(At(1)->GetMostLikelySuccessor(), At(2));
  EXPECT_EQ(At(1)->GetProbabilityOf(At(3)), 50);
  BoxArray targets;
  At(0)->CollectLineTargets(targets);
  EXPECT_EQ(targets, (BoxArray{At(1), At(7)}));
  // With null as the first argument the line to box 2 stays unmarked.
  At(1)->MarkLineTo(nullptr, At(2));
  EXPECT_FALSE(lines->FindBetween(At(1), At(2))->HasFlag(ConnectorLine::kPathMark));

  Box loose;
  EXPECT_EQ(loose.GetBranchRecord(), nullptr);
  EXPECT_EQ(loose.GetRandomSuccessor(), nullptr);
  EXPECT_EQ(loose.GetProbabilityOf(At(0)), 0);
}

TEST_F(ScriptLayerTest, ALinkToBranchLeadsToTheLinkLabelOfTheLayer) {
  Apply(Script({"Title", "", "[HEAD]",
                "Ask?",
                "[LINKTO = away]",
                "\t(Yes) Go.",
                "\t(No) Stay.",
                "[LINK = away]",
                "Elsewhere."}));
  list.BuildBranchRecords(statements);
  const BranchRecord* ask = list.GetBranchRecord(At(0));
  ASSERT_NE(ask, nullptr);
  ASSERT_EQ(ask->GetCount(), 3);
  EXPECT_EQ(ask->GetLineCount(), 2);
  EXPECT_EQ(ask->GetTarget(2), At(3));
  EXPECT_EQ(ask->GetBranchText(2), QStringLiteral("away"));
  // Three branches share 100 in whole numbers, so the link gets 33 like a line would.
  EXPECT_EQ(ask->GetProbability(2), 33);
}

TEST_F(ScriptLayerTest, ABoxComesFromItsParentOrTheFirstVisibleLineIntoIt) {
  Apply(Script({"Title", "", "[HEAD]",
                "Start.",                  // 0
                "[GOTO = T]",
                "Is it late?",             // 1
                "\t(Yes) Go home.",        // 2
                "\t(No) Work on.",         // 3
                "[LABEL = T]",
                "Done."}));                // 4
  EXPECT_EQ(At(0)->GetPreviousInPath(), nullptr) << "a top-level box";
  EXPECT_EQ(At(2)->GetPreviousInPath(), At(1));
  EXPECT_EQ(At(4)->GetPreviousInPath(), lines->FindByEndBox(At(4))->GetStartBox())
      << "the direct line from the IF is hidden: the first line into the box";
  EXPECT_TRUE(At(4)->GetPreviousInPath() == At(2) || At(4)->GetPreviousInPath() == At(3));
  // Hiding both lines from the IF branches leaves the GOTO line from box 0 as the visible way in.
  for (Box* branch : {At(2), At(3)}) lines->FindBetween(branch, At(4))->SetVisible(false);
  EXPECT_EQ(At(4)->GetPreviousInPath(), At(0)) << "then the GOTO line";
}

TEST_F(ScriptLayerTest, TheGotoTableHoldsEachNeighbourOnceAndPassesOverForeignBoxes) {
  Apply(Script({"Title", "", "[HEAD]", "A.", "B.", "C."}));
  // The same pair is connected twice, yet each end must list the other once. The line to the
  // foreign box adds neither a successor nor a node.
  for (int i = 0; i < 2; ++i) Connect(gotoLines, At(0), At(2));
  Box foreign;
  Connect(gotoLines, At(1), &foreign);
  GotoTable& table = list.GetGotoTable();
  table.Rebuild();
  table.FillFromGotoLines();
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.FindNode(At(0))->successors, (std::vector<Box*>{At(2)}));
  EXPECT_EQ(table.FindNode(At(2))->predecessors, (std::vector<Box*>{At(0)}));
  EXPECT_TRUE(table.FindNode(At(1))->successors.empty());
  EXPECT_EQ(table.FindNode(&foreign), nullptr);
  table.Free();
  EXPECT_EQ(table.GetCount(), 0);
  // One of these lines ends at a local box that is destroyed before the fixture is torn down, so
  // the lines are removed first.
  gotoLines->RemoveAll();
}

}  // namespace
}  // namespace vorrel
