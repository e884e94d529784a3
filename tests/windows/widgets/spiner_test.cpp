/*
 * Drives a spin control bound to an integer of the fixture and checks the text shown, the integer
 * stored and the messages sent to the dialog. Make sets the unit preference and the integer, then
 * gives the control its window text and lets Initialize read range, step and unit from it. Changes
 * come from stepping, typing, SetValue or messages. Notices to the dialog are posted, so they show
 * up only after ProcessPosted.
 */
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// This id makes the control tell its dialog about changes, while the one below keeps it silent;
// both still write their integer.
constexpr int kNotifyingId = 2308;
constexpr int kSilentId = 2320;

class SpinerTest : public ::testing::Test {
 protected:
  // The unit is a process-wide preference that Make overwrites, so the value saved when the
  // fixture was built is put back for later tests.
  void TearDown() override { GetPreferences().general.units = m_savedUnits; }

  // A spin control bound to m_value, constructed as the tool windows do
  // (maximum 100, minimum 0), then initialised from its window text.
  SPINER* Make(const QString& windowText, int value, int id = kNotifyingId, qint16 units = kUnitsInches) {
    GetPreferences().general.units = units;
    // Every control built here writes to the same m_value, so a second call to Make also resets
    // the integer an earlier control is bound to.
    m_value = value;
    auto* spin = new SPINER(id, &m_value, false, 100, 0, 0, &m_dialog);
    spin->SetWindowText(windowText);
    spin->Initialize();
    return spin;
  }

  static void LoseFocus(SPINER* spin) {
    // The event is sent directly, so the test does not depend on the window being active or the
    // edit really having the focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(spin, &out);
  }

  RecordingDialog m_dialog;
  int m_value = 0;
  qint16 m_savedUnits = GetPreferences().general.units;
};

}  // namespace

TEST_F(SpinerTest, WindowTextGivesRangeStepAndUnit) {
  struct Case {
    const char* text;
    qint16 units;
    int minimum, maximum;
    double step;
    SPINER::UnitMode mode;
  };
  // Commas, spaces and line breaks all separate the numbers. Minimum and maximum in the wrong
  // order are swapped, so "500,1" gives 1 to 500. Text without usable numbers keeps the
  // constructor's 0 to 100, and a number too large for an int ends at 2147483647.
  const Case cases[] = {
      {"1,500,1", kUnitsInches, 1, 500, 1.0, SPINER::kPlainNumber},
      {"500,1", kUnitsInches, 1, 500, 1.0, SPINER::kPlainNumber},  // swapped
      {"0,15,1", kUnitsInches, 0, 15, 1.0, SPINER::kPlainNumber},  // a zero keeps the constructor's minimum
      {"5 20\n3", kUnitsInches, 5, 20, 3.0, SPINER::kPlainNumber},
      {"1,100,1,pic", kUnitsInches, 1, 100, 1.0, SPINER::kInches},
      {"1,100,1,pic", kUnitsCentimeters, 1, 100, 1.0, SPINER::kCentimeters},
      {"1,100,1,pic", kUnitsPoints, 1, 100, 1.0, SPINER::kPoints},
      {"12", kUnitsInches, 0, 100, 1.0, SPINER::kPlainNumber},  // too short: the constructor's values
      {"-5,x,-2", kUnitsInches, 0, 100, 1.0, SPINER::kPlainNumber},
      {",,,,", kUnitsInches, 0, 100, 1.0, SPINER::kPlainNumber},
      {"1,99999999999999,1", kUnitsInches, 1, 2147483647, 1.0, SPINER::kPlainNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SPINER* spin = Make(QString::fromLatin1(c.text), 7, kNotifyingId, c.units);
    EXPECT_EQ(spin->GetMinimum(), c.minimum);
    EXPECT_EQ(spin->GetMaximum(), c.maximum);
    EXPECT_DOUBLE_EQ(spin->GetStep(), c.step);
    EXPECT_EQ(spin->GetUnitMode(), c.mode);
    EXPECT_GE(m_value, c.minimum);
    EXPECT_LE(m_value, c.maximum);
  }
}

TEST_F(SpinerTest, ShowsTheValueInTheUsersUnitWithItsSuffix) {
  struct Case {
    qint16 units;
    const char* shown;
  };
  // An inch is 96 units, so 96 shows as 1.00 inch or 2.54 cm, while points show the stored number
  // unchanged.
  const Case cases[] = {{kUnitsInches, "1.00\""}, {kUnitsCentimeters, "2.54 Cm"}, {kUnitsPoints, "96 Pt"}};
  for (const Case& c : cases) {
    SPINER* spin = Make(QStringLiteral("1,500,1,pic"), 96, kNotifyingId, c.units);
    EXPECT_EQ(spin->GetEdit()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(m_value, 96);
  }
  EXPECT_EQ(Make(QStringLiteral("1,500,1"), 96)->GetEdit()->text(), QStringLiteral("96"));
}

TEST_F(SpinerTest, ClicksStepLengthsInHundredthsWithinTheRange) {
  SPINER* spin = Make(QStringLiteral("1,100,1,pic"), 96);
  spin->stepBy(1);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("1.01\""));
  // A click adds 0.01 to the length shown, not 1 to the integer: 1.01 * 96 = 96.96, which is
  // stored as 97.
  EXPECT_EQ(m_value, 97);
  // The range shown is 0.01 to 1.04: a click past the top changes nothing.
  spin->stepBy(3);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("1.04\""));
  EXPECT_EQ(m_value, 100);
  spin->stepBy(1);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("1.04\""));
  EXPECT_EQ(m_value, 100);
  EXPECT_TRUE(spin->Validate(0.01));
  EXPECT_FALSE(spin->Validate(1.05));
  // From 1.04, 103 steps down end at 0.01, the lowest length shown; 0.01 * 96 = 0.96 is stored as
  // 1.
  spin->stepBy(-103);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("0.01\""));
  EXPECT_EQ(m_value, 1);
}

TEST_F(SpinerTest, StoresTheValueRoundedHalvesUpAndShowsWhatItStores) {
  SPINER* spin = Make(QStringLiteral("1,500,1"), 10);
  // Rounding comes with the range: 0.2 would round to 0 but is raised to the minimum of 1, and
  // 1e12 is cut to 500. The text is rewritten from the stored integer, so 2.5 shows as 3.
  const std::pair<double, int> cases[] = {{2.5, 3}, {2.4, 2}, {2.6, 3}, {499.5, 500}, {0.2, 1}, {1e12, 500}};
  for (const auto& [x, stored] : cases) {
    spin->SetValue(x);
    EXPECT_EQ(m_value, stored) << x;
    EXPECT_EQ(spin->GetEdit()->text(), QString::number(stored)) << x;
  }
}

TEST_F(SpinerTest, OnlyLowControlIdsTellTheDialog) {
  Make(QStringLiteral("1,500,1"), 10, kNotifyingId)->stepBy(1);
  Make(QStringLiteral("1,500,1"), 10, kSilentId)->stepBy(1);
  ProcessPosted();
  ASSERT_EQ(m_dialog.messages.size(), 1u);
  EXPECT_EQ(m_dialog.messages[0], (RecordedMessage{kMsgSpinChanged, kNotifyingId, 0}));
  EXPECT_EQ(m_value, 11);  // the silent one still updates its integer
}

TEST_F(SpinerTest, ReadOnlyIgnoresClicksButShowsItsValueAgain) {
  SPINER* spin = Make(QStringLiteral("1,500,1"), 10);
  SendMessage(spin, kMsgSpinReadOnly, 1);
  EXPECT_TRUE(spin->GetEdit()->isReadOnly());
  // Puts text in the edit that differs from the value, so the check after the click proves that
  // the click writes the value back even though it may not change it.
  spin->GetEdit()->setText(QStringLiteral("10 and more"));
  spin->stepBy(3);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("10"));
  EXPECT_EQ(m_value, 10);
  SendMessage(spin, kMsgSpinReadOnly, 0);
  spin->stepBy(3);
  EXPECT_EQ(m_value, 13);
}

// Built with a read-only edit (a weight from 1 to 8), the value is picked by
// the arrows alone: typing changes nothing, the arrows step within the range.
TEST_F(SpinerTest, AReadOnlyEditFromTheStartTakesTheArrowsButNoTyping) {
  m_value = 3;
  // No window text is set this time, so the constructor's own maximum of 8 and minimum of 1 apply.
  auto* spin = new SPINER(kNotifyingId, &m_value, true, 8, 1, 1, &m_dialog);
  spin->Initialize();
  EXPECT_TRUE(spin->GetEdit()->isReadOnly());
  // A read-only edit and a locked control are separate states: the edit refuses typing here, yet
  // the arrows work until the lock message arrives.
  EXPECT_FALSE(spin->IsLocked());
  QTest::keyClicks(spin->GetEdit(), QStringLiteral("7"));
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("3"));
  // Starting from 3, seven steps would reach 10; the steps past 8 have no effect.
  for (int i = 0; i < 7; ++i) spin->stepBy(1);
  EXPECT_EQ(m_value, 8);
  spin->stepBy(-2);
  EXPECT_EQ(m_value, 6);
  // Locked, the arrows stop too; unlocked, the edit takes typing.
  SendMessage(spin, kMsgSpinReadOnly, 1);
  spin->stepBy(-1);
  EXPECT_EQ(m_value, 6);
  SendMessage(spin, kMsgSpinReadOnly, 0);
  spin->stepBy(-1);
  EXPECT_EQ(m_value, 5);
  EXPECT_FALSE(spin->GetEdit()->isReadOnly());
}

TEST_F(SpinerTest, TypingLetsOnlyDigitsAndThePointThroughAndAppliesOnFocusLoss) {
  SPINER* spin = Make(QStringLiteral("1,500,1"), 10);
  spin->GetEdit()->clear();
  // The keys go to the control and still reach its edit. Letters and the minus sign are dropped,
  // which leaves "12.5".
  QTest::keyClicks(spin, QStringLiteral("a1b2.-c5"));
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("12.5"));
  QTest::keyClick(spin, Qt::Key_Backspace);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("12."));
  QTest::keyClick(spin, Qt::Key_5);
  EXPECT_EQ(m_value, 10);  // not applied while typing
  LoseFocus(spin);
  // 12.5 rounds up to 13. The keystrokes before it sent nothing, so the dialog hears of one change
  // in all.
  EXPECT_EQ(m_value, 13);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("13"));
  ProcessPosted();
  EXPECT_EQ(m_dialog.Ids(), std::vector<MessageId>{kMsgSpinChanged});
}

TEST_F(SpinerTest, EnterAndTabApplyTheTypedValue) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
    // A new control for each key, with the integer back at 10, so a 42 cannot be left over from
    // the key before.
    SPINER* spin = Make(QStringLiteral("1,500,1"), 10);
    spin->GetEdit()->clear();
    QTest::keyClicks(spin, QStringLiteral("42"));
    QTest::keyClick(spin, key);
    EXPECT_EQ(m_value, 42) << key;
  }
}

TEST_F(SpinerTest, AnyTypedOrPastedTextEndsWithinTheRange) {
  SPINER* spin = Make(QStringLiteral("1,100,1,pic"), 50, kNotifyingId, kUnitsCentimeters);
  // Empty text, several points, a minus sign and numbers beyond the range of a double must all
  // still leave an integer from 1 to 100.
  const char* texts[] = {"", "abc", "1.2.3", "99999999999999999999999999", ".", "..5", "-7", "1e999", " 2.5 Cm"};
  for (const char* text : texts) {
    spin->GetEdit()->setText(QString::fromLatin1(text));
    spin->GetEdit()->Apply();
    EXPECT_GE(m_value, 1) << text;
    EXPECT_LE(m_value, 100) << text;
  }
  spin->GetEdit()->setText(QStringLiteral("2.5 Cm"));
  spin->GetEdit()->Apply();
  EXPECT_EQ(m_value, 94);  // 2.5 cm is 94.49 units
  // The text keeps the length that was typed. Worked back from the stored 94 it would be 94 / 96 *
  // 2.54, or 2.49.
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("2.50 Cm"));
}

TEST_F(SpinerTest, MessagesSetReadAndRedisplayTheValue) {
  SPINER* spin = Make(QStringLiteral("1,500,1,pic"), 96);
  SendMessage(spin, kMsgSpinSetValue, 192);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("2.00\""));
  EXPECT_EQ(m_value, 192);
  spin->GetEdit()->setText(QStringLiteral("3"));
  int read = 0;
  // Reading the value first applies the text waiting in the edit. "3" without a suffix counts as
  // inches, so 3 * 96 = 288 is both returned and stored.
  SendMessage(spin, kMsgSpinGetValue, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read, 288);
  EXPECT_EQ(m_value, 288);
  // The unit preference changed: the value shows again in the new unit.
  GetPreferences().general.units = kUnitsPoints;
  SendMessage(spin, kMsgSpinRedisplay);
  EXPECT_EQ(spin->GetUnitMode(), SPINER::kPoints);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("288 Pt"));
  // A plain number keeps its mode.
  SPINER* plain = Make(QStringLiteral("1,500,1"), 4, kNotifyingId, kUnitsInches);
  GetPreferences().general.units = kUnitsCentimeters;
  // The integer is changed behind the control's back; the redisplay message must read it again and
  // show 9.
  m_value = 9;
  SendMessage(plain, kMsgSpinRedisplay);
  EXPECT_EQ(plain->GetUnitMode(), SPINER::kPlainNumber);
  EXPECT_EQ(plain->GetEdit()->text(), QStringLiteral("9"));
}
