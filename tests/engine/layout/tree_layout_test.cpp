#include "engine/layout/tree_layout.h"

#include "engine/layout/level_assigner.h"
#include "engine/layout/outgoing_lines.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/routing/level_channels.h"
#include "layout_fixture.h"

// Golden positions of the style families. Every box has half size (20, 10)
// unless said; the spacing is 23 both ways, so the level tops are 67, 110,
// 153, 196 ... and the box centres 10 below them.

namespace vorrel {
namespace {

using test::LayoutFixture;
using TreeLayoutTest = LayoutFixture;
using Points = std::vector<Point>;

TEST_F(TreeLayoutTest, CentresAPlainBoxOverItsChildren) {
  // A parent wider than its children's span moves right with them.
  Box* head = AddStyled(nullptr, kBoxTypeTreeHead, kStyleTree, {100, 10});
  Add(head);
  Add(head);
  Layout();
  EXPECT_EQ(Centres(), (Points{{123, 77}, {92, 120}, {155, 120}}));
}

TEST_F(TreeLayoutTest, PacksSiblingSubtreesUntilTheirContoursAreTheSpacingApart) {
  // B's wide child reaches under A, but on the levels both have A may come
  // closer: A moves right until it stands h left of B.
  Box* head = AddStyled(nullptr, kBoxTypeTreeHead, kStyleTree);
  Add(head);
  Box* b = Add(head);
  Add(b, {100, 10});
  Layout();
  EXPECT_EQ(Centres(), (Points{{91, 77}, {60, 120}, {123, 120}, {123, 163}}));
}

TEST_F(TreeLayoutTest, PlacesTheTreeStyles) {
  struct Case {
    int style;
    int children;
    Points centres;
    int childSlot;  // of every child; -1 not checked
  };
  const Case cases[] = {
      {kStyleStaggered, 4, {{91, 77}, {43, 120}, {75, 163}, {107, 120}, {139, 163}}, -1},
      {kStyleRowsOfTwo, 4, {{74, 77}, {43, 120}, {106, 120}, {43, 163}, {106, 163}}, 74},
      {kStyleRowsOfTwo, 3, {{74, 77}, {43, 120}, {106, 120}, {74, 163}}, 74},
      {kStyleStacked, 3, {{48, 77}, {49, 120}, {49, 163}, {49, 206}}, 16},
      {kStyleStackedUnder, 3, {{42, 77}, {63, 120}, {63, 163}, {63, 206}}, 30},
      {kStyleStackedRight, 3, {{43, 77}, {43, 120}, {43, 163}, {43, 206}}, 75},
      {kStyleStackedRightOver, 3, {{63, 77}, {43, 120}, {43, 163}, {43, 206}}, 75},
      // A single child is placed as style 0.
      {kStyleStacked, 1, {{43, 77}, {43, 120}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.children << " children");
    ClearLayer();
    Box* head = Fan(c.style, c.children);
    Layout();
    EXPECT_EQ(Centres(), c.centres);
    if (c.childSlot < 0) continue;
    for (Box* child : Children(head)) EXPECT_EQ(child->GetAlternation(), c.childSlot);
  }
}

TEST_F(TreeLayoutTest, StacksRunsOfLeavesAndRightAlignsARunPastTheAxis) {
  Box* head = AddStyled(nullptr, kBoxTypeTreeHead, kStyleLeafRuns);
  Box* l1 = Add(head);
  Add(head);
  Add(Add(head));
  Box* l3 = Add(head);
  Box* l4 = Add(head);
  Layout();
  EXPECT_EQ(Centres(), (Points{{112, 77}, {49, 120}, {49, 163}, {112, 120}, {112, 163}, {175, 120}, {175, 163}}));
  EXPECT_EQ(l1->GetAlternation(), 1);
  EXPECT_FALSE(l1->HasState(Box::kLayoutWork));
  for (Box* b : {l3, l4}) {
    EXPECT_EQ(b->GetAlternation(), 2);
    EXPECT_TRUE(b->HasState(Box::kLayoutWork));
  }
}

// d, two branches and a continuation under a decision style.
TEST_F(TreeLayoutTest, PlacesTheDecisionStyles) {
  struct Case {
    int style;
    Points centres;
  };
  const Case cases[] = {
      // Branches 3h + the decision's width apart, the decision centred
      // between them, the continuation under it.
      {9, {{117, 77}, {43, 120}, {192, 120}, {117, 163}}},
      // Branch, decision, branch on one row, the decision in the middle.
      {11, {{117, 77}, {43, 77}, {192, 77}, {117, 120}}},
      // The first branch below the decision, the second beside it.
      {13, {{43, 77}, {43, 120}, {106, 77}, {43, 163}}},
      // The first branch beside, the second below; the decision over it.
      {15, {{106, 77}, {43, 77}, {106, 120}, {106, 163}}},
      // Both below, the decision over the first or over the second.
      {17, {{43, 77}, {43, 120}, {106, 120}, {43, 163}}},
      {19, {{106, 77}, {43, 120}, {106, 120}, {106, 163}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ClearLayer();
    Box* d = AddStyled(nullptr, kBoxTypeIfHead, c.style);
    AddBranch(d);
    AddBranch(d);
    Add(d);
    Layout();
    EXPECT_EQ(Centres(), c.centres);
  }
}

TEST_F(TreeLayoutTest, MovesABoxRightToMakeRoomForItsAssistants) {
  // Everything placed before reaches to 189 on every level: assistant
  // style 1 hangs the assistants left of the axis, so the box moves until
  // the widest fits between that edge and the axis.
  Fan(kStyleTree, 3);
  Box* head = AddStyled(nullptr, kBoxTypeTreeHead, kStyleTree);
  head->GetFormat().Set(BoxFormat::Field::AssistantStyle, 1);
  for (int i = 0; i < 2; ++i) Add(head, {100, 10})->GetFormat().SetAssistant(true);
  Add(head);
  Add(head);
  Layout();
  const Points centres = Centres();
  EXPECT_EQ(Points(centres.begin() + 4, centres.end()), (Points{{412, 77}, {301, 120}, {301, 163}, {381, 206}, {444, 206}}));
}

TEST_F(TreeLayoutTest, KeepsTheLevelsALineCrossesAsWideAsTheWidest) {
  Box* head = Fan(kStyleTree, 1);
  Box* leaf = head->GetFirstChild();
  Box* deep = Add(Add(Add(Add(head))));
  model.GetConnectorLines()->Add(new ConnectorLine(leaf, deep, &model.GetLineLayer()));
  LevelAssigner assigner;
  assigner.BindModel(&model);
  assigner.AssignAll();
  LevelChannels table;
  table.SetModel(&model);
  table.Allocate();
  OutgoingLines lines;
  lines.Build(&model);
  TreeLayout layout;
  layout.BindModel(&model);
  layout.SetLevelTable(&table);
  layout.SetOutgoingLines(&lines);
  layout.FillTable();
  layout.LayoutCluster(leaf);
  std::vector<int> edges;
  for (int level = 1; level <= 4; ++level) edges.push_back(table.GetLevel(level)->rightEdge);
  EXPECT_EQ(edges, (std::vector<int>{63, 63, 63, 0}));
}

TEST_F(TreeLayoutTest, PutsALoneBranchBelowOrBesideItsDecision) {
  // Style 13: a first branch hangs below the decision, a second one stands
  // beside it on its row.
  Box* d = AddStyled(nullptr, kBoxTypeIfHead, 13);
  Box* b = AddBranch(d);
  b->GetFormat().Set(BoxFormat::Field::FirstBranch, 1);
  Layout();
  EXPECT_EQ(Centres(), (Points{{43, 77}, {43, 120}}));
  b->GetFormat().Set(BoxFormat::Field::FirstBranch, 0);
  Layout();
  EXPECT_EQ(Centres(), (Points{{43, 77}, {106, 77}}));
}

TEST_F(TreeLayoutTest, PlacesADecisionWithThreeBranchesAsACase) {
  Box* d = AddStyled(nullptr, kBoxTypeIfHead, 9);
  for (int i = 0; i < 3; ++i) AddBranch(d);
  Layout();
  // Style 21: the head over the middle branch.
  EXPECT_EQ(Centres(), (Points{{106, 77}, {43, 120}, {106, 120}, {169, 120}}));
}

TEST_F(TreeLayoutTest, PutsACaseHeadOverItsTargetBranch) {
  struct Case {
    int style;
    int headX;
  };
  for (const Case c : {Case{21, 106}, Case{22, 43}, Case{23, 232}}) {
    SCOPED_TRACE(c.style);
    ClearLayer();
    Box* head = AddStyled(nullptr, kBoxTypeCaseHead, c.style);
    for (int i = 0; i < 4; ++i) AddBranch(head);
    Layout();
    EXPECT_EQ(head->GetCenter(), Point(c.headX, 77));
    EXPECT_EQ(Centres().back(), Point(232, 120));
  }
}

TEST_F(TreeLayoutTest, PlacesTheLoopStyles) {
  struct Case {
    int style;
    Points centres;  // LOOP, body, UNTIL
  };
  const Case cases[] = {
      {33, {{43, 77}, {43, 120}, {43, 163}}},
      {37, {{106, 77}, {43, 120}, {106, 163}}},
      {38, {{43, 77}, {106, 120}, {43, 163}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ClearLayer();
    Box* loop = AddStyled(nullptr, kBoxTypeLoopHead, c.style);
    Add(loop);
    AddStyled(loop, kBoxTypeLoopUntil, 0);
    Layout();
    EXPECT_EQ(Centres(), c.centres);
  }
}

TEST_F(TreeLayoutTest, CentresALoopOverItsLoneUntil) {
  Box* loop = AddStyled(nullptr, kBoxTypeLoopHead, 33);
  AddStyled(loop, kBoxTypeLoopUntil, 0, {30, 10});
  Layout();
  EXPECT_EQ(Centres(), (Points{{53, 77}, {53, 120}}));
}

TEST_F(TreeLayoutTest, PlacesTheFishboneStyles) {
  struct Case {
    int style;
    Points centres;  // head, then four leaf bones
  };
  const Case cases[] = {
      // Bones 2 and 4 mirrored past the others, pairs on one row, slanted
      // by 30 for a bone 83 from the head's axis.
      {kFishboneStyle, {{126, 77}, {43, 150}, {209, 150}, {43, 193}, {209, 193}}},
      // The second of a pair above the first.
      {kFishboneStaggeredPairs, {{126, 77}, {43, 193}, {209, 150}, {43, 279}, {209, 236}}},
      // No mirroring, a row per bone, the head right of them all.
      {kFishboneTopOnly, {{106, 77}, {43, 142}, {43, 185}, {43, 228}, {43, 271}}},
      // The head first at the left, every bone mirrored past it.
      {kFishboneBottomOnly, {{43, 77}, {129, 151}, {129, 194}, {129, 237}, {129, 280}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ClearLayer();
    Fan(c.style, 4);
    Layout();
    EXPECT_EQ(Centres(), c.centres);
  }
}

TEST_F(TreeLayoutTest, LeavesAnExpandedFishboneHeadWithoutBonesUnplaced) {
  Box* head = AddStyled(nullptr, kBoxTypeTreeHead, kFishboneStyle);
  head->GetFormat().Set(BoxFormat::Field::ExpandState, 1);
  Layout();
  // Left at x 0, then shifted into view like any box left of the edge.
  EXPECT_EQ(head->GetRect().left, 11);
}

}  // namespace
}  // namespace vorrel
