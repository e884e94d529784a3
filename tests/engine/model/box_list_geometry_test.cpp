/*
 * Checks the geometry work of the box list: moving, resizing and aligning the selection, opening
 * gaps at page breaks, mirroring, and finding bounds and clear paths around boxes. A table of
 * small cases runs first, each on a fresh Layer and returning plain integers. The fixture tests
 * then use a controller, whose selection they need, and line lists that record the calls they get.
 * Two orders matter throughout: subtrees are marked before a move, and box rectangles are saved
 * before a clear path is searched.
 */
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/selection.h"
#include "engine/view/view_controller.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using test::RecordingLines;

// A layer of its own for each case of a table.
struct Layer {
  // The list and root below are taken from the model, so it has to be the first member.
  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  Box* root = model.GetRootBox();

  Box* Add(Box* parent, int x, int y, int halfWidth = 48, int halfHeight = 24) {
    auto* box = new Box(QStringLiteral("box"));
    list.AddBox(box);
    if (parent) parent->AddChild(box);
    box->SetCenter({x, y});
    box->SetHalfSize({halfWidth, halfHeight});
    return box;
  }
  void InScope(std::initializer_list<Box*> boxes) {
    for (Box* box : boxes) box->SetState(Box::kInScope, true);
  }
};

// Points, rectangles and results are flattened to integers so that cases with different kinds of
// answers share one comparison.
std::vector<int> Coordinates(std::initializer_list<Point> points) {
  std::vector<int> out;
  for (Point p : points) out.insert(out.end(), {p.x, p.y});
  return out;
}

std::vector<int> Edges(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(BoxListGeometry, CasesOfMovesMeasuresGapsAndObstacles) {
  struct Case {
    const char* name;
    std::function<std::vector<int>(Layer&)> run;
    std::vector<int> expected;
  };
  const std::vector<Case> cases{
      {"a move that would reach x -30 stops at the left edge",
       [](Layer& l) {
         // The left edge is at 68 - 48 = 20, so only 20 of the 50 units are possible: the centre
         // stops at 48 and the move total records -20.
         Box* box = l.Add(l.root, 68, 100);
         box->SetSelected(1);
         l.list.MarkSelectedSubtrees();
         l.list.MoveSelectedBy(-50, 0, 0);
         return Coordinates({box->GetCenter(), box->GetMoveTotal()});
       },
       {48, 100, -20, 0}},
      {"the clamped form stops at the top edge of the flagged boxes, locked ones too",
       [](Layer& l) {
         // The locked child has the higher top edge, 100 - 24 = 76. It limits the move to -76,
         // which takes the parent from 200 to 124, though the child itself stays where it is.
         Box* box = l.Add(l.root, 200, 200);
         Box* locked = l.Add(box, 200, 100);
         locked->ApplyPositionLock(kLockAbsolute);
         box->SetSelected(1);
         l.list.MarkSelectedSubtrees();
         l.list.MoveSelectedClamped(0, -200, 0);
         return Coordinates({box->GetCenter(), locked->GetCenter()});
       },
       {200, 124, 200, 100}},
      {"boxes an Absolute child holds do not stop the move at the left edge",
       [](Layer& l) {
         // The held box has its left edge at 60 - 48 = 12 and ends at -38, so it goes the full 50
         // with its parent and does not shorten the move.
         Box* parent = l.Add(l.root, 300, 100);
         Box* locked = l.Add(parent, 300, 200);
         Box* held = l.Add(locked, 60, 300);
         locked->ApplyPositionLock(kLockAbsolute);
         parent->SetSelected(1);
         l.list.MarkSelectedSubtrees();
         l.list.MoveSelectedBy(-50, 0, 1);
         return Coordinates({parent->GetCenter(), held->GetRect().TopLeft()});
       },
       {250, 100, -38, 276}},
      {"an Absolute child stays on the page while its parent is dragged",
       [](Layer& l) {
         // The locked child stays at 200, 200 and records the opposite move, -30, -40, as its
         // fixed cluster move. The free child goes along from 300, 200 to 330, 240.
         Box* parent = l.Add(l.root, 200, 100);
         Box* locked = l.Add(parent, 200, 200);
         Box* free = l.Add(parent, 300, 200);
         locked->ApplyPositionLock(kLockAbsolute);
         parent->SetSelected(1);
         l.list.MarkSelectedSubtrees();
         l.list.MoveSelectedBy(30, 40, 1);
         return Coordinates({parent->GetCenter(), locked->GetCenter(), locked->GetFixedClusterMove(),
                             free->GetCenter(), parent->GetClusterMove(), parent->GetFixedPoint()});
       },
       {230, 140, 200, 200, -30, -40, 330, 240, 30, 40, 230, 140}},
      {"the largest box size, and none of an empty list",
       [](Layer& l) {
         // A size counts both edges: 2 * 40 + 1 = 81 and 2 * 30 + 1 = 61. Width and height can
         // come from different boxes, and the invisible one counts.
         const Size none = l.list.GetMaxBoxSize();
         l.Add(l.root, 0, 0, 40, 15);
         l.Add(l.root, 0, 0, 10, 30)->GetFormat().SetVisible(false);
         const Size largest = l.list.GetMaxBoxSize();
         return std::vector<int>{none.cx, none.cy, largest.cx, largest.cy};
       },
       {0, 0, 81, 61}},
      {"a gap opened at a page break pushes every box reaching beyond it",
       [](Layer& l) {
         // The break at y 500 cuts through this box, which spans 480 to 528. It moves down by 40,
         // and so does the box below, although that one was already clear of the break; the box
         // above ends at 124 and stays. The 40 is also recorded as a page shift down.
         Box* across = l.Add(l.root, 100, 504);
         Box* below = l.Add(l.root, 600, 800);
         Box* above = l.Add(l.root, 100, 100);
         const int result = l.list.OpenGap(0, 500, 10);
         std::vector<int> out{across->GetCenter().y, below->GetCenter().y, above->GetCenter().y, result};
         out.insert(out.end(), l.list.GetPageShiftsDown().begin(), l.list.GetPageShiftsDown().end());
         out.push_back(static_cast<int>(l.list.GetPageShiftsAcross().size()));
         return out;
       },
       {544, 840, 100, 0, 40, 0}},
      {"no box beyond the break: nothing moves",
       [](Layer& l) {
         // The right edge is at 148, short of the break at x 500. The result is 1 here, against 0
         // when a gap was opened, and no shift is recorded.
         Box* box = l.Add(l.root, 100, 100);
         const int result = l.list.OpenGap(500, 0, 10);
         return std::vector<int>{result, box->GetCenter().x, static_cast<int>(l.list.GetPageShiftsAcross().size())};
       },
       {1, 100, 0}},
      {"swapping half sizes twice gives them back",
       [](Layer& l) {
         // With 1 only boxes in scope are swapped, so the third box keeps its half width of 5.
         Box* a = l.Add(l.root, 0, 0, 40, 15);
         Box* b = l.Add(l.root, 0, 0, 10, 30);
         Box* outside = l.Add(l.root, 0, 0, 5, 7);
         l.InScope({a, b});
         l.list.SwapHalfSizes(1);
         std::vector<int> out{a->GetHalfSize().cx, a->GetHalfSize().cy, outside->GetHalfSize().cx};
         l.list.SwapHalfSizes(1);
         out.insert(out.end(), {a->GetHalfSize().cx, a->GetHalfSize().cy, b->GetHalfSize().cx, b->GetHalfSize().cy});
         return out;
       },
       {15, 40, 5, 40, 15, 10, 30}},
      {"a vertical segment steps right past each box in its way",
       [](Layer& l) {
         // The segment at x 150 crosses the box that spans 100 to 200. The step beyond an obstacle
         // is half the spacing plus one, 20 / 2 + 1 = 11, which gives 211. It goes right because
         // from lies left of to.
         Box* from = l.Add(l.root, 0, 0, 10, 10);
         Box* to = l.Add(l.root, 1000, 0, 10, 10);
         Box* first = l.Add(l.root, 150, 100, 50, 20);
         l.InScope({from, to, first});
         l.list.SaveBoxRects();
         const int past = l.list.FindClearX(from, to, 1000, 50, 150, 150, 0, 1).x;
         // This box spans 204 to 300, so the cleared x of 211 runs into it and the search has to
         // step again, to 300 + 11 = 311. The rectangles must be saved again, or the search would
         // not know the new box.
         l.InScope({l.Add(l.root, 252, 140, 48, 20)});
         l.list.SaveBoxRects();
         const Point pastBoth = l.list.FindClearX(from, to, 1000, 50, 150, 150, 0, 1);
         return std::vector<int>{past, pastBoth.x, pastBoth.y};
       },
       {211, 311, 150}},
      {"boxes closer than the clearance make one obstacle",
       [](Layer& l) {
         // The first two boxes end at x 100 and start at x 110, so they merge into 0, 80 to 210,
         // 130. The third starts at 450 and stays out.
         l.Add(l.root, 50, 100, 50, 20);
         l.Add(l.root, 160, 110, 50, 20);
         l.Add(l.root, 500, 100, 50, 20);
         return Edges(l.list.FindObstacleAt(0, 60, 200));
       },
       {0, 80, 210, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layer layer;
    // The clearances in the expected numbers come from this spacing, so it is set before the case
    // runs.
    layer.model.SetSpacing({20, 20});
    EXPECT_EQ(c.run(layer), c.expected);
  }
}

// --- Moves of the selection.

// Lines whose end box follows the drag of their start box.
class FollowingLines : public RecordingLines {
 public:
  // The overrides record calls and do no geometry; the tests read the counts and the arguments
  // afterwards.
  void UpdateEndPoints() override { ++endPointUpdates; }
  void StretchLines(int x, int y, int dx, int dy) override { stretches.push_back({x, y, dx, dy}); }
  // Each pair holds the start box of a line and the end box that is to follow it.
  std::vector<std::pair<Box*, Box*>> GetEndFollowingLines() override { return following; }

  std::vector<std::pair<Box*, Box*>> following;
  std::vector<std::vector<int>> stretches;
  int endPointUpdates = 0;
};

// ControllerHolder is the first base because the model given to BoxLayerTest comes from its
// controller.
class BoxListMoveTest : protected test::ControllerHolder, public BoxLayerTest {
 protected:
  BoxListMoveTest() : BoxLayerTest(*controller.GetModel()) {}

  FollowingLines* Install(DiagramModel::ObjectListSlot slot) {
    // The model takes the list over and hands back a pointer to it, which the tests keep for
    // reading the records; the cast relies on it being the object just passed in.
    return static_cast<FollowingLines*>(model.SetObjectList(slot, std::make_unique<FollowingLines>()));
  }
  // The half size is left at the default of 48 by 24, on which the expected edges in the tests
  // below depend.
  Box* At(Box* parent, int x, int y) {
    Box* box = Add(QStringLiteral("box"), parent);
    box->SetCenter({x, y});
    return box;
  }

};

TEST_F(BoxListMoveTest, ADragCarriesSubtreesOnlyWithTheFlagAndTakesFollowingGotoEnds) {
  FollowingLines* lines = Install(DiagramModel::kConnectorLineSlot);
  FollowingLines* gotoLines = Install(DiagramModel::kGotoLineSlot);
  Box* dragged = At(root, 200, 200);
  Box* child = At(dragged, 200, 300);
  Box* follower = At(root, 500, 200);
  Box* nested = At(follower, 500, 300);
  Box* selectedFollower = At(root, 600, 200);
  // The three ends differ on purpose: follower is top-level and unselected, nested lies below
  // another box, and selectedFollower is already part of the selection.
  gotoLines->following = {{child, follower}, {dragged, nested}, {child, selectedFollower}};
  dragged->SetSelected(1);
  selectedFollower->SetSelected(1);

  list.MarkSelectedSubtrees();
  // With 0 the child of the dragged box stays at 200, 300. Its follower is taken along all the
  // same, and selectedFollower moves once, to 610 and not 620.
  list.MoveSelectedBy(10, 0, 0);
  EXPECT_EQ(child->GetCenter(), Point(200, 300));
  EXPECT_EQ(dragged->GetBoxMove(), Point(10, 0));
  // A following end box moves with the drag as a cluster; ends below the
  // top level and selected ends do not.
  EXPECT_EQ(follower->GetCenter(), Point(510, 200));
  EXPECT_EQ(follower->GetClusterMove(), Point(10, 0));
  EXPECT_EQ(nested->GetCenter(), Point(500, 300));
  EXPECT_EQ(selectedFollower->GetCenter(), Point(610, 200));
  EXPECT_EQ(lines->endPointUpdates, 1);
  EXPECT_EQ(gotoLines->endPointUpdates, 1);
  EXPECT_EQ(list.GetMoved(), 1);
  EXPECT_EQ(child->GetSubtreeFlag(), 0);

  // The move cleared the subtree flags, so they have to be set again before the next one.
  list.MarkSelectedSubtrees();
  // With 1 the child is carried too, and the dragged box records a cluster move where it recorded
  // a box move before.
  list.MoveSelectedBy(10, 0, 1);
  EXPECT_EQ(child->GetCenter(), Point(210, 300));
  EXPECT_EQ(dragged->GetClusterMove(), Point(10, 0));
}

TEST_F(BoxListMoveTest, ResizingKeepsHalfSizesAtFiveAndAsksForTextLayout) {
  const test::ScreenMetricsScope metrics;
  Box* selected = At(root, 0, 0);
  Box* other = At(root, 0, 0);
  for (Box* box : {selected, other}) {
    box->GetFormat().SetShapeCode(1);
    box->UpdateTextLayout();
    ASSERT_FALSE(box->GetSubObjects().IsEmpty());
  }
  selected->SetSelected(1);
  // Cleared first, so that the 1 found after resizing must come from ResizeSelected.
  list.SetLayoutPending(0);
  // The change applies to half sizes: 48 - 100 and 24 - 100 would be negative, so both stop at 5.
  EXPECT_EQ(list.ResizeSelected(-100, -100), 1);
  EXPECT_EQ(selected->GetHalfSize(), Size(5, 5));
  EXPECT_EQ(other->GetHalfSize(), Box::kDefaultHalfSize);
  EXPECT_EQ(list.GetLayoutPending(), 1);
  // The old layout would place the text for the old size.
  EXPECT_TRUE(selected->GetSubObjects().IsEmpty());
  EXPECT_FALSE(other->GetSubObjects().IsEmpty());
  // The next change starts from the limited size: 5 + 10 = 15 and 5 + 2 = 7.
  list.ResizeSelected(10, 2);
  EXPECT_EQ(selected->GetHalfSize(), Size(15, 7));
}

TEST_F(BoxListMoveTest, AligningMovesTheOtherSelectedBoxesToTheCurrentOne) {
  Selection& selection = controller.GetSelection();
  Box* current = At(root, 100, 100);
  Box* other = At(root, 300, 200);
  Box* same = At(root, 100, 100);
  Box* unselected = At(root, 400, 400);
  other->SetHalfSize({20, 10});
  selection.SelectObject(current, 0);
  other->SetSelected(1);
  same->SetSelected(1);

  // Mode 2 lines up right edges: 300 + 20 = 320 has to become 100 + 48 = 148, a move of -172. Here
  // 0 records a cluster move, whereas in MoveSelectedBy it is 1 that does so.
  list.AlignSelected(2, 0);
  EXPECT_EQ(other->GetRect().right, current->GetRect().right);
  EXPECT_EQ(other->GetClusterMove(), Point(-172, 0));
  EXPECT_EQ(same->GetCenter(), Point(100, 100));
  EXPECT_EQ(unselected->GetCenter(), Point(400, 400));

  // Mode 4 lines up the centres vertically, from 200 to 100, and 1 records the change as a box
  // move.
  list.AlignSelected(4, 1);
  EXPECT_EQ(other->GetCenter().y, 100);
  EXPECT_EQ(other->GetBoxMove(), Point(0, -100));
  // One rectangle for each of the four top-level boxes is present after aligning, without a
  // separate call to rebuild them.
  EXPECT_EQ(list.GetTreeBounds().size(), 4u);
}

// --- Transforms and measures.

TEST_F(BoxListMoveTest, DirectionTransformsKeepToTheirScopeAndToVisibleBoxes) {
  Box* a = At(root, 10, 20);
  Box* b = At(root, 30, 40);
  Box* invisible = At(root, 50, 60);
  invisible->GetFormat().SetVisible(false);
  for (Box* box : {a, invisible}) box->SetState(Box::kInScope, true);
  a->SetState(Box::kSubtreeMark, true);

  // With 1 only boxes in scope have x and y swapped. This transform includes the invisible box,
  // which the mirroring below leaves alone.
  list.TransposeCenters(1);
  EXPECT_EQ(a->GetCenter(), Point(20, 10));
  EXPECT_EQ(b->GetCenter(), Point(30, 40));
  EXPECT_EQ(invisible->GetCenter(), Point(60, 50));
  // Mirroring takes x to 100 - x, so 20 becomes 80. With 0 the scope is ignored and b moves too,
  // from 30 to 70.
  list.MirrorX(100, 0);
  EXPECT_EQ(a->GetCenter(), Point(80, 10));
  EXPECT_EQ(b->GetCenter(), Point(70, 40));
  EXPECT_EQ(invisible->GetCenter(), Point(60, 50));
  // Limited to the scope again: a goes from 10 to 90 while b keeps its y of 40.
  list.MirrorY(100, 1);
  EXPECT_EQ(a->GetCenter(), Point(80, 90));
  EXPECT_EQ(b->GetCenter(), Point(70, 40));

  // The value 11 reads back as 3 on a, and b, outside the scope, keeps 0.
  list.SetOrientationOfScope(11);
  EXPECT_EQ(a->GetFormat().Get(BoxFormat::Field::Orientation), 3);
  EXPECT_EQ(b->GetFormat().Get(BoxFormat::Field::Orientation), 0);

  // The centres are kept in the boxes' move totals, so storing them replaces any total a drag has
  // left there.
  list.StoreCentres();
  a->SetCenter({});
  list.RestoreCentres();
  EXPECT_EQ(a->GetCenter(), Point(80, 90));
  EXPECT_EQ(a->GetMoveTotal(), Point(80, 90));
}

TEST_F(BoxListMoveTest, TreeBoundsAndBoxRectanglesPerTopLevelTree) {
  Box* first = At(root, 100, 100);
  At(first, 100, 200);
  At(root, 500, 100);
  list.RebuildTreeBounds();
  ASSERT_EQ(list.GetTreeBounds().size(), 2u);
  // The child widens the tree downwards only: 100 - 24 = 76 at the top and 200 + 24 = 224 at the
  // bottom. The tree rectangles follow the order of the top-level boxes.
  EXPECT_EQ(list.GetTreeBounds()[0], Rect(52, 76, 148, 224));
  EXPECT_EQ(list.GetTreeBounds()[1], Rect(452, 76, 548, 124));
  EXPECT_EQ(first->GetSubtreeFlag(), 0);

  list.SaveBoxRects();
  ASSERT_EQ(list.GetBoxRects().size(), 3u);
  // Saved rectangles go by position in the list, whatever the parent, so entry 1 is the child.
  EXPECT_EQ(list.GetBoxRects()[1], Rect(52, 176, 148, 224));
  EXPECT_EQ(list.IndexShorterThanReserved(), 0);

  // A new box makes the index rebuild, which forgets the tree bounds.
  At(root, 0, 0);
  // A look-up by position comes first, so that the index has been rebuilt by the time the bounds
  // are read.
  list.GetAt(0);
  EXPECT_TRUE(list.GetTreeBounds().empty());
}

TEST_F(BoxListMoveTest, OffsetsAcrossPagesLeaveOutEveryShiftBetweenTheCells) {
  // Entry 0 is the shift between the first and second page column, entry 1 the one between the
  // second and third. Going from x 100 to 1800 crosses both: 1700 - 40 - 50 = 1610.
  list.GetPageShiftsAcross() = {40, 50};
  list.GetPageShiftsDown() = {30};
  // Page tiles of 800 by 1000.
  EXPECT_EQ(list.MapOffsetAcrossPages({100, 100}, {1700, 0}), Point(1610, 0));
  // Going back crosses the same two shifts, so they shorten the offset in this direction as well.
  EXPECT_EQ(list.MapOffsetAcrossPages({1700, 100}, {-1700, 0}), Point(-1610, 0));
  EXPECT_EQ(list.MapOffsetAcrossPages({100, 900}, {0, 200}), Point(0, 170));
  // Within one cell, and past the recorded shifts, nothing changes.
  EXPECT_EQ(list.MapOffsetAcrossPages({100, 100}, {50, 50}), Point(50, 50));
  // The move leads from the third column and row into the fourth, for which no shift is recorded.
  EXPECT_EQ(list.MapOffsetAcrossPages({1700, 2100}, {1000, 1000}), Point(1000, 1000));
}

TEST_F(BoxListMoveTest, OpeningAGapAcrossStretchesTheLinesInsideTheSpacing) {
  FollowingLines* lines = Install(DiagramModel::kConnectorLineSlot);
  model.SetSpacing({20, 30});
  model.SetDiagramDirection(1);
  Box* beyond = At(root, 820, 100);
  EXPECT_EQ(list.OpenGap(800, 0, 10), 0);
  // The left edge was at 820 - 48 = 772 and ends up at 820, past the break at 800.
  EXPECT_EQ(beyond->GetCenter().x, 820 + 48);
  ASSERT_EQ(lines->stretches.size(), 1u);
  // The stretch starts at 780, which is the break less the horizontal spacing of 20, and widens by
  // the same 48 as the box.
  EXPECT_EQ(lines->stretches[0], (std::vector<int>{780, 0, 48, 0}));
  EXPECT_EQ(list.GetPageShiftsAcross(), std::vector<qint32>{48});
  // Marks on the boxes must not outlast the call, since other operations use them too.
  EXPECT_FALSE(beyond->IsMarked());
}

// --- Obstacle queries.

TEST_F(BoxListMoveTest, ClearColumnsFallBackOrKeepTheirPlace) {
  model.SetSpacing({20, 20});
  Box* from = At(root, 0, 0);
  Box* to = At(root, 1000, 0);
  Box* block = At(root, 150, 100);
  block->SetHalfSize({50, 20});
  Box* outOfScope = At(root, 400, 100);
  for (Box* box : {from, to, block}) box->SetState(Box::kInScope, true);
  list.SaveBoxRects();

  // The only box at x 400 is out of scope, so the segment is already clear.
  EXPECT_EQ(list.FindClearX(from, to, 1000, 50, 400, 150, 0, 0), Point(400, 150));
  // The cleared x lies right of both the given x and the limit.
  EXPECT_EQ(list.FindClearX(from, to, 180, 50, 150, 150, 0, 0), Point(150, 150));
  // With a last argument of 1 the cleared x of 211 is taken although it lies beyond the limit of
  // 180; the next call uses 0, but its limit of 300 leaves room for 211.
  EXPECT_EQ(list.FindClearX(from, to, 180, 50, 150, 150, 0, 1), Point(211, 150));
  EXPECT_EQ(list.FindClearX(from, to, 300, 50, 150, 150, 0, 0), Point(211, 150));
  // Side 1 forces the search left: 100 - 11 = 89. Side 0 gives the same when the start box lies
  // right of the end box, as the next call shows.
  EXPECT_EQ(list.FindClearX(from, to, 0, 50, 150, 150, 1, 1), Point(89, 150));
  EXPECT_EQ(list.FindClearX(to, from, 0, 50, 150, 150, 0, 1), Point(89, 150));

  // Rows ignore the scope: the segment at y 100 meets both boxes.
  EXPECT_EQ(list.FindClearY(from, to, 100, 100, 420, 2), Point(420, 135));
  // The two boxes together span 76 to 124 in y, so the row goes up to 76 - 11 = 65; downwards it
  // was 124 + 11 = 135.
  EXPECT_EQ(list.FindClearY(from, to, 100, 100, 420, 1), Point(420, 65));
  EXPECT_EQ(outOfScope->GetCenter(), Point(400, 100));
}

TEST_F(BoxListMoveTest, BoxesSortedByCentreUntilTheNextIndexRebuild) {
  Box* right = At(root, 300, 0);
  Box* left = At(root, 100, 0);
  Box* middle = At(root, 200, 0);
  list.BuildSortedByX();
  EXPECT_EQ(list.GetSortedByX(), (std::vector<Box*>{left, middle, right}));
  left->SetCenter({400, 0});
  // The list is already sorted, so this call keeps the old order and the moved box stays in front.
  // Moving a box alone does not bring a new sort.
  list.BuildSortedByX();
  EXPECT_EQ(list.GetSortedByX().front(), left);
  // Adding a box makes the next call sort afresh, which finally puts the box at x 400 last.
  At(root, 0, 0);
  list.BuildSortedByX();
  EXPECT_EQ(list.GetSortedByX().size(), 4u);
  EXPECT_EQ(list.GetSortedByX().back(), left);
}

TEST_F(BoxListMoveTest, SpanAndRowBoundsKeepToTheirBandAndLimit) {
  model.SetSpacing({20, 20});
  Box* a = At(root, 100, 100);
  Box* b = At(root, 300, 100);
  Box* low = At(root, 500, 300);
  Box* later = At(root, 700, 110);
  At(root, 900, 100);
  for (Box* box : {a, b, low, later}) box->SetState(Box::kInScope, true);

  // The two positions may be given in either order; 2 and 0 cover a, b and low.
  EXPECT_EQ(list.GetSpanBounds(2, 0, 0), Rect(52, 76, 548, 324));
  // Positions beyond the ends of the list are accepted. The result leaves out low, which lies
  // further down, and the box at x 900, which is out of scope.
  EXPECT_EQ(list.GetSpanBounds(-1, 9, 1), Rect(52, 76, 748, 134));
  EXPECT_EQ(list.GetRowBounds(1, 0, -1), Rect(52, 76, 348, 124));
  // The bounds reach as far as later, whose lower edge is 110 + 24 = 134, and pass over low, which
  // stands between them in the list.
  EXPECT_EQ(list.GetRowBounds(0, 1, 3), Rect(52, 76, 748, 134));

  // The rectangle meets a just at the corner 148, 76, and touching counts as overlapping.
  EXPECT_EQ(list.AnyBoxOverlaps(Rect(148, 0, 150, 76), 1), 1);
  // The box at x 900 starts at 852 and does overlap, but it is out of scope; with 0 in the next
  // call it counts.
  EXPECT_EQ(list.AnyBoxOverlaps(Rect(860, 0, 870, 90), 1), 0);
  EXPECT_EQ(list.AnyBoxOverlaps(Rect(860, 0, 870, 90), 0), 1);
}

}  // namespace
}  // namespace vorrel
