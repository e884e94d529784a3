// The small controls that dialogs embed: the read-only scroll text, the find
// result list, the divider bar, the find histories and the drop questions.

#include "engine/util/find_history.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/divider_bar.h"
#include "windows/widgets/drop_question_dialogs.h"
#include "windows/widgets/find_history_combos.h"
#include "windows/widgets/find_result_list.h"
#include "windows/widgets/mouse_events.h"
#include "windows/widgets/simple_edit_ctrl.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Sends keys straight to the control and reads the event's accepted flag afterwards. The flag
// starts out set, so finding it cleared shows that the control passed the key on, and the text
// must be the same at the end.
TEST(SimpleEditCtrl, OnlyUpAndDownReachTheText) {
  SIMPLE_EDIT_CTRL edit;
  edit.setPlainText(QStringLiteral("one\ntwo\nthree"));
  edit.show();
  const struct {
    int key;
    QString text;
    bool reaches;
  } cases[] = {{Qt::Key_Down, {}, true},
               {Qt::Key_Up, {}, true},
               {Qt::Key_A, QStringLiteral("a"), false},
               {Qt::Key_Delete, {}, false},
               {Qt::Key_Return, QStringLiteral("\r"), false},
               {Qt::Key_PageDown, {}, false}};
  for (const auto& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(event.isAccepted(), c.reaches) << c.key;
  }
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

class ResultList : public ::testing::Test {
 protected:
  ResultList() {
    list.setColumnCount(3);
    list.resize(300, 200);
    list.SetNotifyWindow(&owner);
    list.AddRow(0, {QStringLiteral("Layer"), QStringLiteral("1"), QStringLiteral("a\tb\nc\r")});
    list.AddRow(1, {QStringLiteral("Layer"), QStringLiteral("2"), QStringLiteral("second")});
    // A row without texts adds nothing: the list still has two rows after this call, and the first
    // keeps its texts.
    list.AddRow(0, {});
    list.show();
    QCoreApplication::processEvents();
  }
  // Declared before the list, so it is destroyed after it and the list never holds a pointer to an
  // owner that is gone.
  RecordingWindow<QWidget> owner;
  FindResultList list;
};

TEST_F(ResultList, RowsTakeTheirTextsWithTheThirdColumnOnOneLine) {
  ASSERT_EQ(list.topLevelItemCount(), 2);
  // The tab, the line feed and the carriage return each turn into one space, so "a\tb\nc\r"
  // becomes "a b c " with a space at the end.
  EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("a b c "));
  EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("2"));
  EXPECT_TRUE(list.selectedItems().isEmpty());
  list.SetColumnWidths(77);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(list.columnWidth(column), 77);
}

TEST_F(ResultList, AClickOnARowTellsTheOwnerAndBelowTheRowsNothingHappens) {
  const QRect second = list.visualItemRect(list.topLevelItem(1));
  EXPECT_EQ(list.RowAt(QPoint(290, second.center().y())), 1);  // past the last column too
  EXPECT_EQ(list.RowAt(QPoint(10, second.bottom() + 30)), -1);

  // Item views receive their mouse events on the viewport, so the press goes there and its points
  // are in viewport coordinates, as visualItemRect gives them.
  Press(list.viewport(), QPoint(10, second.bottom() + 30));
  EXPECT_TRUE(owner.messages.empty());
  EXPECT_TRUE(list.selectedItems().isEmpty());
  Press(list.viewport(), second.center());
  // No posted messages are processed before this check, so the owner has to be told during the
  // press itself. The message carries the row index, here 1.
  ASSERT_EQ(owner.messages.size(), 1u);
  EXPECT_EQ(owner.messages[0], (RecordedMessage{kMsgResultRowClicked, 1, 0}));
  EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
}

class Divider : public ::testing::Test {
 protected:
  Divider() {
    parent.resize(400, 300);
    parent.show();
    // Collects what the bar reports, in order, so a test can compare the whole list and also catch
    // a notice too many.
    QObject::connect(&bar, &DividerBar::Notify, [this](int id, int code, int distance) {
      notices.push_back({id, code, distance});
    });
  }
  // Drags the bar from its centre by dx, dy in parent pixels.
  void Drag(int dx, int dy) {
    const QPoint centre = bar.rect().center();
    Press(&bar, centre);
    MoveHeld(&bar, centre + QPoint(dx, dy));
    Release(&bar, centre + QPoint(dx, dy));
  }
  struct Notice {
    int id;
    int code;
    int distance;
    bool operator==(const Notice&) const = default;
  };
  QWidget parent;
  DividerBar bar;
  std::vector<Notice> notices;
};

TEST_F(Divider, TheShapeOfTheRectangleGivesTheOrientationAndTheThickness) {
  // The rectangle is 10 wide and 200 tall, so the bar is vertical; its thickness becomes 5
  // whatever the rectangle gave. The other bar, 300 by 10, turns out horizontal and 300 by 5.
  ASSERT_TRUE(bar.Create(0, Rect(100, 0, 110, 200), &parent, 7));
  EXPECT_EQ(bar.GetOrientation(), DividerBar::kVertical);
  EXPECT_EQ(bar.geometry(), QRect(100, 0, 5, 200));
  DividerBar across;
  across.Create(0, Rect(0, 50, 300, 60), &parent, 8);
  EXPECT_EQ(across.GetOrientation(), DividerBar::kHorizontal);
  EXPECT_EQ(across.geometry(), QRect(0, 50, 300, 5));
}

TEST_F(Divider, WithoutARangeTheBarStaysWhereItIs) {
  bar.Create(0, Rect(100, 0, 105, 200), &parent, 7);
  Drag(30, 0);
  // The pointer moved by 30, yet without a range the distance is 0. The notice is still sent, so a
  // receiver must cope with a zero distance.
  EXPECT_EQ(notices, (std::vector<Notice>{{7, 0x401, 0}}));
  EXPECT_EQ(bar.x(), 100);
}

TEST_F(Divider, DragsReportTheirDistanceClampedToTheRange) {
  bar.Create(0, Rect(100, 0, 105, 200), &parent, 7);
  bar.SetRange(50, 150);
  Drag(30, 40);
  Drag(200, 0);
  // The range limits the bar's centre. It starts at 100 + 5 / 2 = 102 and the first drag takes it
  // to 132; the second asks for 200 more but stops at 150, which leaves 18. The 40 pixels of
  // vertical movement in the first drag do not count for a vertical bar.
  EXPECT_EQ(notices, (std::vector<Notice>{{7, 0x401, 30}, {7, 0x401, 18}}));
  EXPECT_EQ(bar.x() + bar.width() / 2, 150);
  EXPECT_FALSE(bar.IsDragging());
}

TEST(ResizeControl, EachSideMovesOneEdge) {
  QWidget parent;
  QWidget control(&parent);
  const struct {
    int side;
    // Growing by 5 at side 1 or 3 extends the right or bottom edge and leaves the origin alone. At
    // side 2 or 4 the left or top edge moves out, so the position drops from 10 to 5 while the
    // size grows by the same 5.
    QRect after;
  } cases[] = {
      {1, QRect(10, 10, 55, 40)}, {2, QRect(5, 10, 55, 40)}, {3, QRect(10, 10, 50, 45)}, {4, QRect(10, 5, 50, 45)}};
  for (const auto& c : cases) {
    control.setGeometry(10, 10, 50, 40);
    if (c.side <= 2)
      ResizeControlHorizontally(&control, 5, c.side);
    else
      ResizeControlVertically(&control, 5, c.side);
    EXPECT_EQ(control.geometry(), c.after) << c.side;
  }
  QWidget alone;
  alone.setGeometry(10, 10, 50, 40);
  // A control without a parent is left as it is.
  ResizeControlHorizontally(&alone, 5, 1);
  EXPECT_EQ(alone.geometry(), QRect(10, 10, 50, 40));
}

TEST(FindHistory, KeepsFirstUseOrderWithoutDuplicatesAndFillsTheCombos) {
  // The histories are shared by the whole process, so the test empties them before it starts and
  // again for the empty case.
  ClearFindHistories();
  AddFindHistory(QStringLiteral("beta"));
  AddFindHistory(QStringLiteral("alpha"));
  AddFindHistory(QStringLiteral("beta"));
  AddFindHistory(QStringLiteral("Beta"));
  AddReplaceHistory(QStringLiteral("gamma"));
  // Adding "beta" again leaves it in its first place, while "Beta" is a separate entry because
  // case counts. The last text added is the one the find combo shows.
  EXPECT_EQ(GetFindHistory(), QStringList({"beta", "alpha", "Beta"}));
  EXPECT_EQ(GetLastFindText(), QStringLiteral("Beta"));
  QComboBox find;
  QComboBox replace;
  FillHistoryCombos(&find, &replace);
  EXPECT_EQ(find.count(), 3);
  EXPECT_EQ(find.currentText(), QStringLiteral("Beta"));
  EXPECT_EQ(replace.currentText(), QStringLiteral("gamma"));
  ClearFindHistories();
  QComboBox empty;
  // Either combo may be missing: a null replace combo is passed here, and an empty history leaves
  // the find combo without items.
  FillHistoryCombos(&empty, nullptr);
  EXPECT_EQ(empty.count(), 0);
}

TEST(DropQuestions, TheChoiceIsTheRadioButtonChosenOrNoneYet) {
  ASK_ATTACH_CANVAS_DLG picture;
  ASK_OPEN_ATTACH_DLG document;
  // The two dialogs report "nothing chosen yet" differently, 0 for one and -1 for the other, so
  // callers cannot test both with the same value.
  EXPECT_EQ(picture.GetChoice(), 0);
  EXPECT_EQ(document.GetChoice(), -1);
  EXPECT_FALSE(picture.GetButton(2679)->isChecked());
  EXPECT_FALSE(picture.GetButton(2672)->isChecked());
  picture.GetButton(2679)->click();
  EXPECT_EQ(picture.GetChoice(), 2679);
  // The buttons exclude each other: the second click replaces the first choice.
  picture.GetButton(2672)->click();
  EXPECT_EQ(picture.GetChoice(), 2672);
  document.GetButton(2671)->click();
  EXPECT_EQ(document.GetChoice(), 2671);
  EXPECT_EQ(document.GetButton(2679), nullptr);
  EXPECT_TRUE(document.windowTitle() == QStringLiteral("What would you like to do?"));
}

}  // namespace
}  // namespace vorrel::test
