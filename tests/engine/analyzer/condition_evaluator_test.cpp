/*
 * Tries condition texts over numeric sums in two ways. The static Holds takes a text and a
 * finished list of sums, where B is the first sum, C the second and so on. An evaluator object
 * keeps its own sums, adds the data values of one box at each Evaluate call and tells whether the
 * run of boxes goes on.
 */
#include "engine/analyzer/condition_evaluator.h"

#include "engine/model/box.h"
#include "engine/model/data_value_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(ConditionEvaluator, TextsOverTheSums) {
  // B = 11, C = 5, D = 0.
  const QList<double> sums{11, 5, 0};
  struct Case {
    const char* text;
    // 1 when the condition is met, 0 when it is not, -1 when the text cannot be computed.
    int holds;
  };
  const Case cases[] = {
      {"(B > 10.00)", 1},
      {"(B < 10.00)", 0},
      {"(C = 5.00)", 1},
      {"(C >= 5.00)", 1},
      {"(C <= 4.99)", 0},
      {"(D <> 0.00)", 0},
      {"(B > 10.00)AND(C <= 5.00)", 1},
      {"(B > 10.00)AND(C < 5.00)", 0},
      {"(B < 10.00)OR(C = 5.00)", 1},
      {"(B < 10.00)OR(C > 5.00)", 0},
      {"((B > 10.00)AND(C <= 5.00))", 1},
      {"(B < 1.00)OR(B > 1.00)AND(C = 0.00)", 0},  // AND binds first
      {"(B > 10.00)&(C = 5.00)", 1},
      {"(B < 10.00)|(D = 0.00)", 1},
      {"(b > 10.00) and (c <= 5.00)", 1},
      {"(E > 1.00)", -1},  // a letter past the last field
      {"(B > )", -1},
      {"(B > 1.00)AND", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ConditionEvaluator::Holds(QString::fromUtf8(c.text), sums), c.holds) << c.text;
}

TEST(ConditionEvaluator, RunsEndWhenTheSumsMeetTheCondition) {
  const auto boxWith = [](std::initializer_list<double> numbers) {
    auto box = std::make_unique<Box>();
    for (double n : numbers) box->GetDataValues().Add(DataValue(n));
    return box;
  };
  ConditionEvaluator evaluator;
  evaluator.SetCondition(QStringLiteral("(B > 10.00)"));
  EXPECT_TRUE(evaluator.IsDisabled()) << "no field count yet";
  evaluator.SetFieldCount(1);
  // The condition given before the field count left the evaluator disabled, so the text is given
  // again once the count is known.
  evaluator.SetCondition(QStringLiteral("(B > 10.00)"));
  EXPECT_FALSE(evaluator.IsDisabled());
  const auto four = boxWith({4, 100});
  const auto seven = boxWith({7});
  EXPECT_EQ(evaluator.Evaluate(four.get()), 1);
  EXPECT_EQ(evaluator.GetSums(), QList<double>{4}) << "values past the fields are left out";
  EXPECT_EQ(evaluator.Evaluate(seven.get()), 0) << "11 > 10 ends the run";
  evaluator.Reset();
  // Without the 4 the sum is 7, not over 10, so the box that ended the last run now lets it go on.
  EXPECT_EQ(evaluator.Evaluate(seven.get()), 1);
  EXPECT_EQ(evaluator.Evaluate(nullptr), 0);

  evaluator.SetCondition(QStringLiteral("(C > 1.00)"));
  EXPECT_EQ(evaluator.Evaluate(four.get()), 0) << "a condition that cannot be computed ends the run";
  evaluator.SetCondition(QString());
  EXPECT_TRUE(evaluator.IsDisabled());

  // Hostile nesting gives an answer, not a deep recursion.
  const QString deep = QString(5000, u'(') + QStringLiteral("B>1)&(B>1") + QString(5000, u')');
  // The parentheses balance, 5001 of each, so the -1 is not the answer to a missing one.
  EXPECT_EQ(ConditionEvaluator::Holds(deep, {11}), -1);
}

}  // namespace
}  // namespace vorrel
