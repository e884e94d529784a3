/*
 * Tests how boxes in a tree get their layout levels, orientation, geometry and recorded moves. The
 * tests hang boxes below a parent, set format fields or positions directly, run a tree operation
 * and compare the resulting levels, centres or rectangles. Centres stay in screen coordinates,
 * while box and cluster moves are stored turned by the box's orientation, so one move can show up
 * as two different points. Expand state, visibility, selection and the parent link decide how far
 * an operation reaches.
 */
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using Field = BoxFormat::Field;

// Sizes are half extents, so the defaults give a box 96 wide and 48 high around its centre.
void Place(Box* box, int x, int y, int halfWidth = 48, int halfHeight = 24) {
  box->SetCenter({x, y});
  box->SetHalfSize({halfWidth, halfHeight});
}

// --- Levels and orientation.

TEST_F(BoxLayerTest, AssistantLevelsGoOneDeeperEachOrTwoToALevelForThePairedStyles) {
  struct Case {
    int style;
    std::vector<int> levels;
  };
  // The head is at level 2, so its first assistant lands on 3. Styles 0 and 3 then add a level per
  // assistant, while 4 and 5 put two on a level and end at 4 instead of 6.
  for (const Case& c : {Case{0, {3, 4, 5, 6}}, Case{3, {3, 4, 5, 6}}, Case{4, {3, 3, 4, 4}}, Case{5, {3, 3, 4, 4}}}) {
    SCOPED_TRACE(c.style);
    Box head(QStringLiteral("head"));
    head.GetFormat().Set(Field::AssistantStyle, c.style);
    head.SetLayoutLevel(2);
    std::vector<std::unique_ptr<Box>> children;
    for (int i = 0; i < 5; ++i) {
      children.push_back(std::make_unique<Box>(QStringLiteral("child")));
      // The third child is a regular one between the assistants.
      children.back()->GetFormat().SetAssistant(i != 2);
      head.AddChild(children.back().get());
    }
    head.ArrangeAssistantLevels();
    std::vector<int> levels;
    for (const auto& child : children)
      if (child->IsAssistant()) levels.push_back(child->GetLayoutLevel());
    EXPECT_EQ(levels, c.levels);
    // The regular child still has level -1: arranging assistants neither assigns it a level nor
    // counts it when pairing, although it sits between the second and third assistant.
    EXPECT_EQ(children[2]->GetLayoutLevel(), -1);
  }
}

TEST_F(BoxLayerTest, RegularChildrenGoBelowTheDeepestAssistant) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* assistant = Add(QStringLiteral("assistant"), head);
  assistant->GetFormat().SetAssistant(true);
  Box* regular = Add(QStringLiteral("regular"), head);
  Box* grandchild = Add(QStringLiteral("grandchild"), regular);
  head->SetLayoutLevel(1);
  // The assistant is set deeper than its natural level 2 so that the push has something to clear:
  // the regular child goes to 4 + 1 = 5 and takes its own child along to 6.
  assistant->SetLayoutLevel(4);
  head->PushRegularChildrenBelowAssistants();
  EXPECT_EQ(regular->GetLayoutLevel(), 5);
  EXPECT_EQ(grandchild->GetLayoutLevel(), 6);
  EXPECT_EQ(assistant->GetLayoutLevel(), 4);

  // Without assistants nothing moves.
  regular->SetSubtreeLevel(2);
  regular->PushRegularChildrenBelowAssistants();
  EXPECT_EQ(grandchild->GetLayoutLevel(), 3);
}

TEST_F(BoxLayerTest, SubtreeOrientationLeavesTheRootAndFlagsTopLevelBoxesAsRotated) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* child = Add(QStringLiteral("child"), top);
  // The value 9 is stored as 1 in the boxes below, and the box the call is made on keeps its own
  // orientation. Only the direct child of the root gets the rotated state, although its child has
  // the same orientation.
  root->SetSubtreeOrientation(9);
  EXPECT_EQ(root->GetFormat().Get(Field::Orientation), 0);
  EXPECT_EQ(top->GetFormat().Get(Field::Orientation), 1);
  EXPECT_EQ(child->GetFormat().Get(Field::Orientation), 1);
  EXPECT_TRUE(top->HasState(Box::kRotated));
  EXPECT_FALSE(child->HasState(Box::kRotated));
}

TEST_F(BoxLayerTest, RotateDeltaTurnsAScreenDeltaIntoTheClusterFrame) {
  Box box;
  // Orientation 1 maps (x, y) to (y, -x), 2 to (x, -y) and 3 to (y, x). Orientation 0 and those
  // from 4 to 7 leave the delta as it is.
  const std::vector<Point> expected{{5, 7}, {7, -5}, {5, -7}, {7, 5}, {5, 7}, {5, 7}, {5, 7}, {5, 7}};
  for (int orientation = 0; orientation < 8; ++orientation) {
    box.GetFormat().Set(Field::Orientation, orientation);
    EXPECT_EQ(box.RotateDelta(5, 7), expected[static_cast<std::size_t>(orientation)]) << orientation;
  }
}

// --- Subtree geometry.

TEST_F(BoxLayerTest, SubtreeRectStopsAtTheFirstInvisibleChildAndSkipsEmptyOnes) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* point = Add(QStringLiteral("point"), head);
  Box* wide = Add(QStringLiteral("wide"), head);
  Box* hidden = Add(QStringLiteral("hidden"), head);
  Box* after = Add(QStringLiteral("after"), head);
  Place(head, 100, 100, 20, 10);
  Place(point, 500, 500, 0, 0);
  Place(wide, 100, 200, 60, 10);
  Place(hidden, 900, 900, 10, 10);
  Place(after, 100, 300, 10, 10);
  hidden->GetFormat().SetVisible(false);
  // The head spans 80 to 120 across and the wide child 40 to 160, down to 210. The zero-sized
  // point adds nothing, and the walk ends at the hidden box, so the visible box after it, reaching
  // down to 310, is left out too.
  EXPECT_EQ(head->GetSubtreeRect(), Rect(40, 90, 160, 210));

  // Once collapsed, the head reports its own rectangle alone.
  head->GetFormat().Set(Field::ExpandState, 0);
  EXPECT_EQ(head->GetSubtreeRect(), Rect(80, 90, 120, 110));
}

TEST_F(BoxLayerTest, StackedRightSubtreesLeaveRoomForGotoLines) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* child = Add(QStringLiteral("child"), head);
  Place(head, 100, 100, 20, 10);
  Place(child, 100, 200, 20, 10);
  head->GetFormat().Set(Field::ShapeNumber, 5);
  model.SetGotoLineDistance({15, 13});
  // The plain union of the two boxes would end at 120 on the right. The goto line distance moves
  // that edge to 127, and the other three edges stay where the boxes put them.
  EXPECT_EQ(head->GetSubtreeRect(), Rect(80, 90, 127, 210));
}

TEST_F(BoxLayerTest, SubtreeOffsetsFollowOnlyExpandedBoxes) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* child = Add(QStringLiteral("child"), head);
  Box* grandchild = Add(QStringLiteral("grandchild"), child);
  child->GetFormat().Set(Field::ExpandState, 0);
  // A collapsed box still moves itself; the offset stops below it, so the grandchild stays at the
  // origin.
  head->OffsetSubtree(5, 6);
  EXPECT_EQ(head->GetCenter(), Point(5, 6));
  EXPECT_EQ(child->GetCenter(), Point(5, 6));
  EXPECT_EQ(grandchild->GetCenter(), Point(0, 0));

  // Called on the collapsed box, the offset has no child to reach. Called on the head, it moves
  // the child and leaves the head alone.
  child->OffsetChildren(1, 1);
  EXPECT_EQ(grandchild->GetCenter(), Point(0, 0));
  head->OffsetChildren(1, 1);
  EXPECT_EQ(head->GetCenter(), Point(5, 6));
  EXPECT_EQ(child->GetCenter(), Point(6, 7));
}

TEST_F(BoxLayerTest, RotatedChildOffsetsGoIntoTheSavedFixedBoxMove) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* upright = Add(QStringLiteral("upright"), head);
  Box* turned = Add(QStringLiteral("turned"), head);
  turned->GetFormat().Set(Field::Orientation, 1);
  // The offset is turned into each child's own frame, so (5, 7) becomes (7, -5) for orientation 1.
  // It goes only into the saved value; the centre must not move, or the shift would show up at
  // once.
  head->OffsetChildrenRotated(5, 7);
  EXPECT_EQ(upright->GetSavedFixedBoxMove(), Point(5, 7));
  EXPECT_EQ(turned->GetSavedFixedBoxMove(), Point(7, -5));
  EXPECT_EQ(upright->GetCenter(), Point());
}

TEST_F(BoxLayerTest, SlantedBonesDropByTheirDistanceFromTheSpine) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* bone = Add(QStringLiteral("bone"), head);
  Box* near = Add(QStringLiteral("near"), bone);
  Box* far = Add(QStringLiteral("far"), bone);
  Place(head, 100, 100);
  Place(bone, 200, 150);
  Place(near, 300, 200);
  Place(far, 400, 200);
  bone->SlantSubtree();
  // tan(0.3489) is about 0.3638: 100 drops 36, 200 drops 72, 300 drops 109.
  EXPECT_EQ(bone->GetCenter(), Point(200, 186));
  // Two drops add up here. The first is measured from the head at 100 (200 gives 72 for near, 300
  // gives 109 for far), the second from the bone at 200 (100 gives 36, 200 gives 72). Each product
  // is cut to a whole number before adding.
  EXPECT_EQ(near->GetCenter(), Point(300, 200 + 72 + 36));
  EXPECT_EQ(far->GetCenter(), Point(400, 200 + 109 + 72));
  EXPECT_EQ(head->GetCenter(), Point(100, 100));

  // A box of the other generation keeps its place and does not push its
  // children; they still slant against it.
  Place(bone, 200, 150);
  Place(near, 300, 200);
  // The alternation value tells the generations apart. With 1 the bone adds no drop of its own, so
  // near keeps just the 36 from its distance of 100 to the bone.
  bone->SetAlternationValue(1);
  bone->SlantSubtree();
  EXPECT_EQ(bone->GetCenter(), Point(200, 150));
  EXPECT_EQ(near->GetCenter(), Point(300, 236));
}

TEST_F(BoxLayerTest, SlantedBonesCarryTheDropsOfEveryBoneAboveThemDownToACollapsedBox) {
  // Generations alternate from the head down; every box of the second and
  // fourth generation drops by its own distance and with the bones above it.
  Box* head = Add(QStringLiteral("head"), root);
  Box* bone = Add(QStringLiteral("bone"), head);
  Box* branch = Add(QStringLiteral("branch"), bone);
  Box* twig = Add(QStringLiteral("twig"), branch);
  Box* leaf = Add(QStringLiteral("leaf"), twig);
  Box* shut = Add(QStringLiteral("shut"), bone);
  Box* hidden = Add(QStringLiteral("hidden"), shut);
  Box* under = Add(QStringLiteral("under"), hidden);
  shut->GetFormat().Set(Field::ExpandState, 0);
  head->SetAlternation(1);
  const std::vector<std::pair<Box*, int>> xs{{head, 100}, {bone, 200}, {branch, 320}, {twig, 470},
                                             {leaf, 650}, {shut, 380}, {hidden, 560}, {under, 700}};
  // A common starting height of 1000 lets each expected y be read as 1000 plus the drop.
  for (const auto& [box, x] : xs) Place(box, x, 1000);
  head->SlantSubtree();
  std::vector<Point> centres;
  for (const auto& [box, x] : xs) centres.push_back(box->GetCenter());
  // The collapsed box drops with the bone, but stops the bone's drop there:
  // what hangs below it drops against it alone.
  EXPECT_EQ(
      centres,
      (std::vector<Point>{
          {100, 1000}, {200, 1036}, {320, 1080}, {470, 1134}, {650, 1200}, {380, 1101}, {560, 1065}, {700, 1116}}));
}

TEST_F(BoxLayerTest, ChildrenHangOneSpacingBelowTheirParentAndMoveTogether) {
  Box* head = Add(QStringLiteral("head"), root);
  Box* first = Add(QStringLiteral("first"), head);
  Box* grandchild = Add(QStringLiteral("grandchild"), first);
  Box* second = Add(QStringLiteral("second"), head);
  Place(head, 0, 100, 10, 10);
  Place(first, 0, 50, 10, 10);
  Place(grandchild, 0, 0, 10, 10);
  Place(second, 50, 40, 10, 20);
  // The spacing is 13: the head's bottom is at 110 and its children's subtrees start at 123. The
  // first move brings first's top from 40 to 123 and second's from 20 to 103; the second adds the
  // remaining 20 to both.
  head->ShiftChildrenBelow();
  // The grandchild hangs below first (50 + 23 + 10); then both children
  // move so that first's subtree starts at 123, and again so that the last
  // child's does: second's top was 20 higher.
  EXPECT_EQ(grandchild->GetCenter().y - first->GetCenter().y, 33);
  EXPECT_EQ(second->GetRect().top, 123);
  EXPECT_EQ(first->GetRect().top, 143);
  EXPECT_EQ(head->GetCenter().y, 100);
}

// One call frame per level could exhaust the stack at this depth, so a tree walk rewritten as
// plain recursion may crash here instead of failing an expectation.
TEST_F(BoxLayerTest, DeepChainsAreWalkedWithoutRecursion) {
  constexpr int kDepth = 50000;
  Box* top = Add(QStringLiteral("top"), root);
  Box* last = top;
  for (int i = 1; i < kDepth; ++i) {
    Box* box = new Box;
    list.AddBox(box);
    last->AddChild(box);
    last = box;
  }
  top->SetSubtreeLevel(0);
  EXPECT_EQ(last->GetLayoutLevel(), kDepth - 1);
  top->OffsetSubtree(0, 10);
  EXPECT_EQ(last->GetCenter(), Point(0, 10));
  // The boxes of the chain share one centre, (0, 10), so the union is the rectangle of a single
  // box with half size 48 by 24.
  EXPECT_EQ(top->GetSubtreeRect(), Rect(-48, -14, 48, 34));
  top->SetSubtreeOrientation(2);
  EXPECT_EQ(last->GetFormat().Get(Field::Orientation), 2);
}

// --- Branches.

TEST_F(BoxLayerTest, BranchBoxesComeInTheOrderOfTheDecisionShape) {
  Box* decision = Add(QStringLiteral("decision"), root);
  Box* yes = Add(QStringLiteral("yes"), decision);
  Box* flow = Add(QStringLiteral("flow"), decision);
  Box* no = Add(QStringLiteral("no"), decision);
  yes->GetFormat().SetBranch(true);
  no->GetFormat().SetBranch(true);
  Box* first = nullptr;
  Box* second = nullptr;

  decision->GetFormat().Set(Field::ShapeNumber, 11);
  // With two branches the call does more than look them up: it also writes the FirstBranch mark on
  // both children, so the marks follow the shape. The unmarked flow child between them is skipped.
  decision->GetBranchBoxes(first, second);
  EXPECT_EQ(first, yes);
  EXPECT_EQ(second, no);
  EXPECT_EQ(yes->GetFormat().Get(Field::FirstBranch), 1);
  EXPECT_EQ(no->GetFormat().Get(Field::FirstBranch), 0);

  // The even shape swaps the roles without any change to the child order, and the marks from the
  // previous call are overwritten.
  decision->GetFormat().Set(Field::ShapeNumber, 12);
  decision->GetBranchBoxes(first, second);
  EXPECT_EQ(first, no);
  EXPECT_EQ(second, yes);
  EXPECT_EQ(no->GetFormat().Get(Field::FirstBranch), 1);
  EXPECT_NE(flow, first);

  // A single branch goes where its mark says, read the other way round for
  // the even shapes.
  no->GetFormat().SetBranch(false);
  struct Case {
    int shape;
    int mark;
    bool first;
  };
  for (const Case& c : {Case{11, 1, true}, Case{11, 0, false}, Case{12, 1, false}, Case{12, 0, true}}) {
    decision->GetFormat().Set(Field::ShapeNumber, c.shape);
    yes->GetFormat().Set(Field::FirstBranch, c.mark);
    // Both pointers still hold boxes from the call before, so the side without a branch must be
    // set to null, not just left alone.
    decision->GetBranchBoxes(first, second);
    EXPECT_EQ(first, c.first ? yes : nullptr) << c.shape << " " << c.mark;
    EXPECT_EQ(second, c.first ? nullptr : yes) << c.shape << " " << c.mark;
  }
}

// --- Moves.

TEST_F(BoxLayerTest, MovesAreKeptInTheClusterFrameAndCarriedIntoLockedValues) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* box = Add(QStringLiteral("box"), top);
  box->GetFormat().Set(Field::Orientation, 1);
  // The third argument picks the record: 0 adds to the box move, 1 to the cluster move. The centre
  // and the move total take the screen delta unchanged; with orientation 1 the box move becomes
  // (7, -5).
  box->MoveBy(5, 7, 0);
  EXPECT_EQ(box->GetCenter(), Point(5, 7));
  EXPECT_EQ(box->GetMoveTotal(), Point(5, 7));
  EXPECT_EQ(box->GetSparePoint1(), Point(5, 7));
  EXPECT_EQ(box->GetBoxMove(), Point(7, -5));
  EXPECT_EQ(box->GetClusterMove(), Point());
  EXPECT_TRUE(box->IsMarked());

  // Locking copies the current centre and box move into the fixed values. Later moves must update
  // those as well: (1, 0) turns into (0, -1), which takes the fixed box move from (7, -5) to (7,
  // -6).
  box->ApplyPositionLock(kLockAbsolute);
  EXPECT_EQ(box->GetFixedPoint(), Point(5, 7));
  EXPECT_EQ(box->GetFixedBoxMove(), Point(7, -5));
  box->MoveBy(1, 0, 0);
  EXPECT_EQ(box->GetFixedBoxMove(), Point(7, -6));
  box->MoveBy(1, 0, 1);
  EXPECT_EQ(box->GetClusterMove(), Point(0, -1));
  EXPECT_EQ(box->GetFixedClusterMove(), Point(0, -1));
}

TEST_F(BoxLayerTest, AClusterMoveUnderASelectedAncestorKeepsOnlyThePosition) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* parent = Add(QStringLiteral("parent"), top);
  Box* box = Add(QStringLiteral("box"), parent);
  parent->SetSelected(1);
  // With a selected ancestor the box moves on screen and in its total, but its cluster move stays
  // zero and it is not marked.
  box->MoveBy(4, 6, 1);
  EXPECT_EQ(box->GetCenter(), Point(4, 6));
  EXPECT_EQ(box->GetMoveTotal(), Point(4, 6));
  EXPECT_EQ(box->GetClusterMove(), Point());
  EXPECT_FALSE(box->IsMarked());

  // A box move is the box's own whatever its ancestors.
  box->MoveBy(1, 1, 0);
  EXPECT_EQ(box->GetBoxMove(), Point(1, 1));
}

TEST_F(BoxLayerTest, MovesAcrossAPageBreakLeaveOutTheDistanceTheLayoutOpened) {
  Box* box = Add(QStringLiteral("box"), root);
  box->SetCenter({780, 100});
  list.GetPageShiftsAcross() = {40};
  // Moving from 780 to 880 crosses the break, where the layout opened 40, so 100 - 40 = 60 is
  // recorded. The way back must take off the same 40, or the two moves would not cancel out.
  box->MoveBy(100, 0, 0);
  EXPECT_EQ(box->GetCenter(), Point(880, 100));
  EXPECT_EQ(box->GetBoxMove(), Point(60, 0));
  box->MoveBy(-100, 0, 0);
  EXPECT_EQ(box->GetBoxMove(), Point(0, 0));
}

TEST_F(BoxLayerTest, ResettingMovesIsRefusedForAnUnselectedTopLevelBox) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* child = Add(QStringLiteral("child"), top);
  for (Box* box : {top, child}) box->MoveBy(3, 4, 1);
  // The refusal covers the record and the position alike: both stay at (3, 4). The child can be
  // reset through its parent without being selected, and its centre goes back to the origin.
  top->ResetMoves();
  EXPECT_EQ(top->GetClusterMove(), Point(3, 4));
  EXPECT_EQ(top->GetCenter(), Point(3, 4));
  top->ResetChildrenMoves();
  EXPECT_EQ(child->GetClusterMove(), Point());
  EXPECT_EQ(child->GetCenter(), Point());

  top->SetSelected(1);
  top->ResetMoves();
  EXPECT_EQ(top->GetClusterMove(), Point());
  EXPECT_EQ(top->GetMoveTotal(), Point());
}

}  // namespace
}  // namespace vorrel
