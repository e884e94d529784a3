/*
 * Checks how numbers, dates and typed texts are turned into one another by a format kind, an index
 * from 0 to 23, under a given locale. ExpectFormats runs tables of FormatCase through FormatValue,
 * and further tables go the other way through ParseValue. The German tests show which kinds follow
 * the locale and that written texts can be read back. The date tests call ParseDateTimeText and
 * OleDateToParts directly, and the last test joins parsing and formatting on the named values of a
 * box.
 */
#include "engine/model/number_format_list.h"
#include "engine/util/ole_date.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Naming the locales keeps the results independent of the machine's settings. The two give comma
// and point opposite roles, so a mix-up of separators shows.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// 15 March 2023, and the same day at 18:00.
constexpr double kMarch15 = 45000;
// The whole part counts days and the fraction is the time of day: 0.75 of 24 hours is 18:00.
constexpr double kMarch15Evening = 45000.75;

// The texts are read as UTF-8, which the euro sign and the no-break space of the German cases
// need.
struct FormatCase {
  int kind;
  double number;
  const char* formatText;
  const char* expected;
};

// One list serves the whole table, as the locale is fixed when the list is built. The message
// names the case because each failure is reported from the same line.
void ExpectFormats(const QLocale& locale, std::initializer_list<FormatCase> cases) {
  const NumberFormatList list(locale);
  for (const FormatCase& c : cases) {
    EXPECT_EQ(list.FormatValue(c.kind, c.number, QString::fromUtf8(c.formatText)), QString::fromUtf8(c.expected))
        << "kind " << c.kind << " number " << c.number << " text " << c.formatText;
  }
}

}  // namespace

// Rounding differs by kind. Kind 1 cuts the fraction, so 1234.99 shows as $1,234. Kind 5 rounds
// halves upwards, so 2.5 gives 3 but -2.5 gives -2. In kind 7 a value below 1 counts as a fraction
// and is multiplied by 100, while 5 or 25 is taken as a percentage already: 0.25 and 25 both give
// 25%.
TEST(NumberFormatList, FormatsEveryKindInTheUsLocale) {
  // In a negative date the fraction still runs forward through the day: -1.25 is 29 December 1899,
  // one day before day 0, at 06:00 and not 18:00. A format text that is no date gives the error
  // text, whereas a number outside the date range gives the invalid date text.
  ExpectFormats(kUs, {
                         {0, 12.5, "", "12.5"},
                         {0, 3, "", "3."},
                         {0, 0, "", "0."},
                         {0, -0.25, "", "-0.25"},
                         {1, 1234.5, "", "$1,234"},
                         {1, 1234.99, "", "$1,234"},
                         {1, -1234.5, "", "($1,234)"},
                         {2, 1234.5, "", "$1,234.50"},
                         {2, -1234.5, "", "($1,234.50)"},
                         {3, 7.6, "", "8"},
                         {4, 3.14159, "", "3.14"},
                         {5, 1234.5, "", "1,235"},
                         {5, -1234.5, "", "-1,234"},
                         {5, 1234567, "", "1,234,567"},
                         {5, -123, "", "-123"},
                         {5, 2.5, "", "3"},
                         {5, -2.5, "", "-2"},
                         {6, 1234.567, "", "1,234.57"},
                         {6, -1234567.891, "", "-1,234,567.89"},
                         {6, 12, "", "12.00"},
                         {7, 0.256, "", "26%"},
                         {7, 5, "", "5%"},
                         {7, 0.25, "", "25%"},
                         {7, 25, "", "25%"},
                         {8, 0.256, "", "25.60%"},
                         {9, 2.5, "", "2 1/2"},
                         {10, 0.75, "", "3/4"},
                         {11, 1234.5, "", "1.23E+3"},
                         {11, 0.05, "", "5.00E-2"},
                         {11, -1234.5, "", "-1.23E+3"},
                         {11, 0, "", "0.00E+0"},
                         {12, 0.05, "", "5.0E-2"},
                         {12, 1234.5, "", "1.2E+3"},
                         {13, kMarch15, "", "15/03/2023"},
                         {14, kMarch15, "", "15-Mar-23"},
                         {15, kMarch15, "", "15-Mar"},
                         {16, kMarch15, "", "Mar-23"},
                         {17, kMarch15Evening, "", "15/03/2023 18:00"},
                         {17, -1.25, "", "29/12/1899 06:00"},
                         {18, kMarch15, "", "03/15/23"},
                         {19, 0.75, "", "06:00 PM"},
                         {19, 0.25, "", "06:00 AM"},
                         {20, 0.5, "", "12:00:00 PM"},
                         {21, 0.75, "", "06:00"},
                         {22, 0.25, "", "06:00:00"},
                         {23, 90.0 / 86400, "", "01:30"},
                         // A format text names the date in place of the number.
                         {13, 0, "3/15/2023", "15/03/2023"},
                         {21, 0, "6:30 PM", "06:30"},
                         {13, kMarch15, "abc", "###ERROR###"},
                         {13, 3e6, "", "Invalid DateTime"},
                         {13, std::nan(""), "", "Invalid DateTime"},
                         {24, 1, "", ""},
                         {-1, 1, "", ""},
                     });
}

// Parentheses negate in their proper order: "(12)" is -12, but ")12(" is 12. A percent sign does
// not divide, so "50%" is 50. Reading stops at the first foreign letter, and a text without a
// number, or one that is no date in a date kind, gives 0.
TEST(NumberFormatList, ParsesTypedTextsByKind) {
  const NumberFormatList list(kUs);
  const struct {
    int kind;
    const char* text;
    double expected;
  } cases[] = {
      {0, "(12)", -12},
      {0, "$1,234.50", 1234.5},
      {0, "50%", 50},
      {0, "12abc", 12},
      {2, "($1,234.50)", -1234.5},
      {0, ")12(", 12},
      {0, "abc", 0},
      {9, "2 1/2", 2.5},
      {10, "3/4", 0.75},
      {9, "7", 7},
      {13, "3/15/2023", kMarch15},
      {14, "15-Mar-23", kMarch15},
      {17, "3/15/2023 18:00", kMarch15Evening},
      {19, "6:00 PM", 0.75},
      {13, "hello", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(list.ParseValue(c.kind, QString::fromUtf8(c.text)), c.expected) << c.text;
  // The loop runs one kind past each end of the range, so it also covers invalid kinds, which give
  // 0 like an empty text.
  for (int kind = -1; kind <= NumberFormatList::kKindCount; ++kind) EXPECT_EQ(list.ParseValue(kind, QString()), 0);
}

TEST(NumberFormatList, CommaDecimalLocaleShowsItsCurrencyAndReadsBackEveryText) {
  // The format text keeps the symbol in front even here, though the formatted value puts it behind
  // the number. The text names the format and does not show the locale's layout.
  const NumberFormatList list(kGerman);
  EXPECT_EQ(list.GetCurrencySymbol(), QStringLiteral("€"));
  EXPECT_EQ(list.GetDecimalSeparator(), QStringLiteral(","));
  EXPECT_EQ(list.GetThousandsSeparator(), QStringLiteral("."));
  EXPECT_EQ(list.GetPositiveCurrencyMode(), QStringLiteral("3"));
  EXPECT_EQ(list.GetFormat(2), QStringLiteral("€#,##0.00;-€#,##0.00"));
  // The two currency kinds take separators and symbol from the locale; the other number kinds
  // shown keep the decimal point. For kind 13 the locale decides how the typed date is read, while
  // the output keeps its fixed day/month/year form.
  ExpectFormats(kGerman, {
                             {0, 12.5, "", "12.5"},
                             {1, 1234.5, "", "1.234\u00A0€"},
                             {2, 1234.5, "", "1.234,50\u00A0€"},
                             {2, -1234.5, "", "-1.234,50\u00A0€"},
                             {5, 1234.5, "", "1,235"},
                             {6, 1234.567, "", "1,234.57"},
                             {13, 0, "15.03.2023", "15/03/2023"},
                         });
  // What the list writes it reads back, though the locale's thousands
  // separator is the point that the other kinds write.
  const struct {
    // Each number fits the digits its kind writes, for example 0.0125 as 1.25E-2. A value such as
    // 1234.567 in kind 6 would be rounded to 1,234.57 and could not come back unchanged.
    int kind;
    double number;
  } cases[] = {{0, 12.5}, {2, 1234.5}, {2, -1234.5}, {4, 0.25}, {6, 1234567.25}, {8, 12.5}, {11, 0.0125}};
  for (const auto& c : cases) {
    const QString text = list.FormatValue(c.kind, c.number, QString());
    EXPECT_DOUBLE_EQ(list.ParseValue(c.kind, text), c.number) << c.kind << " " << text.toStdString();
  }
  EXPECT_DOUBLE_EQ(list.ParseValue(13, QStringLiteral("15.03.2023")), kMarch15);
}

TEST(NumberFormatList, NamesKindsAndCategories) {
  const NumberFormatList list(kUs);
  EXPECT_EQ(list.GetCount(), NumberFormatList::kKindCount);
  EXPECT_EQ(list.GetFormat(0), QStringLiteral("General"));
  EXPECT_EQ(list.GetFormat(1), QStringLiteral("$#,##0;-$#,##0"));
  EXPECT_EQ(list.GetFormat(12), QStringLiteral("##0.0E+0"));
  EXPECT_EQ(list.GetFormat(23), QStringLiteral("mm:ss"));
  EXPECT_EQ(list.GetFormat(24), QString());
  // The table is indexed by kind: kinds 3 to 6, for example, share category 2. GetCategoryName
  // below also takes a kind, not a category, so 12 yields the name of category 5.
  const int categories[NumberFormatList::kKindCount] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5,
                                                        5, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7};
  for (int kind = 0; kind < NumberFormatList::kKindCount; ++kind)
    EXPECT_EQ(NumberFormatList::GetCategory(kind), categories[kind]) << kind;
  EXPECT_EQ(list.GetCategoryName(0), QStringLiteral("General"));
  EXPECT_EQ(list.GetCategoryName(12), QStringLiteral("Scientific"));
  EXPECT_EQ(list.GetCategoryName(23), QStringLiteral("Time"));
  EXPECT_EQ(list.GetCategoryName(24), QString());

  // A list built this way holds no format texts, yet category names and formatting still work, so
  // neither may come to depend on the stored formats.
  const NumberFormatList bare(5, kUs);
  EXPECT_EQ(bare.GetCount(), 0);
  EXPECT_EQ(bare.GetFormat(0), QString());
  EXPECT_EQ(bare.GetCategoryName(5), QStringLiteral("Fixed"));
  EXPECT_EQ(bare.FormatValue(5, 1234.5, QString()), QStringLiteral("1,235"));
}

// The third argument selects the comparison: 2 subtracts integers, 4 subtracts dates in seconds,
// and 0 and 3 compare strings.
TEST(NumberFormatList, ComparesAsIntegersDatesOrStrings) {
  const NumberFormatList list(kUs);
  EXPECT_EQ(list.CompareValues(QStringLiteral("12abc"), QStringLiteral("5"), 2), 7);
  // The true difference is 2147483652, which does not fit into 32 bits, so the result is held at
  // the largest integer instead of wrapping to a negative one.
  EXPECT_EQ(list.CompareValues(QStringLiteral("2147483647"), QStringLiteral("-5"), 2), 2147483647);
  EXPECT_EQ(list.CompareValues(QStringLiteral("3/15/2023 0:00:10"), QStringLiteral("3/15/2023"), 4), 10);
  // One day earlier is minus 24 times 3600 seconds. In the next check one side is no date, and the
  // two then count as equal.
  EXPECT_EQ(list.CompareValues(QStringLiteral("3/14/2023"), QStringLiteral("3/15/2023"), 4), -86400);
  EXPECT_EQ(list.CompareValues(QStringLiteral("soon"), QStringLiteral("3/15/2023"), 4), 0);
  // This holds because case matters here: a small letter sorts after a capital, whereas without
  // regard to case "a" would come before "B".
  EXPECT_GT(list.CompareValues(QStringLiteral("a"), QStringLiteral("B"), 3), 0);
  EXPECT_EQ(list.CompareValues(QStringLiteral("a"), QStringLiteral("a"), 0), 0);
}

TEST(NumberFormatList, FormatDataValueUsesTheGivenLocale) {
  EXPECT_EQ(FormatDataValue(2, 5, QString(), kUs), QStringLiteral("$5.00"));
  EXPECT_EQ(FormatDataValue(2, 5, QString(), kGerman), QStringLiteral("5,00\u00A0€"));
  EXPECT_EQ(FormatDataValue(0, 12.5, QString(), kGerman), QStringLiteral("12.5"));
}

TEST(OleDate, ReadsDatesAndTimesAsTyped) {
  // The British locale puts the day first, so 15/3 is valid there while the US form of the same
  // date is 3/15. Year-first dates and month names are read under the US locale as well.
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  const struct {
    const QLocale* locale;
    const char* text;
    bool ok;
    double expected;
  } cases[] = {
      {&kUs, "3/15/2023", true, kMarch15},
      {&kUs, "3/15/23", true, kMarch15},
      {&british, "15/3/2023", true, kMarch15},
      {&kUs, "2023-03-15", true, kMarch15},
      {&kUs, "March 15, 2023", true, kMarch15},
      {&kUs, "15 mar 2023", true, kMarch15},
      {&kGerman, "15. März 2023", true, kMarch15},
      {&kUs, "15 March", true, kMarch15},
      {&kUs, "3/15/2023 6:00 PM", true, kMarch15Evening},
      {&kUs, "18:00", true, 0.75},
      {&kUs, "6 pm", true, 0.75},
      {&kUs, "12:00 AM", true, 0},
      {&kUs, "1/1/100", true, -657434},
      {&kUs, "25:00", false, 0},
      {&kUs, "13:00 PM", false, 0},
      {&kUs, "2/30/2023", false, 0},
      {&kUs, "45000", false, 0},
      {&kUs, "abc", false, 0},
      {&kUs, "3/15/2023 + 1", false, 0},
      {&kUs, "", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects -1, so a parser that reports success without storing a date is caught, even
    // for "12:00 AM", whose value is 0.
    double date = -1;
    // The last argument supplies the year when the text has none, as in "15 March". A rejected
    // text is checked for its result alone, so the 0 in those rows is not compared.
    EXPECT_EQ(ParseDateTimeText(QString::fromUtf8(c.text), *c.locale, date, 2023), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(date, c.expected) << c.text;
    }
  }
}

TEST(OleDate, SplitsDatesToTheNearestSecond) {
  DateTimeParts p;
  // The fraction is 86399.99 seconds, which rounds to the full 86400, so the carry must reach the
  // day: the 16th at hour 0.
  ASSERT_TRUE(OleDateToParts(kMarch15 + 0.9999999, p));
  EXPECT_EQ(p.day, 16);
  EXPECT_EQ(p.hour, 0);
  // The whole part is 0, which is 30 December 1899, and the size of the fraction gives noon, the
  // same moment that 0.5 stands for.
  ASSERT_TRUE(OleDateToParts(-0.5, p));
  EXPECT_EQ(p.year, 1899);
  EXPECT_EQ(p.day, 30);
  EXPECT_EQ(p.hour, 12);
  // The upper limit is the start of the last valid day, so times within that day pass and the next
  // midnight fails.
  EXPECT_TRUE(OleDateToParts(kMaxOleDate + 0.5, p));
  EXPECT_FALSE(OleDateToParts(kMaxOleDate + 1, p));
  EXPECT_FALSE(OleDateToParts(kMinOleDate - 1, p));
  EXPECT_FALSE(OleDateToParts(std::numeric_limits<double>::infinity(), p));
}

TEST(NumberFormatList, ReformatsBoxValuesByTheirFieldKinds) {
  DataValueList values;
  values.Add(DataValue(0, QStringLiteral("old")));
  values.Add(DataValue(0, QStringLiteral("old")));
  values.GetAt(0).SetFieldName(QStringLiteral("Cost"));
  values.GetAt(1).SetFieldName(QStringLiteral("Other"));
  const std::vector<DataFieldValue> fields = {{QStringLiteral("Cost"), 2, QStringLiteral("$1,234.50")},
                                              {QStringLiteral("Time"), 0, QStringLiteral("7")}};
  const NumberFormatList list(kUs);
  // Values and fields are matched by name. "Cost" has its field's text parsed by kind 2 into
  // 1234.5 and written again in that format; "Other" has no field and keeps its old text.
  values.Reformat(fields, list);
  EXPECT_EQ(values.GetAt(0).GetNumber(), 1234.5);
  EXPECT_EQ(values.GetAt(0).GetText(), QStringLiteral("$1,234.50"));
  EXPECT_EQ(values.GetAt(1).GetText(), QStringLiteral("old"));
}
