// The data tip's delays and hiding, and the item tips of the list and
// combo box.

#include "engine/platform/tick_clock.h"
#include "windows/widgets/data_tip_wnd.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/item_tip_label.h"
#include "windows/widgets/tip_list_box.h"

#include <QCoreApplication>
#include <QCursor>
#include <QStringListModel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Time in these tests is a plain number: the tick source is swapped for a lambda that reads now,
// and the tests call OnTimer themselves. No test waits for a real delay, and a timer can be made
// to fire too early on purpose.
class DataTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldClock = SetTickSource([this] { return now; });
    owner.resize(300, 200);
    owner.show();
    tip.Create(&owner);
    tip.Enable(true);
  }
  // The lambda holds this fixture's address, so the former source has to be back before the
  // fixture is destroyed.
  void TearDown() override { SetTickSource(m_oldClock); }
  // Takes owner coordinates, the same ones Set takes, and moves the real pointer, which the tip
  // compares with its point when the show timer fires.
  void PointerAt(Point client) { QCursor::setPos(owner.mapToGlobal(client.toQPoint())); }

  std::uint32_t now = 5000;
  // Declared before the tip, so it outlives the tip that was created on it.
  QWidget owner;
  DataTipWnd tip;

 private:
  std::function<std::uint32_t()> m_oldClock;
};

TEST_F(DataTipTest, ShowsOnlyAfterTheDelayWhenThePointerRested) {
  PointerAt(Point(40, 50));
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  // One millisecond short of the delay. A timer that fires early must leave the tip hidden without
  // giving up, since the next firing has to show it.
  now += DataTipWnd::kShowDelayMs - 1;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_FALSE(tip.IsShown());
  now += 1;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_TRUE(tip.IsShown());
  EXPECT_EQ(DataTipWnd::GetShownTip(), &tip);
  // Beside the pointer by the tip's offset, less its padding.
  const QPoint global = owner.mapToGlobal(QPoint(40, 50));
  EXPECT_EQ(tip.GetWindow()->pos(), global + QPoint(DataTipWnd::kOffsetX - 4, DataTipWnd::kOffsetY - 2));
}

TEST_F(DataTipTest, APointerThatMovedBeforeTheDelayShowsNothing) {
  PointerAt(Point(40, 50));
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  PointerAt(Point(60, 50));
  // The full delay has passed, so the 20 pixels the pointer moved are the sole reason for the tip
  // to stay hidden.
  now += DataTipWnd::kShowDelayMs;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_FALSE(tip.IsShown());
}

// The second Set comes 300 ms after the first and the timer fires 200 ms later. The tip shows at
// 500 ms in total, so the delay still counts from the first call. At the new point 300 ms are not
// enough, although it lies just one pixel away.
TEST_F(DataTipTest, TheSamePointDoesNotRestartTheDelayButAnotherDoes) {
  PointerAt(Point(40, 50));
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  now += 300;
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  now += 200;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_TRUE(tip.IsShown());

  tip.Hide();
  PointerAt(Point(41, 50));
  tip.Set(Point(41, 50), QStringLiteral("Notes"));
  now += 300;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_FALSE(tip.IsShown());
}

TEST_F(DataTipTest, HidesSixSecondsAfterItWasAskedFor) {
  PointerAt(Point(40, 50));
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  now += DataTipWnd::kShowDelayMs;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  ASSERT_TRUE(tip.IsShown());
  // The hide delay counts from Set, not from the moment the tip appeared. The show delay has
  // already been used up, so adding the difference less one brings the clock to one millisecond
  // before hiding.
  now += DataTipWnd::kHideDelayMs - DataTipWnd::kShowDelayMs - 1;
  tip.OnTimer(DataTipWnd::kHideTimerId);
  EXPECT_TRUE(tip.IsShown());
  now += 1;
  tip.OnTimer(DataTipWnd::kHideTimerId);
  EXPECT_FALSE(tip.IsShown());
}

TEST_F(DataTipTest, AnyKeyHidesItAndAnotherTipHidesIt) {
  PointerAt(Point(40, 50));
  tip.Set(Point(40, 50), QStringLiteral("Notes"));
  now += DataTipWnd::kShowDelayMs;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  ASSERT_TRUE(tip.IsShown());
  // The key goes to the owner, not to the tip, and hiding must also clear the shown tip that the
  // class keeps for all its objects.
  QTest::keyClick(&owner, Qt::Key_A);
  EXPECT_FALSE(tip.IsShown());
  EXPECT_EQ(DataTipWnd::GetShownTip(), nullptr);

  // A second tip on its own window takes over: once it shows, the first one must be gone although
  // its own hide timer has not fired.
  QWidget otherOwner;
  otherOwner.resize(100, 100);
  otherOwner.show();
  DataTipWnd other;
  other.Create(&otherOwner);
  other.Enable(true);
  tip.Set(Point(42, 50), QStringLiteral("Notes"));
  PointerAt(Point(42, 50));
  now += DataTipWnd::kShowDelayMs;
  tip.OnTimer(DataTipWnd::kShowTimerId);
  ASSERT_TRUE(tip.IsShown());
  QCursor::setPos(otherOwner.mapToGlobal(QPoint(10, 10)));
  other.Set(Point(10, 10), QStringLiteral("Other"));
  now += DataTipWnd::kShowDelayMs;
  other.OnTimer(DataTipWnd::kShowTimerId);
  EXPECT_TRUE(other.IsShown());
  EXPECT_FALSE(tip.IsShown());
}

// The owner is 300 wide, so x = 400 lies outside it. The second point is inside, which leaves the
// disabled state as the reason that no timer starts.
TEST_F(DataTipTest, ADisabledTipOrAPointOutsideTheOwnerAsksForNothing) {
  tip.Set(Point(400, 50), QStringLiteral("Outside"));
  EXPECT_FALSE(tip.IsShowTimerRunning());
  tip.Enable(false);
  tip.Set(Point(40, 50), QStringLiteral("Off"));
  EXPECT_FALSE(tip.IsShowTimerRunning());
}

// For a rectangle 100 wide the list allows a text of 97 and the combo box one of 94, so their
// margins are 3 and 6. One unit more and the tip is needed.
TEST(ItemTips, AnEntryGetsATipOnlyWhenWiderThanItsRectangleLessTheMargin) {
  EXPECT_FALSE(TipListBox::NeedsTip(97, 100));
  EXPECT_TRUE(TipListBox::NeedsTip(98, 100));
  EXPECT_FALSE(ItemTipCombo::NeedsTip(94, 100));
  EXPECT_TRUE(ItemTipCombo::NeedsTip(95, 100));
}

TEST(ItemTips, TheListShowsTheWholeTextExactlyOverACutOffEntry) {
  TipListBox list;
  QStringListModel model({QStringLiteral("Short"), QStringLiteral("A rather long entry that the list cuts off")});
  list.setModel(&model);
  list.resize(80, 100);
  list.show();
  // Lets the list lay out its entries before their rectangles are read.
  QCoreApplication::processEvents();
  const QRect longEntry = list.visualRect(model.index(1));
  ASSERT_TRUE(longEntry.isValid());
  list.TrackPoint(QPoint(10, longEntry.center().y()));
  ASSERT_TRUE(list.GetTip().IsTracking());
  EXPECT_EQ(list.GetTip().text(), model.index(1).data().toString());
  EXPECT_EQ(list.GetTip().pos(), list.viewport()->mapToGlobal(longEntry.topLeft()));
  // Moving to an entry that fits has to end the tracking begun over the long one.
  list.TrackPoint(QPoint(10, list.visualRect(model.index(0)).center().y()));
  EXPECT_FALSE(list.GetTip().IsTracking());
}

TEST(ItemTips, TheComboShowsItsCutOffTextAndItsListIsATipList) {
  ItemTipCombo combo;
  combo.addItem(QStringLiteral("A rather long layer name that does not fit"));
  combo.resize(90, 24);
  combo.show();
  EXPECT_EQ(combo.view(), &combo.GetList());
  combo.TrackPoint(QPoint(10, 10));
  EXPECT_TRUE(combo.GetTip().IsTracking());
  EXPECT_EQ(combo.GetTip().text(), combo.currentText());
  // Two pixels from the right edge, at the same height as before: the tip must go although the
  // text is still cut off.
  combo.TrackPoint(QPoint(combo.width() - 2, 10));
  EXPECT_FALSE(combo.GetTip().IsTracking());
}

}  // namespace
}  // namespace vorrel
