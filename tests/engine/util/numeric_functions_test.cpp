#include "engine/util/numeric_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vorrel::Point;
using vorrel::Rect;

namespace {

// Two empty QList<int> compare through a null memcmp, which the sanitizer flags.
std::vector<int> ToVector(const QList<int>& list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(FormatAsFraction, WritesWholeAndProperFractionBelowTheLimit) {
  const struct {
    double value;
    int limit;
    const char* text;
  } cases[] = {
      {2.5, 10, "2 1/2"},  {0.333, 10, "1/3"},   {3.0, 10, "3"},
      {0.0, 10, "0"},      {0.05, 10, "0"},                          // below the cut-off of the limit 10
      {0.05, 100, "1/20"}, {1.75, 100, "1 3/4"}, {0.7, 10, "2/3"},   // 7/10 already reaches the limit
      {0.7, 100, "7/10"},  {-1.5, 10, "-1 1/2"}, {-0.5, 10, "1/2"},  // only the whole part carries the sign
      {0.125, 10, "1/8"},  {0.999, 10, "1/1"},                       // the first convergent is the last below the limit
      {2.5, 1, "2"},       {2.5, 0, "2"},                            // no convergent fits; never a zero denominator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vorrel::FormatAsFraction(c.value, c.limit), QString::fromLatin1(c.text))
        << c.value << " limit " << c.limit;
  }
}

TEST(FormatAsFraction, EndsForValuesOutsideTheIntRange) {
  EXPECT_EQ(vorrel::FormatAsFraction(1e12, 10), QStringLiteral("2147483647"));
  EXPECT_EQ(vorrel::FormatAsFraction(-1e12, 100), QStringLiteral("-2147483648"));
  EXPECT_EQ(vorrel::FormatAsFraction(std::numeric_limits<double>::quiet_NaN(), 10), QStringLiteral("0"));
  EXPECT_EQ(vorrel::FormatAsFraction(std::numeric_limits<double>::infinity(), 10), QStringLiteral("2147483647"));
}

TEST(ParseFraction, ReadsFractionsAndMixedNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3/4", 0.75},         {"2 1/2", 2.5},  {"2 ", 2.0},        {"2\t1/4", 2.25},
      {"10  3/8  ", 10.375}, {" 1/8", 0.125}, {"\t 2 1/4", 2.25},  // leading blanks make no mixed number
      {"-1 1/2", -0.5},                                            // the fraction is added to a negative whole part
      {"1.5/3", 0.5},        {"x/2", 0.0},
  };
  for (const auto& c : cases) {
    double value = -99.0;
    EXPECT_EQ(vorrel::ParseFraction(QString::fromLatin1(c.text), value), 1) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(ParseFraction, RefusesTextsWithoutBlankOrSlashAndDividesByZeroToInfinity) {
  double value = -99.0;
  EXPECT_EQ(vorrel::ParseFraction(QStringLiteral("2.5"), value), 0);
  EXPECT_EQ(vorrel::ParseFraction(QString(), value), 0);
  EXPECT_EQ(value, -99.0);

  EXPECT_EQ(vorrel::ParseFraction(QStringLiteral("1/0"), value), 1);
  EXPECT_TRUE(std::isinf(value));
}

TEST(ParseNumberList, ExpandsNumbersAndRangesToZeroBasedNumbers) {
  const struct {
    const char* text;
    QList<int> numbers;
  } cases[] = {
      {"1,3-5", {0, 2, 3, 4}},
      {"7", {6}},
      {"5-3", {4, 2}},  // a falling range gives its ends only
      {"1-3-5", {0, 1, 2, 3, 4}},
      {"2-2", {1, 1}},
      {"12,10", {11, 9}},
      {"", {}},
      {"1,", {0}},  // a trailing comma only ends the last number
  };
  for (const auto& c : cases) {
    QList<int> list{42};
    EXPECT_EQ(vorrel::ParseNumberList(QString::fromLatin1(c.text), list), 0) << c.text;
    EXPECT_EQ(ToVector(list), ToVector(c.numbers)) << c.text;
  }
}

TEST(ParseNumberList, RefusesBadTextsAndLeavesTheListAlone) {
  const char* const texts[] = {
      "1;2",
      "1 2",
      "a",  // characters outside digits, "-" and ","
      "0",
      "3,0",
      "0-4",
      "3-0",  // 0 names no one-based number
      "1,,2",
      ",1",  // empty items
      "1-",
      "-1",
      "1--2",
      "1-,2",           // ranges without both ends
      "1-99999999999",  // far more numbers than any list holds
  };
  for (const char* text : texts) {
    QList<int> list{42};
    EXPECT_EQ(vorrel::ParseNumberList(QString::fromLatin1(text), list), 1) << text;
    EXPECT_EQ(list, QList<int>{42}) << text;
  }
  QList<int> list{42};
  EXPECT_EQ(vorrel::ParseNumberList(QStringLiteral("\u0661"), list), 1) << "digits of other scripts";
  EXPECT_EQ(list, QList<int>{42});
}

TEST(ParseNumberList, AcceptsTheLargestListAndRefusesOneMore) {
  QList<int> list;
  const int limit = vorrel::kMaxNumberListSize;
  EXPECT_EQ(vorrel::ParseNumberList(QStringLiteral("1-%1").arg(limit), list), 0);
  EXPECT_EQ(list.size(), limit);
  EXPECT_EQ(list.back(), limit - 1);
  EXPECT_EQ(vorrel::ParseNumberList(QStringLiteral("1-%1").arg(limit + 1), list), 1);
  EXPECT_EQ(list.size(), limit);
}

TEST(GetCenterOffset, SubtractsIntegerCentresAndGivesZeroForMissingOrEmptyRectangles) {
  const Rect a(0, 0, 10, 10);
  const Rect b(2, 2, 6, 6);
  const Rect empty(5, 5, 5, 9);
  const Rect negative(-3, -3, 0, 0);
  EXPECT_EQ(vorrel::GetCenterOffset(&a, &b), Point(1, 1));
  EXPECT_EQ(vorrel::GetCenterOffset(&b, &a), Point(-1, -1));
  EXPECT_EQ(vorrel::GetCenterOffset(&a, &negative), Point(6, 6));  // centre (-1, -1), halves toward zero
  EXPECT_EQ(vorrel::GetCenterOffset(&a, &empty), Point(0, 0));
  EXPECT_EQ(vorrel::GetCenterOffset(&empty, &a), Point(0, 0));
  EXPECT_EQ(vorrel::GetCenterOffset(nullptr, &a), Point(0, 0));
  EXPECT_EQ(vorrel::GetCenterOffset(&a, nullptr), Point(0, 0));
}

TEST(ZeroRect, ClearsAllFourCoordinatesAndReturnsTheSameRectangle) {
  Rect r(1, 2, 3, 4);
  Rect& result = vorrel::ZeroRect(r);
  EXPECT_EQ(&result, &r);
  EXPECT_EQ(r, Rect(0, 0, 0, 0));
}
