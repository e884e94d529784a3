/*
 * Drives the reordering list with made-up presses, held moves and releases, then checks the order
 * of the items, the rows reported as moved from and to, and the number of selection notices. A
 * test that needs the list calls Fill first, which builds it in a dialog and gives it timers that
 * run just when the test fires them. Points are in viewport coordinates and come from the current
 * layout, so they change when the list scrolls or is reordered.
 */
#include "windows/widgets/drag_and_drop_list_box.h"

#include "windows/widgets/manual_control_timers.h"
#include "windows/widgets/mouse_events.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The list in a dialog, as the data-field dialog holds it, with a clock that
// the test runs.
class DragAndDropListBoxTest : public ::testing::Test {
 protected:
  // Call it once in a test, as a dialog takes a single layout. The fatal check at its end leaves
  // this helper alone, so the calling test would still go on.
  void Fill(int count, int height) {
    auto* layout = new QVBoxLayout(&m_dialog);
    m_list = new CDragAndDropListBox(&m_dialog);
    layout->addWidget(m_list);
    for (int i = 0; i < count; ++i) m_list->addItem(QStringLiteral("item %1").arg(i));
    // The data travels with the item: item 7 carries 107, which shows after a move that the whole
    // item moved and not just its text.
    for (int i = 0; i < count; ++i) m_list->item(i)->setData(Qt::UserRole, 100 + i);
    auto timers = std::make_unique<ManualControlTimers>();
    // The plain pointer is taken before ownership moves to the list and is good for as long as the
    // list keeps these timers.
    m_timers = timers.get();
    m_list->SetTimers(std::move(timers));
    m_dialog.resize(200, height);
    m_dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
  }
  QWidget* Area() const { return m_list->viewport(); }
  QPoint Center(int row) const { return m_list->visualItemRect(m_list->item(row)).center(); }
  QStringList Order() const {
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i) texts.append(m_list->item(i)->text());
    return texts;
  }
  // Drags the item at row onto the point and lets go there.
  void Drag(int row, const QPoint& to) {
    // The caller worked out the target before the press, so it refers to the rows as they stood
    // before the drop.
    Press(Area(), Center(row));
    MoveHeld(Area(), Center(row) + QPoint(0, 1));
    MoveHeld(Area(), to);
    Release(Area(), to);
  }
  int ItemHeight() const { return m_list->visualItemRect(m_list->item(0)).height(); }

  QDialog m_dialog;
  CDragAndDropListBox* m_list = nullptr;
  ManualControlTimers* m_timers = nullptr;
};

// Spells the expected order with the same texts that Fill gives the items.
QStringList Items(std::initializer_list<int> order) {
  QStringList texts;
  for (int i : order) texts.append(QStringLiteral("item %1").arg(i));
  return texts;
}

}  // namespace

// Moving up, row 7 dropped on row 5 ends at row 5. Moving down, row 5 dropped on row 8 is put
// before that item, and because its old place closes up it ends at row 7. GetMovedTo still reports
// 8, the marked row, so after a downward move it is one more than the current row.
TEST_F(DragAndDropListBoxTest, DropsLandBeforeTheMarkedItemInBothDirections) {
  Fill(10, 400);
  QSignalSpy notices(m_list, &CDragAndDropListBox::SelectionChangeNotice);
  Drag(7, Center(5));
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 4, 7, 5, 6, 8, 9}));
  EXPECT_EQ(m_list->GetMovedFrom(), 7);
  EXPECT_EQ(m_list->GetMovedTo(), 5);
  EXPECT_EQ(m_list->currentRow(), 5);
  EXPECT_EQ(m_list->item(5)->data(Qt::UserRole).toInt(), 107);

  Drag(5, Center(8));
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(m_list->GetMovedFrom(), 5);
  EXPECT_EQ(m_list->GetMovedTo(), 8);
  EXPECT_EQ(m_list->currentRow(), 7);
  EXPECT_EQ(notices.count(), 2);
  EXPECT_EQ(m_list->GetDraggedItem(), -1);
  EXPECT_FALSE(m_list->IsDragging());
}

TEST_F(DragAndDropListBoxTest, TheFirstFourItemsAreNeitherDraggedNorDisplaced) {
  Fill(10, 400);
  QSignalSpy notices(m_list, &CDragAndDropListBox::SelectionChangeNotice);
  // Row 2 is one of the fixed four, so no drag begins and the moved-from row keeps its starting
  // value of -1.
  Drag(2, Center(8));
  EXPECT_EQ(m_list->GetMovedFrom(), -1);
  Drag(8, Center(3));  // the marker above a fixed item: refused
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(notices.count(), 0);

  Drag(8, Center(4));  // above the fifth item: lands at position 4
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 8, 4, 5, 6, 7, 9}));
  EXPECT_EQ(notices.count(), 1);
}

TEST_F(DragAndDropListBoxTest, AReleaseBelowTheLastItemMovesNothing) {
  Fill(6, 400);
  QSignalSpy notices(m_list, &CDragAndDropListBox::SelectionChangeNotice);
  const QPoint below(Center(5).x(), Area()->height() - 5);
  // Makes sure that six items leave blank space below them; with taller rows the point would lie
  // on an item and test something else.
  ASSERT_GT(below.y(), m_list->visualItemRect(m_list->item(5)).bottom());
  Press(Area(), Center(4));
  MoveHeld(Area(), below);
  EXPECT_EQ(m_list->GetInsertionPosition(), CDragAndDropListBox::kAfterLastItem);
  Release(Area(), below);
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(notices.count(), 0);
}

// The order stays as it was, yet the drop counts as a move from 6 to 6 and sends its notice. A
// listener must not take the notice as proof that the order changed.
TEST_F(DragAndDropListBoxTest, ADropOnTheDraggedItemItselfStillNotifies) {
  Fill(8, 400);
  QSignalSpy notices(m_list, &CDragAndDropListBox::SelectionChangeNotice);
  Drag(6, Center(6));
  EXPECT_EQ(Order(), Items({0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(m_list->GetMovedFrom(), 6);
  EXPECT_EQ(m_list->GetMovedTo(), 6);
  EXPECT_EQ(notices.count(), 1);
}

// The values fit 250 / (distance / h + 1) in whole numbers. With h = 20, a distance of 19 gives
// 250 / 1 = 250, 40 gives 250 / 3 = 83, and 65 counts as three heights, so 250 / 4 = 62.
TEST_F(DragAndDropListBoxTest, ScrollIntervalsShortenWithTheDistanceFromTheList) {
  const int h = 20;
  const std::pair<int, int> cases[] = {{0, 250}, {h - 1, 250}, {h, 125}, {2 * h, 83}, {3 * h, 62}, {3 * h + 5, 62}};
  for (const auto& [distance, interval] : cases)
    EXPECT_EQ(CDragAndDropListBox::ScrollIntervalFor(distance, h), interval) << distance;
}

TEST_F(DragAndDropListBoxTest, HoldingThePointerOutsideScrollsByTimer) {
  Fill(30, 200);
  const int h = ItemHeight();
  Press(Area(), Center(5));
  // Puts the mark on row 6, so the step taken on leaving the list brings it to 7 and the first
  // timer firing to 8.
  MoveHeld(Area(), Center(6));
  const int top = m_list->verticalScrollBar()->value();
  // Three item heights below the list: one item every 62 ms, one step at once.
  MoveHeld(Area(), QPoint(10, Area()->height() + 3 * h));
  EXPECT_EQ(m_timers->GetInterval(CDragAndDropListBox::kScrollDownTimer), 62);
  EXPECT_EQ(m_list->GetScrollInterval(), 62);
  EXPECT_EQ(m_list->GetInsertionPosition(), 7);
  EXPECT_EQ(m_list->verticalScrollBar()->value(), top + 1);
  ASSERT_TRUE(m_timers->FireTimer(CDragAndDropListBox::kScrollDownTimer));
  EXPECT_EQ(m_list->GetInsertionPosition(), 8);
  EXPECT_EQ(m_list->verticalScrollBar()->value(), top + 2);
  // The same distance again changes nothing; a new one restarts the timer.
  const int sets = m_timers->setCount;
  // One pixel further is still three whole heights, so the interval stays at 62 and no timer is
  // set again.
  MoveHeld(Area(), QPoint(10, Area()->height() + 3 * h + 1));
  EXPECT_EQ(m_timers->setCount, sets);
  // One pixel above the list is less than a height, which gives the slowest interval. The down
  // timer must stop when the up timer starts, and an interval of 0 stands for a stopped timer.
  MoveHeld(Area(), QPoint(10, -1));
  EXPECT_EQ(m_timers->GetInterval(CDragAndDropListBox::kScrollUpTimer), 250);
  EXPECT_EQ(m_timers->GetInterval(CDragAndDropListBox::kScrollDownTimer), 0);
  // Back inside, the timers stop.
  MoveHeld(Area(), Center(m_list->indexAt(QPoint(10, 10)).row()));
  EXPECT_TRUE(m_timers->running.isEmpty());
  EXPECT_EQ(m_list->GetScrollInterval(), 0);
  Release(Area(), QPoint(10, 10));
}

TEST_F(DragAndDropListBoxTest, TheMarkerIsABlackLineAtTheTopOfTheMarkedItem) {
  Fill(10, 400);
  Press(Area(), Center(8));
  MoveHeld(Area(), Center(8) + QPoint(0, 1));
  // The mark has to sit on another row than the dragged one, so that the black line can be told
  // from the item being moved.
  MoveHeld(Area(), Center(5));
  m_list->repaint();
  const QImage shown = m_list->viewport()->grab().toImage();
  const QRect item = m_list->visualItemRect(m_list->item(5));
  EXPECT_EQ(shown.pixelColor(item.center().x(), item.top() + 1), QColor(Qt::black));
  Release(Area(), Center(5));
  m_list->repaint();
  const QImage after = m_list->viewport()->grab().toImage();
  const QRect moved = m_list->visualItemRect(m_list->item(5));
  // Sampled near the right edge, where the short text does not reach, so a dark letter cannot pass
  // for a marker left behind.
  EXPECT_NE(after.pixelColor(moved.right() - 2, moved.top() + 1), QColor(Qt::black));
}

// With no rows there is no item to measure, so the points are fixed numbers. The moves go above
// and below the list to reach the scrolling code, and the up timer's handler is called directly,
// whether or not that timer runs.
TEST_F(DragAndDropListBoxTest, AnEmptyListTakesEveryKeyAndClick) {
  Fill(0, 200);
  QSignalSpy notices(m_list, &CDragAndDropListBox::SelectionChangeNotice);
  Press(Area(), QPoint(10, 10));
  MoveHeld(Area(), QPoint(10, 20));
  MoveHeld(Area(), QPoint(10, -30));
  MoveHeld(Area(), QPoint(10, 500));
  Release(Area(), QPoint(10, 500));
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
    QTest::keyClick(m_list, static_cast<Qt::Key>(key));
  m_timers->FireTimer(CDragAndDropListBox::kScrollDownTimer);
  m_list->OnTimer(CDragAndDropListBox::kScrollUpTimer);
  EXPECT_EQ(notices.count(), 0);
  EXPECT_EQ(m_list->count(), 0);
}
