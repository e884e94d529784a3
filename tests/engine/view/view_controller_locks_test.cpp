// The controller's services around locked boxes before and after an
// operation that rearranges the whole diagram.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/rect_object.h"
#include "engine/platform/user_notice.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

// Answers each question with a preset value and keeps the count and the last text, so a test can
// steer the user's decision and see whether anyone was asked.
class CountingNotice : public UserNotice {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  bool AskYesNo(const QString& text) override {
    ++questions;
    asked = text;
    return answer;
  }
  bool answer = true;
  int questions = 0;
  QString asked;
};

// Puts a small diagram into a controller whose layout does nothing, so that no layout moves the
// boxes while a test works on their locks and centres.
class LockServices : public ::testing::Test {
 protected:
  LockServices() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetUserNotice(&notice);
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
    boxes = controller.GetModel()->GetBoxList()->GetBoxes();
  }
  // The layout runner is static and so shared by all controllers; left in place, the empty one
  // would also serve the tests that run later.
  ~LockServices() override { ViewController::SetLayoutRunner(nullptr); }
  std::vector<int> Modes() const {
    std::vector<int> modes;
    for (const Box* box : boxes) modes.push_back(box->GetPositionLock());
    return modes;
  }

  CountingNotice notice;
  ViewController controller;
  std::vector<Box*> boxes;
};

// The result tells only of absolute locks: a relative lock alone gives 0. The pending lock is the
// mode to come back later, so an absolute lock is noted as relative.
TEST_F(LockServices, MarkLockedBoxesMarksEveryLockAndReportsAbsoluteOnes) {
  ASSERT_GE(boxes.size(), 3u);
  boxes[1]->SetPositionLock(kLockRelative);
  EXPECT_EQ(controller.MarkLockedBoxes(), 0);
  EXPECT_EQ(boxes[1]->GetPendingLock(), kLockRelative);
  EXPECT_EQ(boxes[0]->GetPendingLock(), kLockOff);
  boxes[2]->SetPositionLock(kLockAbsolute);
  EXPECT_EQ(controller.MarkLockedBoxes(), 1);
  EXPECT_EQ(boxes[2]->GetPendingLock(), kLockRelative);
}

TEST_F(LockServices, WithoutAbsoluteLocksNothingIsAskedAndRelativeLocksComeBack) {
  boxes[1]->SetPositionLock(kLockRelative);
  // 1 means the operation may go on. The locks are off until ReapplyRelativeLocks puts them back
  // from what was noted.
  EXPECT_EQ(controller.UnlockAbsoluteLocks(0), 1);
  EXPECT_EQ(notice.questions, 0);
  EXPECT_EQ(boxes[1]->GetPositionLock(), kLockOff);
  controller.ReapplyRelativeLocks();
  EXPECT_EQ(boxes[1]->GetPositionLock(), kLockRelative);
}

TEST_F(LockServices, ADeclinedQuestionChangesNoLock) {
  boxes[1]->SetPositionLock(kLockRelative);
  boxes[2]->SetPositionLock(kLockAbsolute);
  const std::vector<int> before = Modes();
  // With the answer no, the call returns 0 and leaves every lock on, even the relative one that
  // needs no question by itself.
  notice.answer = false;
  EXPECT_EQ(controller.UnlockAbsoluteLocks(0), 0);
  EXPECT_EQ(notice.questions, 1);
  EXPECT_TRUE(notice.asked.contains(QStringLiteral("absolutely locked")));
  EXPECT_EQ(Modes(), before);
}

TEST_F(LockServices, AGrantedQuestionTurnsAbsoluteLocksRelativeAfterTheOperation) {
  boxes[2]->SetPositionLock(kLockAbsolute);
  EXPECT_EQ(controller.UnlockAbsoluteLocks(0), 1);
  EXPECT_EQ(boxes[2]->GetPositionLock(), kLockOff);
  controller.ReapplyRelativeLocks();
  EXPECT_EQ(boxes[2]->GetPositionLock(), kLockRelative);
}

TEST_F(LockServices, KeepLocksLeavesTheLocksOn) {
  boxes[1]->SetPositionLock(kLockRelative);
  boxes[2]->SetPositionLock(kLockAbsolute);
  // The argument 1 keeps both locks in force and still lets the operation go on.
  EXPECT_EQ(controller.UnlockAbsoluteLocks(1), 1);
  EXPECT_EQ(boxes[1]->GetPositionLock(), kLockRelative);
  EXPECT_EQ(boxes[2]->GetPositionLock(), kLockAbsolute);
}

// --- The Locked Position commands, the toggle and the positions kept after
// a drag.

class LockCommands : public LockServices {
 protected:
  LockCommands() { controller.GetUndoManager().OpenSnapshotFile(); }
  // The first box is picked with flags 0, which starts a new selection, and the others with Shift,
  // which adds to it. Each box's own flag is cleared first, so none stays selected from an earlier
  // call.
  void Select(std::initializer_list<int> positions) {
    Selection& selection = controller.GetSelection();
    selection.SelectObject(nullptr, 0);
    for (Box* box : boxes) box->SetSelected(0);
    int flags = 0;
    for (const int position : positions) {
      selection.SelectObject(boxes[position], flags);
      flags = Selection::kShiftHeld;
    }
  }
  int Steps() { return controller.GetUndoManager().GetUndoCount(); }
};

TEST_F(LockCommands, NothingSelectedRecordsNoStepAndLocksNothing) {
  controller.GetSelection().SelectObject(nullptr, 0);
  const int before = Steps();
  controller.SetPositionLockOfSelection(33435);
  EXPECT_EQ(Steps(), before);
  EXPECT_EQ(Modes(), std::vector<int>(boxes.size(), kLockOff));
}

TEST_F(LockCommands, EachModeSetsTheSelectedBoxesWithOneStep) {
  const struct {
    int command;
    int mode;
  } cases[] = {{33435, kLockAbsolute}, {33436, kLockRelative}, {33434, kLockOff}};
  // The modes run in sequence on the same boxes, so relative is set over absolute and off over
  // relative; ending with off leaves no lock.
  for (const auto& c : cases) {
    Select({1, 2});
    const int before = Steps();
    controller.SetPositionLockOfSelection(c.command);
    EXPECT_EQ(Steps(), before + 1) << c.command;
    EXPECT_EQ(boxes[1]->GetPositionLock(), c.mode) << c.command;
    EXPECT_EQ(boxes[2]->GetPositionLock(), c.mode) << c.command;
    EXPECT_EQ(boxes[0]->GetPositionLock(), kLockOff) << c.command;
    // The command also stores the present centre as the fixed point, for the off mode too.
    EXPECT_EQ(boxes[1]->GetFixedPoint(), boxes[1]->GetCenter()) << c.command;
    EXPECT_EQ(controller.GetModel()->GetBoxList()->GetHasLockedBoxes(), c.mode == kLockOff ? 0 : 1);
  }
  // Another command id changes nothing.
  const int before = Steps();
  // Boxes 1 and 2 are still selected, so it is the command id and not an empty selection that
  // keeps a step from being recorded.
  controller.SetPositionLockOfSelection(33437);
  EXPECT_EQ(Steps(), before);
}

TEST_F(LockCommands, RelativeForAnAbsolutelyLockedBoxMakesItRelative) {
  boxes[1]->ApplyPositionLock(kLockAbsolute);
  Select({1});
  controller.SetPositionLockOfSelection(33436);
  EXPECT_EQ(boxes[1]->GetPositionLock(), kLockRelative);
}

TEST_F(LockCommands, StoredPositionsFollowSelectedLocksAndEveryRelativeLock) {
  boxes[0]->ApplyPositionLock(kLockAbsolute);
  boxes[1]->ApplyPositionLock(kLockRelative);
  boxes[2]->ApplyPositionLock(kLockAbsolute);
  // Moving by (30, 20) leaves the fixed points behind, so a fixed point equal to the centre
  // afterwards shows that StoreLockedPositions wrote it.
  for (Box* box : boxes) box->SetCenter(box->GetCenter() + Point(30, 20));
  Select({0});
  EXPECT_EQ(controller.StoreLockedPositions(), 1);
  EXPECT_EQ(boxes[0]->GetFixedPoint(), boxes[0]->GetCenter());  // selected, absolute
  EXPECT_EQ(boxes[1]->GetFixedPoint(), boxes[1]->GetCenter());  // unselected, relative
  EXPECT_NE(boxes[2]->GetFixedPoint(), boxes[2]->GetCenter());  // unselected, absolute

  for (Box* box : boxes) box->ApplyPositionLock(kLockOff);
  EXPECT_EQ(controller.StoreLockedPositions(), 0);
}

TEST_F(LockCommands, ToggleUnlocksOnlyWhenEverySelectedBoxIsLocked) {
  controller.GetSelection().SelectObject(nullptr, 0);
  // 0 stands for unlocking and 1 for locking. No selection gives 0, one locked box of two still
  // gives 1, and two locked boxes give 0 even when their modes differ.
  EXPECT_EQ(controller.GetLockToggleMode(), 0);
  Select({1, 2});
  EXPECT_EQ(controller.GetLockToggleMode(), 1);
  boxes[1]->ApplyPositionLock(kLockAbsolute);
  EXPECT_EQ(controller.GetLockToggleMode(), 1);
  boxes[2]->ApplyPositionLock(kLockRelative);
  EXPECT_EQ(controller.GetLockToggleMode(), 0);
}

}  // namespace
}  // namespace vorrel
