/*
 * Checks an editable combo box for zoom percentages that posts the chosen zoom to its window. A
 * test sets the shown percent, then types, picks an item or presses a key, and lets the posted
 * messages run. It then compares what the window received, what the user was told and what the
 * field shows. A second field takes the focus, since leaving the box applies a typed text.
 */
#include "windows/widgets/zoom_combo_box.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The box in a window that records what the box posts, with a second field
// to take the focus.
class ZoomComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_box = new ZoomComboBox(&m_window);
    m_box->setGeometry(10, 10, 80, 24);
    m_box->Init();
    m_box->SetUserNotice(&m_notice);
    m_other = new QLineEdit(&m_window);
    m_other->setGeometry(10, 50, 80, 24);
    // Focus changes reach the fields only in an active window, and Leave depends on them.
    ASSERT_TRUE(ShowActive(m_window));
  }

  // Typed key by key, or pasted when the keyboard has no such keys.
  void Type(const QString& text) {
    m_box->setFocus();
    // With everything selected, the new text replaces the old one instead of being added to it.
    m_box->lineEdit()->selectAll();
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) {
      QTest::keyClicks(m_box->lineEdit(), text);
    } else {
      QGuiApplication::clipboard()->setText(text);
      m_box->lineEdit()->paste();
    }
  }

  void Leave() {
    // Losing the focus makes the box take over its text; the messages it posts arrive only once
    // they are processed.
    m_other->setFocus();
    ProcessPosted();
  }

  static QString RangeMessage() { return QStringLiteral("The number must be between 10 and 200."); }

  RecordingDialog m_window;
  RecordingControlNotice m_notice;
  ZoomComboBox* m_box = nullptr;
  QLineEdit* m_other = nullptr;
};

}  // namespace

TEST_F(ZoomComboBoxTest, ListsThePercentagesAndFitInWindow) {
  ASSERT_EQ(m_box->count(), 8);
  EXPECT_EQ(m_box->itemText(0), QStringLiteral("10%"));
  EXPECT_EQ(m_box->itemText(6), QStringLiteral("200%"));
  EXPECT_EQ(m_box->itemText(ZoomComboBox::kFitInWindowIndex), QStringLiteral("Fit in Window"));
  EXPECT_EQ(m_box->currentText(), QStringLiteral("100%"));
  // The box is just 80 pixels wide, so the list needs a minimum width of its own to show its
  // longest text.
  EXPECT_GE(m_box->view()->minimumWidth(), m_box->fontMetrics().horizontalAdvance(QStringLiteral("Fit in Window")));
}

TEST_F(ZoomComboBoxTest, TypedTextsGiveAPercentOrTheRangeMessage) {
  struct Case {
    const char* typed;
    int posted;  // 0: refused
  };
  // The number ends at the first percent sign and the rest is ignored, so "75%abc" gives 75 and
  // "9%%" gives 9, which is below 10. Spaces, signs and letters before that point are refused, and
  // so is a number too large for an integer.
  const Case cases[] = {
      {"75", 75},
      {"75%", 75},
      {"75%abc", 75},
      {"5", 0},
      {"250", 0},
      {" 75", 0},
      {"%", 0},
      {"7a5", 0},
      {"-50", 0},
      {"10", 10},
      {"200", 200},
      {"99999999999999999999", 0},
      {"9%%", 0},
      {"150%%", 150},
      {"1e2", 0},
      {"75 ", 0},
      {"\xd9\xa7\xd9\xa5", 0},
  };
  for (const Case& c : cases) {
    // Every case starts from 100, and none types 100, because the percent already shown would post
    // nothing.
    m_box->SetZoom(100);
    m_window.messages.clear();
    m_notice.messages.clear();
    Type(QString::fromUtf8(c.typed));
    Leave();
    if (c.posted) {
      ASSERT_EQ(m_window.messages.size(), 1u) << c.typed;
      EXPECT_EQ(m_window.messages[0], (RecordedMessage{kMsgZoomTo, static_cast<WPARAM>(c.posted), 0})) << c.typed;
      EXPECT_EQ(m_box->GetCurrent(), c.posted) << c.typed;
      EXPECT_TRUE(m_notice.messages.isEmpty()) << c.typed;
    } else {
      EXPECT_TRUE(m_window.messages.empty()) << c.typed;
      EXPECT_EQ(m_notice.messages, QStringList{RangeMessage()}) << c.typed;
      // A refused text must not stay in the field: it goes back to the last valid percent.
      EXPECT_EQ(m_box->currentText(), QStringLiteral("100%")) << c.typed;
      EXPECT_EQ(m_box->GetCurrent(), 100) << c.typed;
    }
  }
}

TEST_F(ZoomComboBoxTest, AnEmptyTextRestoresTheShownPercentQuietly) {
  m_box->SetZoom(75);
  m_box->setFocus();
  m_box->lineEdit()->selectAll();
  QTest::keyClick(m_box->lineEdit(), Qt::Key_Backspace);
  Leave();
  EXPECT_TRUE(m_window.messages.empty());
  EXPECT_TRUE(m_notice.messages.isEmpty());
  EXPECT_EQ(m_box->currentText(), QStringLiteral("75%"));
}

TEST_F(ZoomComboBoxTest, FitInWindowPostsOneAndKeepsTheCurrentPercent) {
  m_box->SetZoom(50);
  m_box->setCurrentIndex(ZoomComboBox::kFitInWindowIndex);
  // setCurrentIndex() alone doesn't emit activated(), which Qt keeps for a choice by the user, so
  // the test emits it itself.
  emit m_box->activated(ZoomComboBox::kFitInWindowIndex);
  ProcessPosted();
  ASSERT_EQ(m_window.messages.size(), 1u);
  // Fit in Window is sent as 1, which can't be mistaken for a percent, as those start at 10.
  EXPECT_EQ(m_window.messages[0], (RecordedMessage{kMsgZoomTo, 1, 0}));
  EXPECT_EQ(m_box->GetCurrent(), 50);
  // Leaving with Fit in Window chosen sends nothing more.
  Leave();
  EXPECT_EQ(m_window.messages.size(), 1u);
}

TEST_F(ZoomComboBoxTest, ChoosingTheShownPercentSendsNothing) {
  // Item 4 is the 100% shown from the start, so nothing is sent; item 3 is 75%.
  m_box->setCurrentIndex(4);
  emit m_box->activated(4);
  ProcessPosted();
  EXPECT_TRUE(m_window.messages.empty());
  m_box->setCurrentIndex(3);
  emit m_box->activated(3);
  ProcessPosted();
  ASSERT_EQ(m_window.messages.size(), 1u);
  EXPECT_EQ(m_window.messages[0].wParam, 75u);
}

TEST_F(ZoomComboBoxTest, APercentWithoutItemShowsInTheFieldAndEnterSendsNothing) {
  m_box->SetZoom(37);
  // No item says 37%, so none is current and the percent stands only in the edit field.
  EXPECT_EQ(m_box->currentIndex(), -1);
  EXPECT_EQ(m_box->lineEdit()->text(), QStringLiteral("37%"));
  m_box->setFocus();
  QTest::keyClick(m_box->lineEdit(), Qt::Key_Return);
  ProcessPosted();
  EXPECT_TRUE(m_window.messages.empty());
  // Enter applies a typed value at once.
  Type(QStringLiteral("120"));
  QTest::keyClick(m_box->lineEdit(), Qt::Key_Return);
  ProcessPosted();
  ASSERT_EQ(m_window.messages.size(), 1u);
  EXPECT_EQ(m_window.messages[0].wParam, 120u);
  // Enter applies 120 without a change of focus and adds the percent sign.
  EXPECT_EQ(m_box->lineEdit()->text(), QStringLiteral("120%"));
}

TEST_F(ZoomComboBoxTest, EscapeClosesTheListAndRestoresTheShownPercent) {
  m_box->SetZoom(150);
  Type(QStringLiteral("80"));
  m_box->showPopup();
  ASSERT_TRUE(m_box->view()->isVisible());
  QTest::keyClick(m_box->view(), Qt::Key_Escape);
  ProcessPosted();
  EXPECT_FALSE(m_box->view()->isVisible());
  // The typed 80 would be a valid percent, but Escape drops it: the field shows 150% again, with
  // nothing sent and no message to the user.
  EXPECT_EQ(m_box->lineEdit()->text(), QStringLiteral("150%"));
  EXPECT_TRUE(m_window.messages.empty());
  EXPECT_TRUE(m_notice.messages.isEmpty());
}
