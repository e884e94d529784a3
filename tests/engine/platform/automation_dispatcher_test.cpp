// Calls through the automation dispatcher: by name and by id, the argument
// conversions and refusals, out-arguments, and members the dispatcher
// cannot pass values to.

#include "engine/platform/automation_dispatcher.h"

#include <QObject>

#include <gtest/gtest.h>

#include <array>

namespace vorrel::test {

class Recorder : public QObject {
  Q_OBJECT

 public:
  Q_INVOKABLE int Add(int a, short b) {
    ++calls;
    return a + b;
  }
  Q_INVOKABLE QString Echo(const QString& text, bool upper) {
    ++calls;
    return upper ? text.toUpper() : text;
  }
  Q_INVOKABLE bool Split(int value, short& high, int& low) {
    ++calls;
    high = static_cast<short>(value / 1000);
    low = value % 1000;
    return true;
  }
  Q_INVOKABLE void Touch() { ++calls; }
  Q_INVOKABLE float Unpassable(float) { return 0; }
  // The factor times the sum of the values and the steps.
  Q_INVOKABLE double Weigh(double factor, const QList<double>& values, const QList<int>& steps) {
    ++calls;
    double sum = 0;
    for (const double value : values) sum += value;
    for (const int step : steps) sum += step;
    return factor * sum;
  }
  // Leaves its by-reference argument alone.
  Q_INVOKABLE bool Keep(int& value) {
    ++calls;
    return value < 0;
  }
  Q_INVOKABLE QObject* Self(bool give) {
    ++calls;
    return give ? this : nullptr;
  }
  Q_INVOKABLE void TakeObject(QObject*) { ++calls; }

  int calls = 0;
};

namespace {

constexpr std::array<DispatchEntry, 10> kTable{{
    {1, "Add"},
    {2, "Echo"},
    {3, "Split"},
    {4, "Touch"},
    {5, "Unpassable"},
    {6, "Missing"},
    {7, "Keep"},
    {8, "Self"},
    {9, "TakeObject"},
    {10, "Weigh"},
}};

class AutomationDispatcherTest : public ::testing::Test {
 protected:
  Recorder recorder;
  AutomationDispatcher dispatcher{&recorder, kTable};
};

TEST_F(AutomationDispatcherTest, NameAndIdReachTheSameMember) {
  const DispatchAnswer byName = dispatcher.Invoke(QStringLiteral("Add"), {40, 2});
  const DispatchAnswer byId = dispatcher.Invoke(1, {40, 2});
  ASSERT_TRUE(byName.called);
  ASSERT_TRUE(byId.called);
  EXPECT_EQ(byName.result, QVariant(42));
  EXPECT_EQ(byId.result, QVariant(42));
  EXPECT_EQ(dispatcher.GetDispatchId(QStringLiteral("Echo")), 2);
  // Other programs spell names as they like.
  EXPECT_EQ(dispatcher.GetDispatchId(QStringLiteral("eCHO")), 2);
  EXPECT_EQ(dispatcher.Invoke(QStringLiteral("aDD"), {1, 1}).result, QVariant(2));
  EXPECT_EQ(dispatcher.GetMemberName(4), QStringLiteral("Touch"));
  const DispatchAnswer none = dispatcher.Invoke(4, {});
  EXPECT_TRUE(none.called);
  EXPECT_FALSE(none.result.isValid());
  EXPECT_EQ(recorder.calls, 4);
}

TEST_F(AutomationDispatcherTest, ConvertsArgumentsToTheDeclaredTypes) {
  EXPECT_EQ(dispatcher.Invoke(1, {QStringLiteral(" 7 "), 3.0}).result, QVariant(10));
  EXPECT_EQ(dispatcher.Invoke(1, {true, qint64{-32768}}).result, QVariant(-32767));
  EXPECT_EQ(dispatcher.Invoke(2, {12, 1}).result, QVariant(QStringLiteral("12")));
  EXPECT_EQ(dispatcher.Invoke(2, {QStringLiteral("ab"), true}).result, QVariant(QStringLiteral("AB")));
  // Doubles from numbers and texts; arrays from lists of numbers.
  EXPECT_EQ(dispatcher.Invoke(10, {0.5, QVariantList{1.5, 2}, QVariantList{3, QStringLiteral("4")}}).result,
            QVariant(5.25));
  EXPECT_EQ(dispatcher.Invoke(10, {QStringLiteral("2"), QVariantList(), QVariantList{1}}).result, QVariant(2.0));
}

TEST_F(AutomationDispatcherTest, RefusesWithoutCalling) {
  struct Case {
    QVariant member;
    QVariantList arguments;
    DispatchStatus status;
  };
  constexpr auto kCount = DispatchStatus::kBadParameterCount;
  constexpr auto kType = DispatchStatus::kTypeMismatch;
  constexpr auto kNone = DispatchStatus::kMemberNotFound;
  const Case cases[] = {
      {1, {1}, kCount},                                        // too few
      {1, {1, 2, 3}, kCount},                                  // too many
      {1, {QStringLiteral("x"), 2}, kType},                    // not a number
      {1, {1, 32768}, kType},                                  // beyond a short
      {1, {qint64{1} << 31, 0}, kType},                        // beyond a long
      {1, {1.5, 0}, kType},                                    // not whole
      {1, {QVariant(), 0}, kType},                             // no value
      {1, {QVariantList{1}, 0}, kType},                        // a list
      {2, {QStringLiteral("a"), QStringLiteral("1")}, kType},  // a text for a boolean
      {5, {1.0}, kType},                                       // a type the dispatcher cannot pass
      {9, {0}, kType},                                         // nor an object argument
      {10, {1, 2.0, QVariantList()}, kType},                   // a number for an array
      {10, {1, QVariantList{QStringLiteral("x")}, QVariantList()}, kType},  // an array item not a number
      {10, {1, QVariantList(), QVariantList{1.5}}, kType},     // a long array item not whole
      {10, {QStringLiteral("x"), QVariantList(), QVariantList()}, kType},  // a text not a number
      {3, {1, 2}, kCount},                                     // by-reference arguments given in part
      {3, {1, QStringLiteral("x"), 2}, kType},                 // a by-reference value that does not convert
      {6, {}, kNone},                                          // no such member
      {99, {}, kNone},                                         // no such id
      {QStringLiteral("Touchy"), {}, kNone},                   // no such name
  };
  for (const Case& c : cases) {
    const DispatchAnswer answer = c.member.typeId() == QMetaType::Int
                                      ? dispatcher.Invoke(c.member.toInt(), c.arguments)
                                      : dispatcher.Invoke(c.member.toString(), c.arguments);
    EXPECT_FALSE(answer.called) << c.member.toString().toStdString();
    EXPECT_EQ(answer.status, c.status) << c.member.toString().toStdString();
    EXPECT_FALSE(answer.error.isEmpty());
  }
  EXPECT_EQ(recorder.calls, 0);
}

TEST_F(AutomationDispatcherTest, HandsOutArgumentsBackAfterTheResult) {
  const DispatchAnswer answer = dispatcher.Invoke(QStringLiteral("Split"), {12345});
  ASSERT_TRUE(answer.called);
  EXPECT_EQ(answer.result, QVariant(true));
  ASSERT_EQ(answer.outValues.size(), 2);
  EXPECT_EQ(answer.outValues[0].toInt(), 12);
  EXPECT_EQ(answer.outValues[0].typeId(), QMetaType::Short);
  EXPECT_EQ(answer.outValues[1], QVariant(345));
}

TEST_F(AutomationDispatcherTest, ByReferenceArgumentsGivenComeBackAsTheMemberLeftThem) {
  // Passed in: a member that does not touch it hands the caller's value back.
  DispatchAnswer answer = dispatcher.Invoke(7, {1234});
  ASSERT_TRUE(answer.called);
  EXPECT_EQ(answer.result, QVariant(false));
  EXPECT_EQ(answer.outValues, QVariantList{1234});
  answer = dispatcher.Invoke(7, {-5});
  EXPECT_EQ(answer.result, QVariant(true));
  // Left out: it starts at zero.
  answer = dispatcher.Invoke(7, {});
  EXPECT_EQ(answer.outValues, QVariantList{0});
  // Passed in and overwritten.
  answer = dispatcher.Invoke(3, {12345, 9, 9});
  EXPECT_EQ(answer.outValues, (QVariantList{QVariant::fromValue(qint16{12}), 345}));
}

TEST_F(AutomationDispatcherTest, HandsOutAnObjectOrNone) {
  DispatchAnswer answer = dispatcher.Invoke(QStringLiteral("Self"), {true});
  ASSERT_TRUE(answer.called);
  EXPECT_EQ(answer.result.value<QObject*>(), &recorder);
  answer = dispatcher.Invoke(8, {false});
  ASSERT_TRUE(answer.called);
  EXPECT_TRUE(answer.result.isValid());
  EXPECT_EQ(answer.result.value<QObject*>(), nullptr);
}

}  // namespace
}  // namespace vorrel::test

#include "automation_dispatcher_test.moc"
