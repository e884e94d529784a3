#include "engine/layout/level_assigner.h"

#include "layout_fixture.h"

#include <functional>

namespace vorrel {
namespace {

using test::LayoutFixture;

class LevelAssignerTest : public LayoutFixture {
 protected:
  std::vector<int> Assign() {
    LevelAssigner assigner;
    assigner.BindModel(&model);
    assigner.FillTable();
    assigner.AssignAll();
    return Levels();
  }
  std::vector<int> Slots() {
    std::vector<int> values;
    for (Box* box : list.GetBoxes()) values.push_back(box->GetAlternation());
    return values;
  }
};

// Trees of the level handlers, each with its levels in list order.
struct LevelCase {
  const char* name;
  std::function<void(LevelAssignerTest&)> build;
  std::vector<int> levels;
};

class LevelTable : public LevelAssignerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, GivesEveryBoxTheLevelOfItsStyle) {
  GetParam().build(*this);
  EXPECT_EQ(Assign(), GetParam().levels);
}

// A fishbone as its script makes it, every box the only child of the one
// before it; hidden and collapsed name boxes of the chain by their place.
void FishboneChain(LevelAssignerTest& t, int length, int hidden = -1, int collapsed = -1) {
  std::vector<Box*> chain;
  for (int i = 0; i < length; ++i)
    chain.push_back(t.AddStyled(i ? chain.back() : nullptr, kBoxTypeTreeHead, kFishboneStyle));
  if (hidden >= 0) chain[static_cast<std::size_t>(hidden)]->GetFormat().SetVisible(false);
  if (collapsed >= 0) chain[static_cast<std::size_t>(collapsed)]->GetFormat().Set(BoxFormat::Field::ExpandState, 0);
}

// A branch whose two children, one under the other, each carry a chain of
// three; hidden names a box of the first child's chain (0 for the child).
void FishboneTwoChains(LevelAssignerTest& t, int hidden = -1) {
  Box* h = t.AddStyled(nullptr, kBoxTypeTreeHead, kFishboneStyle);
  Box* branch = t.AddStyled(t.AddStyled(h, kBoxTypeTreeHead, kFishboneStyle), kBoxTypeTreeHead, kFishboneStyle);
  for (int child = 0; child < 2; ++child) {
    Box* b = t.AddStyled(branch, kBoxTypeTreeHead, kFishboneStyle);
    for (int i = 0; i < 4; ++i) {
      if (child == 0 && i == hidden) b->GetFormat().SetVisible(false);
      if (i < 3) b = t.AddStyled(b, kBoxTypeTreeHead, kFishboneStyle);
    }
  }
}

// A decision head with two branch children and a continuation.
void Decision(LevelAssignerTest& t, int style) {
  Box* d = t.AddStyled(nullptr, kBoxTypeIfHead, style);
  t.AddBranch(d);
  t.AddBranch(d);
  t.Add(d);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, LevelTable,
    ::testing::Values(
        LevelCase{"Tree0", [](auto& t) { t.Fan(kStyleTree, 3); }, {0, 1, 1, 1}},
        LevelCase{"Staggered1", [](auto& t) { t.Fan(kStyleStaggered, 4); }, {0, 1, 2, 1, 2}},
        LevelCase{"RowsOfTwo2", [](auto& t) { t.Fan(kStyleRowsOfTwo, 5); }, {0, 1, 1, 2, 2, 3}},
        LevelCase{"Stacked4",
                  [](auto& t) {
                    // The second child goes below the first one's two-level subtree.
                    Box* h = t.AddStyled(nullptr, kBoxTypeTreeHead, kStyleStacked);
                    Box* a = t.Add(h);
                    t.Add(t.Add(a));
                    t.Add(h);
                  },
                  {0, 1, 2, 3, 4}},
        LevelCase{"LeafRuns6",
                  [](auto& t) {
                    Box* h = t.AddStyled(nullptr, kBoxTypeTreeHead, kStyleLeafRuns);
                    t.Add(h);
                    t.Add(h);
                    t.Add(t.Add(h));
                    t.Add(h);
                    t.Add(h);
                  },
                  {0, 1, 2, 1, 2, 1, 2}},
        LevelCase{"DecisionBelow9", [](auto& t) { Decision(t, 9); }, {0, 1, 1, 2}},
        LevelCase{"DecisionBeside11", [](auto& t) { Decision(t, 11); }, {0, 0, 0, 1}},
        LevelCase{"DecisionSecondBeside13", [](auto& t) { Decision(t, 13); }, {0, 1, 0, 2}},
        LevelCase{"DecisionFirstBeside15", [](auto& t) { Decision(t, 15); }, {0, 0, 1, 2}},
        LevelCase{"DecisionOnlyFirstBranch13",
                  [](auto& t) {
                    Box* d = t.AddStyled(nullptr, kBoxTypeIfHead, 13);
                    t.AddBranch(d)->GetFormat().Set(BoxFormat::Field::FirstBranch, 1);
                  },
                  {0, 1}},
        LevelCase{"CollapsedDecision9",
                  [](auto& t) {
                    Box* d = t.AddStyled(nullptr, kBoxTypeIfHead, 9);
                    t.Add(t.AddBranch(d));
                    t.Add(d);
                    d->GetFormat().Set(BoxFormat::Field::ExpandState, 0);
                  },
                  {0, 1, 2, 1}},
        LevelCase{"Case21",
                  [](auto& t) {
                    Box* c = t.AddStyled(nullptr, kBoxTypeCaseHead, 21);
                    t.AddBranch(c);
                    t.Add(t.AddBranch(c));
                    t.AddBranch(c);
                    t.Add(c);
                  },
                  {0, 1, 1, 2, 1, 3}},
        LevelCase{"StaircaseDown27", [](auto& t) { Decision(t, 27); }, {0, 1, 2, 3}},
        LevelCase{"StaircaseUp28", [](auto& t) { Decision(t, 28); }, {0, 2, 1, 3}},
        LevelCase{"Loop33",
                  [](auto& t) {
                    Box* l = t.AddStyled(nullptr, kBoxTypeLoopHead, 33);
                    t.Add(t.Add(l));
                    t.AddStyled(l, kBoxTypeLoopUntil, 0);
                  },
                  {0, 1, 2, 3}},
        LevelCase{"Fishbone39",
                  [](auto& t) {
                    // A branch of the second generation puts its children
                    // one under the other and moves to the row of its last.
                    Box* h = t.AddStyled(nullptr, kBoxTypeTreeHead, kFishboneStyle);
                    Box* bone = t.AddStyled(h, kBoxTypeTreeHead, kFishboneStyle);
                    Box* branch = t.AddStyled(bone, kBoxTypeTreeHead, kFishboneStyle);
                    t.AddStyled(branch, kBoxTypeTreeHead, kFishboneStyle);
                    t.AddStyled(branch, kBoxTypeTreeHead, kFishboneStyle);
                  },
                  {0, 1, 4, 2, 3}},
        LevelCase{"FishboneChain39", [](auto& t) { FishboneChain(t, 9); }, {0, 1, 8, 2, 7, 3, 6, 4, 5}},
        LevelCase{"FishboneChainWithHiddenBox39", [](auto& t) { FishboneChain(t, 9, 4); }, {0, 1, 3, 2, 4, 5, 6, 7, 8}},
        LevelCase{"FishboneChainWithCollapsedBox39",
                  [](auto& t) { FishboneChain(t, 9, -1, 4); },
                  {0, 1, 8, 2, 3, 4, 5, 6, 7}},
        LevelCase{"FishboneTwoChains39", [](auto& t) { FishboneTwoChains(t); }, {0, 1, 10, 2, 5, 3, 4, 6, 9, 7, 8}},
        LevelCase{"FishboneTwoChainsFirstBranchHidden39",
                  [](auto& t) { FishboneTwoChains(t, 0); },
                  {0, 1, 10, 3, 4, 5, 6, 7, 10, 8, 9}},
        LevelCase{"FishboneTwoChainsWithHiddenBox39",
                  [](auto& t) { FishboneTwoChains(t, 2); },
                  {0, 1, 10, 2, 5, 5, 6, 6, 9, 7, 8}},
        LevelCase{"StyleOutOfTableAsTree", [](auto& t) { t.Fan(44, 2); }, {0, 1, 1}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(LevelAssignerTest, NumbersSlotsOfRowsAndLeafRuns) {
  Box* rows = Fan(kStyleRowsOfTwo, 5);
  Box* runs = AddStyled(nullptr, kBoxTypeTreeHead, kStyleLeafRuns);
  Add(runs);
  Add(runs);
  Add(Add(runs));
  Add(runs);
  Add(runs);
  Assign();
  std::vector<int> rowSlots;
  for (Box* c : Children(rows)) rowSlots.push_back(c->GetAlternation());
  EXPECT_EQ(rowSlots, (std::vector<int>{0, 1, 0, 1, 0}));
  std::vector<int> runSlots;
  for (Box* c : Children(runs)) runSlots.push_back(c->GetAlternation());
  EXPECT_EQ(runSlots, (std::vector<int>{1, 1, 0, 2, 2}));
}

TEST_F(LevelAssignerTest, PutsAssistantsAboveTheRegularChildren) {
  // Assistant style 4 pairs the assistants on one level.
  Box* h = AddStyled(nullptr, kBoxTypeTreeHead, kStyleTree);
  h->GetFormat().Set(BoxFormat::Field::AssistantStyle, 4);
  for (int i = 0; i < 3; ++i) Add(h)->GetFormat().SetAssistant(true);
  Add(Add(h));
  EXPECT_EQ(Assign(), (std::vector<int>{0, 1, 1, 2, 3, 4}));
}

TEST_F(LevelAssignerTest, MovesWholeSubtreesWithTheirHeadsInLongFlows) {
  // A flow of decisions, each continuation below its branch: every level
  // set on a continuation carries the rest of the flow along.
  Box* parent = nullptr;
  for (int i = 0; i < 2000; ++i) {
    Box* d = AddStyled(parent, kBoxTypeIfHead, 9);
    Add(AddBranch(d));
    parent = d;
  }
  const std::vector<int> levels = Assign();
  // Each decision stands two levels below the one before it (branch and
  // its child between them), each branch one below its decision.
  for (std::size_t i = 0; i < levels.size(); i += 3) {
    EXPECT_EQ(levels[i], static_cast<int>(i));
    EXPECT_EQ(levels[i + 1], static_cast<int>(i) + 1);
    EXPECT_EQ(levels[i + 2], static_cast<int>(i) + 2);
  }
}

}  // namespace
}  // namespace vorrel
