#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/routing/level_channels.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// A CASE head of half width 40 on level 0 over branches of half width 30,
// placed with a horizontal spacing of 20.
class CaseLayoutTest : public ::testing::Test {
 protected:
  CaseLayoutTest() {
    model.SetSpacing({20, 20});
    table.SetModel(&model);
    layout.BindModel(&model);
    layout.SetLevelTable(&table);
    layout.SetSpacing(20, 20, 6);
    layout.FillTable();
  }

  Box* Add(Box* parent, int level, int halfWidth) {
    auto* box = new Box(QStringLiteral("box"));
    list.AddBox(box);
    (parent ? parent : model.GetRootBox())->AddChild(box);
    box->SetLayoutLevel(level);
    box->SetHalfSize({halfWidth, 20});
    return box;
  }
  Box* Head(int style, int type = kBoxTypeCaseHead) {
    head = Add(nullptr, 0, 40);
    head->GetFormat().SetBoxType(type);
    head->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
    return head;
  }
  Box* Branch(int level) {
    Box* box = Add(head, level, 30);
    box->GetFormat().SetBranch(true);
    branches.push_back(box);
    return box;
  }
  void Clear() {
    list.RemoveAll();
    branches.clear();
  }
  void Run() {
    table.Allocate();
    table.AllocateBounds();
    layout.LayoutCluster(head);
  }
  std::vector<int> Xs(Box* join) const {
    std::vector<int> xs{head->GetCenter().x};
    for (const Box* b : branches) xs.push_back(b->GetCenter().x);
    if (join) xs.push_back(join->GetCenter().x);
    return xs;
  }

  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  LevelChannels table;
  TreeLayout layout;
  Box* head = nullptr;
  std::vector<Box*> branches;
};

TEST_F(CaseLayoutTest, PlacesTheHeadTheBranchesAndTheJoinBoxOfEachStyle) {
  struct Case {
    int style;
    std::vector<int> branchLevels;
    int joinLevel;  // -1: no join box
    std::vector<int> xs;  // head, branches, join box
  };
  const std::vector<Case> cases{
      // Centred over the middle, first and last branch, which is laid out
      // as wide as the head.
      {21, {1, 1, 1}, 2, {140, 50, 140, 230, 140}},
      {22, {1, 1, 1}, 2, {60, 60, 150, 230, 60}},
      {23, {1, 1, 1}, 2, {220, 50, 130, 220, 220}},
      // A decision of three choices is a CASE cluster of style 21.
      {9, {1, 1, 1}, 2, {140, 50, 140, 230, 140}},
      // Over the row: centred, over the first child, over the last branch.
      {24, {1, 1, 1}, 2, {130, 50, 130, 210, 130}},
      // The head would come 10 closer than the spacing to its level's edge:
      // the branches move right by 10 with it. The join box is laid out
      // only then and lands under the head (it once moved with the
      // branches before it was laid out, stretched its level and pulled
      // the head and the branches 30 further right).
      {25, {1, 1, 1}, 2, {60, 60, 140, 220, 60}},
      {26, {1, 1, 1}, 2, {210, 50, 130, 210, 210}},
      // Staircases: each branch one level deeper.
      {27, {1, 2, 3}, 4, {140, 50, 140, 230, 140}},
      {29, {1, 2, 3}, -1, {220, 50, 130, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Clear();
    Head(c.style, c.style == 9 ? kBoxTypeIfHead : kBoxTypeCaseHead);
    for (int level : c.branchLevels) Branch(level);
    Box* join = c.joinLevel >= 0 ? Add(head, c.joinLevel, 30) : nullptr;
    Run();
    EXPECT_EQ(Xs(join), c.xs);
    // The target branch was only laid out as wide as the head.
    for (const Box* b : branches) EXPECT_EQ(b->GetHalfSize().cx, 30);
  }
}

TEST_F(CaseLayoutTest, SteppedLevelsShareTheWidestEdgeDownToTheLastBranch) {
  Head(27);
  Branch(1);
  Branch(2);
  Branch(3);
  Box* join = Add(head, 4, 30);
  Run();
  std::vector<int> edges;
  for (int level = 0; level <= 5; ++level) edges.push_back(table.GetLevel(level)->rightEdge);
  EXPECT_EQ(edges, (std::vector<int>{260, 260, 260, 260, 170, 0}));
  EXPECT_EQ(join->GetCenter().x, head->GetCenter().x);
}

TEST_F(CaseLayoutTest, TheHeadStandsOverTheTargetBranchByStyleAndCount) {
  struct Case {
    int style;
    int count;
    int target;  // counted from 1
  };
  for (const Case& c : {Case{21, 4, 2}, Case{21, 5, 3}, Case{22, 4, 1}, Case{23, 4, 4}, Case{31, 3, 1}, Case{30, 3, 3},
                        Case{28, 4, 2}}) {
    SCOPED_TRACE(testing::Message() << c.style << " of " << c.count);
    Clear();
    Head(c.style);
    // The join box between the branches is not counted as one.
    for (int i = 0; i < c.count; ++i) {
      Branch(1);
      if (i == 0) Add(head, 2, 30);
    }
    Run();
    EXPECT_EQ(head->GetCenter().x, branches[static_cast<std::size_t>(c.target - 1)]->GetCenter().x);
  }
}

TEST_F(CaseLayoutTest, AHeadWithOneChildIsATreeNodeAndACollapsedHeadStandsAlone) {
  Head(21);
  Box* only = Branch(1);
  Run();
  EXPECT_EQ(head->GetCenter().x, 60);
  EXPECT_EQ(only->GetCenter().x, 60);

  Clear();
  Head(24);
  Branch(1);
  Branch(1);
  head->GetFormat().Set(BoxFormat::Field::ExpandState, 0);
  Run();
  EXPECT_EQ(head->GetCenter().x, 60);
  EXPECT_EQ(Xs(nullptr), (std::vector<int>{60, 0, 0}));
}

TEST_F(CaseLayoutTest, CaseChainsThousandsOfGenerationsDeepWithZeroSizeBoxesAreLaidOut) {
  constexpr int kDepth = 30000;
  Box* top = Head(21);
  Box* parent = top;
  for (int level = 0; level < kDepth; ++level) {
    Box* leaf = Add(parent, level + 1, 0);
    leaf->SetHalfSize({0, 0});
    leaf->GetFormat().SetBranch(true);
    Box* next = Add(parent, level + 1, 40);
    next->GetFormat().SetBranch(true);
    next->GetFormat().SetBoxType(kBoxTypeCaseHead);
    next->GetFormat().Set(BoxFormat::Field::ShapeNumber, 21);
    parent = next;
  }
  Run();
  // Each head of two branches stands over the first, a point box.
  EXPECT_EQ(top->GetCenter().x, top->GetFirstChild()->GetCenter().x);
  EXPECT_GT(parent->GetCenter().x, 0);
}

}  // namespace
}  // namespace vorrel
