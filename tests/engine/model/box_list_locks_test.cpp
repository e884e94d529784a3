#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/model/test_objects.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vorrel {
namespace {

using test::BoxLayerTest;

// A layer shown in a view whose layouts are counted.
class BoxListLockTest : protected test::ControllerHolder, public BoxLayerTest {
 public:
  BoxListLockTest() : BoxLayerTest(*controller.GetModel()) {
    controller.SetViewWnd(&view);
    ViewController::SetLayoutRunner([this](DiagramModel& laidOut, Box* start) {
      EXPECT_EQ(&laidOut, &model);
      EXPECT_EQ(start, nullptr);
      ++layouts;
    });
  }
  ~BoxListLockTest() override {
    ViewController::SetLayoutRunner(nullptr);
    model.SetSelection(nullptr);
  }

  Box* At(Box* parent, int x, int y, int lock = kLockOff) {
    Box* box = Add(QStringLiteral("box"), parent);
    box->SetCenter({x, y});
    box->SetState(Box::kNewBox, false);
    if (lock != kLockOff) box->ApplyPositionLock(lock);
    return box;
  }

  test::RecordingView view;
  int layouts = 0;
};

TEST_F(BoxListLockTest, LockCountsOverTheModes) {
  for (int mode : {kLockOff, kLockAbsolute, kLockRelative, kLockRelative}) At(root, 0, 0, mode);
  struct Case {
    int mode;
    int count;
  };
  for (const Case& c : {Case{-1, 3}, Case{2, 2}, Case{1, 1}, Case{0, 1}})
    EXPECT_EQ(list.CountLockedBoxes(c.mode), c.count) << c.mode;
}

TEST_F(BoxListLockTest, TheLockFlagFollowsTheModeOrTheRemainingLocksAndTheViewIsLaidOut) {
  Box* box = At(root, 0, 0, kLockRelative);
  list.UpdateLockFlagAndRelayout(kLockRelative);
  EXPECT_EQ(list.GetHasLockedBoxes(), 1);
  EXPECT_EQ(layouts, 1);
  EXPECT_FALSE(view.invalidated.empty());

  list.UpdateLockFlagAndRelayout(kLockOff);
  EXPECT_EQ(list.GetHasLockedBoxes(), 1);
  box->ApplyPositionLock(kLockOff);
  list.UpdateLockFlagAndRelayout(kLockOff);
  EXPECT_EQ(list.GetHasLockedBoxes(), 0);
  EXPECT_EQ(layouts, 3);
}

TEST_F(BoxListLockTest, ALayerWithoutBoxesIsNotLaidOut) {
  list.UpdateLockFlagAndRelayout(kLockAbsolute);
  EXPECT_EQ(layouts, 0);
  EXPECT_EQ(list.GetHasLockedBoxes(), 1);
}

TEST_F(BoxListLockTest, ReapplyingBringsLockedBoxesToTheirFixedPointsAndLeavesTheLocksPending) {
  Box* top = At(root, 100, 100, kLockAbsolute);
  Box* child = At(top, 200, 200, kLockRelative);
  Box* grandchild = At(child, 200, 240);
  Box* other = At(root, 500, 100);
  // The layout put the boxes elsewhere.
  top->SetCenter({150, 150});
  child->SetCenter({230, 260});
  grandchild->SetCenter({230, 300});

  list.ReapplyPositionLocks();
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(top->GetMoveTotal(), Point(100, 100));
  EXPECT_EQ(child->GetCenter(), Point(200, 200));
  EXPECT_EQ(grandchild->GetCenter(), Point(200, 240));
  EXPECT_EQ(other->GetCenter(), Point(500, 100));
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), nullptr);
  EXPECT_FALSE(child->IsSelected());
  EXPECT_EQ(child->GetSubtreeFlag(), 0);
  EXPECT_EQ(list.CountLockedBoxes(-1), 0);
  EXPECT_EQ(top->GetPendingLock(), kLockAbsolute);
  EXPECT_EQ(child->GetPendingLock(), kLockRelative);
  EXPECT_EQ(other->GetPendingLock(), kLockOff);

  list.ApplyPendingPositionLock(kLockAbsolute);
  EXPECT_EQ(top->GetPositionLock(), kLockAbsolute);
  EXPECT_EQ(top->GetFixedPoint(), Point(150, 150));
  EXPECT_EQ(top->GetPendingLock(), kLockOff);
  EXPECT_EQ(child->GetPositionLock(), kLockOff);

  // A box that is locked already keeps its lock and its pending mode.
  other->SetPendingLock(kLockRelative);
  other->ApplyPositionLock(kLockAbsolute);
  list.ApplyPendingPositionLock(kLockRelative);
  EXPECT_EQ(other->GetPositionLock(), kLockAbsolute);
  EXPECT_EQ(other->GetPendingLock(), kLockRelative);
  EXPECT_EQ(child->GetPositionLock(), kLockRelative);
}

TEST_F(BoxListLockTest, ManyLockedClustersAreLaidOutTogetherWithAllTheirMoves) {
  std::vector<Box*> heads;
  for (int i = 0; i < 50; ++i) heads.push_back(At(root, 100 + 150 * i, 100 + 10 * (i % 3), kLockAbsolute));
  Box* unlocked = At(root, 80, 400);
  // What the layout finds: the moves of every locked cluster are in place
  // before it runs; with no locked box below a head, nothing moves after
  // it, and no second layout follows.
  std::vector<int> headsWithMoves;
  ViewController::SetLayoutRunner([&](DiagramModel&, Box*) {
    ++layouts;
    int count = 0;
    for (const Box* head : heads) count += head->GetMoveTotal() == head->GetFixedPoint();
    headsWithMoves.push_back(count);
  });
  list.ReapplyPositionLocks();
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(headsWithMoves, std::vector<int>(1, static_cast<int>(heads.size())));
  EXPECT_EQ(unlocked->GetMoveTotal(), Point());
  for (const Box* head : heads) EXPECT_EQ(head->GetPendingLock(), kLockAbsolute);
}

// Locked boxes at several depths, some below others, one hidden; the layout
// has put each of them 30 to the right and 40 down from its fixed point.
// Returns the state of every box after the locks were applied again.
struct LockSpec {
  int parent;
  int x;
  int y;
  int lock;
};

const std::vector<LockSpec> kNestedLocks = {
    {-1, 100, 100, kLockAbsolute}, {0, 200, 200, kLockRelative}, {1, 250, 260, kLockAbsolute},
    {2, 260, 300, kLockOff},       {1, 180, 300, kLockOff},      {0, 400, 200, kLockAbsolute},
    {5, 420, 260, kLockRelative},  {-1, 600, 100, kLockOff},     {7, 650, 220, kLockRelative},
    {8, 660, 300, kLockAbsolute},  {8, 700, 300, kLockRelative}, {2, 240, 330, kLockRelative}};

std::vector<std::string> ReapplyOnNestedLocks(BoxListLockTest& t, Box* root, BoxList& list,
                                              const std::function<void()>& before,
                                              const std::function<void()>& after = {},
                                              const std::vector<LockSpec>& specs = kNestedLocks, int hidden = 6) {
  std::vector<Box*> boxes;
  for (const LockSpec& s : specs) boxes.push_back(t.At(s.parent < 0 ? root : boxes[s.parent], s.x, s.y, s.lock));
  boxes[hidden]->GetFormat().SetVisible(false);
  for (Box* box : boxes) box->SetCenter({box->GetCenter().x + 30, box->GetCenter().y + 40});
  before();
  list.ReapplyPositionLocks();
  std::vector<std::string> state;
  for (const Box* b : boxes) {
    state.push_back(QStringLiteral("centre %1,%2 fixed %3,%4 total %5,%6 cluster %7,%8 fixed cluster %9,%10 mark %11 "
                                   "selected %12 flags %13,%14")
                        .arg(b->GetCenter().x)
                        .arg(b->GetCenter().y)
                        .arg(b->GetFixedPoint().x)
                        .arg(b->GetFixedPoint().y)
                        .arg(b->GetMoveTotal().x)
                        .arg(b->GetMoveTotal().y)
                        .arg(b->GetClusterMove().x)
                        .arg(b->GetClusterMove().y)
                        .arg(b->GetFixedClusterMove().x)
                        .arg(b->GetFixedClusterMove().y)
                        .arg(b->GetMark())
                        .arg(b->IsSelected())
                        .arg(b->GetSubtreeFlag())
                        .arg(b->GetMoveFlag())
                        .toStdString());
  }
  if (after) after();
  list.RemoveAll();
  return state;
}

TEST_F(BoxListLockTest, ReapplyingMovesEachClusterAsTheSelectionWouldWhetherOrNotSomethingIsSelected) {
  Selection& selection = controller.GetSelection();
  for (int gotoLogic : {0, 1}) {
    list.SetGotoLogic(gotoLogic);
    // Nothing selected: each locked cluster is moved by itself.
    const auto direct = ReapplyOnNestedLocks(*this, root, list, [] {});
    // A selected box: the boxes go through the selection one by one.
    const auto throughSelection = ReapplyOnNestedLocks(*this, root, list, [&] {
      Box* bystander = At(root, 900, 900);
      selection.SelectObject(bystander, 0);
      ASSERT_TRUE(bystander->IsSelected());
    });
    EXPECT_EQ(direct, throughSelection) << "goto logic " << gotoLogic;
    EXPECT_NE(direct[2].find("centre 250,260"), std::string::npos) << direct[2];
    EXPECT_EQ(selection.GetCurrentObject(), nullptr);

    // A locked box selected together with another box: the other box stays
    // where it is.
    Box* bystander = nullptr;
    const auto withLockedBoxSelected = ReapplyOnNestedLocks(
        *this, root, list,
        [&] {
          bystander = At(root, 900, 900);
          selection.SelectObject(bystander, 0);
          for (Box* box : list.GetBoxes())
            if (box->GetCenter() == Point(230, 240)) selection.SelectObject(box, Selection::kShiftHeld);
          ASSERT_EQ(selection.GetCount(), 2);
        },
        [&] { EXPECT_EQ(bystander->GetCenter(), Point(900, 900)); });
    EXPECT_EQ(direct, withLockedBoxSelected) << "goto logic " << gotoLogic;
  }
}

// A chain as deep as it is long, every box but one Absolute as after an
// import, with side branches, a turned box and a hidden one: the clusters
// that are moved without a walk leave every box as the walk through the
// selection leaves it.
TEST_F(BoxListLockTest, DeepAbsoluteChainsMoveAsTheSelectionWouldMoveThem) {
  std::vector<LockSpec> specs = {{-1, 100, 100, kLockAbsolute}};
  for (int i = 1; i < 24; ++i) {
    const int parent = i % 3 == 2 ? i - 2 : i - 1;
    specs.push_back({parent, 100 + (i % 3) * 90 + i, 100 + i * 50, kLockAbsolute});
  }
  specs.push_back({5, 600, 400, kLockOff});
  Selection& selection = controller.GetSelection();
  for (int gotoLogic : {0, 1}) {
    list.SetGotoLogic(gotoLogic);
    const auto turn = [&] {
      for (Box* box : list.GetBoxes())
        if (box->GetCenter().y == 100 + 7 * 50 + 40) box->GetFormat().Set(BoxFormat::Field::Orientation, 1);
    };
    const auto direct = ReapplyOnNestedLocks(*this, root, list, turn, {}, specs, 10);
    const auto throughSelection = ReapplyOnNestedLocks(
        *this, root, list,
        [&] {
          turn();
          // A box marked selected outside the selection sends the moves
          // through the selection.
          At(root, 900, 900)->SetSelected(1);
        },
        {}, specs, 10);
    EXPECT_EQ(direct, throughSelection) << "goto logic " << gotoLogic;
    EXPECT_EQ(selection.GetCurrentObject(), nullptr);
  }
}

TEST_F(BoxListLockTest, TheFixedPointOfATurnedBoxIsReadInItsOwnFrame) {
  Box* box = At(root, 5, 5);
  box->SetFixedPoint({10, 20});
  EXPECT_EQ(model.GetFixedPointOffset(box, 0), Size(5, 15));
  box->GetFormat().Set(BoxFormat::Field::Orientation, 3);
  EXPECT_EQ(model.GetFixedPointOffset(box, 0), Size(15, 5));
  EXPECT_EQ(model.GetFixedPointOffset(nullptr, 0), Size());
}

TEST_F(BoxListLockTest, RefreshingAbsoluteLocksTakesTheirCentres) {
  Box* absolute = At(root, 10, 20, kLockAbsolute);
  Box* relative = At(root, 30, 40, kLockRelative);
  absolute->SetCenter({11, 21});
  relative->SetCenter({31, 41});
  EXPECT_EQ(list.RefreshAbsoluteLocks({-1, 1, 99}), 0);
  EXPECT_EQ(list.RefreshAbsoluteLocks({0, 1, 99}), 1);
  EXPECT_EQ(absolute->GetFixedPoint(), Point(11, 21));
  EXPECT_EQ(absolute->GetMoveTotal(), Point(11, 21));
  EXPECT_EQ(absolute->GetMoveSnapshot().center, Point(11, 21));
  EXPECT_EQ(relative->GetFixedPoint(), Point(30, 40));
}

TEST_F(BoxListLockTest, AncestorMovesAreAbsorbedUpToTheNearestLockedAncestor) {
  Box* top = At(root, 0, 0);
  Box* parent = At(top, 0, 0);
  Box* nearest = At(parent, 0, 0);
  Box* locked = At(nearest, 0, 0);
  Box* below = At(locked, 0, 0, kLockAbsolute);
  top->SetClusterMove({100, 100});
  parent->SetClusterMove({5, 6});
  nearest->SetClusterMove({1, 1});
  locked->SetPositionLock(kLockRelative);
  locked->SetFixedBoxMove({1, 2});

  list.AbsorbAncestorMoves();
  // The clusters of both unlocked ancestors below the top, and the box's
  // own move once; the top-level ancestor's cluster is not taken.
  EXPECT_EQ(locked->GetFixedClusterMove(), Point(7, 9));
  EXPECT_EQ(locked->GetFixedBoxMove(), Point());
  EXPECT_EQ(locked->GetSavedFixedBoxMove(), Point(1, 2));
  EXPECT_EQ(below->GetFixedClusterMove(), Point(-1, -2));
}

TEST_F(BoxListLockTest, SelectedAncestorMovesAreAbsorbedByAbsoluteBoxes) {
  Box* top = At(root, 0, 0);
  Box* selected = At(top, 0, 0);
  Box* absolute = At(selected, 0, 0, kLockAbsolute);
  Box* inner = At(absolute, 0, 0, kLockAbsolute);
  Box* otherTop = At(root, 0, 0);
  Box* unselected = At(otherTop, 0, 0);
  Box* second = At(unselected, 0, 0, kLockAbsolute);
  top->SetClusterMove({7, 8});
  selected->SetClusterMove({3, 4});
  otherTop->SetClusterMove({1, 1});
  unselected->SetClusterMove({2, 2});
  for (Box* box : {top, selected, otherTop}) box->SetSelected(1);

  list.AbsorbSelectedAncestorMoves();
  EXPECT_EQ(absolute->GetFixedClusterMove(), Point(3 - 7, 4 - 8));
  EXPECT_EQ(inner->GetFixedClusterMove(), Point());
  EXPECT_EQ(second->GetFixedClusterMove(), Point(2 - 1, 2 - 1));
}

TEST_F(BoxListLockTest, UndoneMovesOfTheSelectionAreAbsorbedInTheBoxFrame) {
  Box* top = At(root, 0, 0);
  Box* parent = At(top, 0, 0);
  Box* turned = At(parent, 0, 0, kLockAbsolute);
  Box* relative = At(top, 0, 0, kLockRelative);
  Box* held = At(relative, 0, 0, kLockAbsolute);
  Box* selectedAbsolute = At(root, 0, 0, kLockAbsolute);
  turned->GetFormat().Set(BoxFormat::Field::Orientation, 1);
  top->SetSelected(1);
  selectedAbsolute->SetSelected(1);

  list.AbsorbMoveOfSelected(10, 20);
  EXPECT_EQ(turned->GetFixedClusterMove(), Point(20, -10));
  EXPECT_EQ(held->GetFixedClusterMove(), Point());
  EXPECT_EQ(selectedAbsolute->GetFixedClusterMove(), Point());
  // The selected subtrees stay flagged for the move that follows.
  EXPECT_EQ(turned->GetSubtreeFlag(), 1);
}

TEST_F(BoxListLockTest, NewBoxesAboveALockedBoxPushItsClusterBack) {
  Box* head = At(root, 100, 100);
  head->GetFormat().SetBoxType(kBoxTypeIfHead);
  Box* fresh = At(head, 100, 200);
  Box* locked = At(head, 100, 300, kLockAbsolute);
  Box* branch = At(head, 300, 300, kLockAbsolute);
  branch->GetFormat().SetBranch(true);
  Box* holder = At(root, 500, 100);
  Box* newParent = At(holder, 500, 200);
  Box* underNew = At(newParent, 500, 300, kLockRelative);
  Box* lockedParent = At(newParent, 600, 300, kLockAbsolute);
  Box* underLocked = At(lockedParent, 600, 400, kLockAbsolute);

  list.KeepLockedBoxesAboveNewBoxes();
  EXPECT_EQ(locked->GetFixedClusterMove(), Point());

  fresh->SetState(Box::kNewBox, true);
  newParent->SetState(Box::kNewBox, true);
  list.KeepLockedBoxesAboveNewBoxes();
  // The new boxes are 48 high; the vertical spacing is 23.
  EXPECT_EQ(locked->GetFixedClusterMove(), Point(0, -71));
  EXPECT_EQ(branch->GetFixedClusterMove(), Point());
  EXPECT_EQ(underNew->GetFixedClusterMove(), Point(0, -71));
  EXPECT_EQ(underLocked->GetFixedClusterMove(), Point());
}

// Locked boxes below their heads that the layout has already put at their
// places (a document opened from a file this program wrote) move nothing:
// one layout, after the heads' moves, or at the end where no head is locked.
TEST_F(BoxListLockTest, LockedBoxesTheLayoutLeftInPlaceTakeOneLayout) {
  for (const bool headLocked : {true, false}) {
    SCOPED_TRACE(headLocked ? "locked head" : "head not locked");
    list.RemoveAll();
    layouts = 0;
    Box* head = At(root, 100 + 300 * headLocked, 100, headLocked ? kLockAbsolute : kLockOff);
    Box* child = At(head, head->GetCenter().x, 170, kLockAbsolute);
    Box* grandchild = At(child, head->GetCenter().x, 240, kLockRelative);
    list.ReapplyPositionLocks();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(child->GetCenter(), Point(head->GetCenter().x, 170));
    EXPECT_EQ(grandchild->GetCenter(), Point(head->GetCenter().x, 240));
    EXPECT_EQ(child->GetPendingLock(), kLockAbsolute);
  }
}

// A hand-edited route is read against the boxes' centres until boxes are
// first moved, and against the line's ends after: the first moves of the
// layer have their layout, whatever they moved.
TEST_F(BoxListLockTest, TheFirstMovesOfALayerWithAnEditedRouteHaveTheirLayout) {
  Box* head = At(root, 100, 100, kLockAbsolute);
  Box* child = At(head, 100, 170, kLockAbsolute);
  auto* line = new ConnectorLine(head, child, nullptr);
  line->GetAttributes().Set(LineAttributes::Field::Edited, 1);
  model.GetConnectorLines()->Add(line);
  ASSERT_EQ(list.GetMoved(), 0);
  list.ReapplyPositionLocks();
  EXPECT_EQ(layouts, 2);
  // Locked again at their places, the boxes move nothing the next time.
  list.ApplyPendingPositionLock(kLockAbsolute);
  ASSERT_EQ(child->GetPositionLock(), kLockAbsolute);
  layouts = 0;
  list.ReapplyPositionLocks();
  EXPECT_EQ(layouts, 1);
}

}  // namespace
}  // namespace vorrel
