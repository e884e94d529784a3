// The controller's services around locked boxes before and after an
// operation that rearranges the whole diagram.

#include "data/user_notice.h"
#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/rect_object.h"
#include "view/view_controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorrel {
namespace {

// Answers yes/no questions from a preset field and records their count and last text, so a test
// can tell "never asked" from "asked and declined".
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

class LockServices : public ::testing::Test {
 protected:
  LockServices() {
    // The runner is static, so it serves every controller in the process. It is set before the
    // script is applied, so that no real layout runs, and the destructor takes it out again for
    // other tests.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetUserNotice(&notice);
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
    boxes = controller.GetModel()->GetBoxList()->GetBoxes();
  }
  ~LockServices() override { ViewController::SetLayoutRunner(nullptr); }
  std::vector<int> Modes() const {
    std::vector<int> modes;
    for (const Box* box : boxes) modes.push_back(box->GetPositionLock());
    return modes;
  }

  // Declared before the controller, which is given its address, so that it is destroyed after it.
  CountingNotice notice;
  ViewController controller;
  std::vector<Box*> boxes;
};

// Relative and absolute locks both leave kLockRelative pending, and an unlocked box gets kLockOff.
// The result turns from 0 to 1 only once an absolute lock is present.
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
  // A result of 1 lets the operation go ahead, here without a question. The locks are off from now
  // until ReapplyRelativeLocks brings them back.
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
  notice.answer = false;
  // A result of 0 tells the caller to give up the operation. The relative lock must survive as
  // well, though the question is about absolute ones.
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
  // The absolute lock is not restored as such: the box may have been moved, so it comes back as a
  // relative lock.
  EXPECT_EQ(boxes[2]->GetPositionLock(), kLockRelative);
}

TEST_F(LockServices, KeepLocksLeavesTheLocksOn) {
  boxes[1]->SetPositionLock(kLockRelative);
  boxes[2]->SetPositionLock(kLockAbsolute);
  // With the argument 1 the call still reports success but takes no lock off.
  EXPECT_EQ(controller.UnlockAbsoluteLocks(1), 1);
  EXPECT_EQ(boxes[1]->GetPositionLock(), kLockRelative);
  EXPECT_EQ(boxes[2]->GetPositionLock(), kLockAbsolute);
}

}  // namespace
}  // namespace vorrel
