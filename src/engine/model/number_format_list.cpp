/*
 * Formats numbers, amounts and dates by a kind number and parses such texts back. The kind indexes
 * the format codes, picks the case in FormatValue and, for dates, the strftime pattern, while
 * kCategoryStarts cuts the same range into categories; a new kind has to fit all of these at once.
 * Both constructors load the locale's currency symbol and separators through ReadLocale. The
 * currency kinds write and parse with these, whereas the other number kinds use "." and ",".
 * ParseValue gives 0 for an unreadable date, so IsValueText is the way to tell it from a real 0.
 */
#include "engine/model/number_format_list.h"

#include "engine/platform/string_table.h"
#include "engine/util/number_text.h"
#include "engine/util/numeric_functions.h"
#include "engine/util/ole_date.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorrel {

namespace {

constexpr int kFirstCategoryNameId = 6133;
constexpr int kDateErrorId = 6141;

// The kinds' format codes; "$" stands for the locale's currency symbol.
const char* const kFormatCodes[NumberFormatList::kKindCount] = {"General",
                                                                "$#,##0;-$#,##0",
                                                                "$#,##0.00;-$#,##0.00",
                                                                "0",
                                                                "0.00",
                                                                "#,##0",
                                                                "#,##0.00",
                                                                "0%",
                                                                "0.00%",
                                                                "# ?/?",
                                                                "# ??",
                                                                "0.00E+00",
                                                                "##0.0E+0",
                                                                "d/m/yyyy",
                                                                "d-mmm-yy",
                                                                "d-mmm",
                                                                "mmm-yy",
                                                                "d/m/yyyy h:mm",
                                                                "m/d/yy",
                                                                "h:mm AM/PM",
                                                                "h:mm:ss AM/PM",
                                                                "h:mm",
                                                                "h:mm:ss",
                                                                "mm:ss"};

// strftime patterns of the date and time kinds, from kFirstDateKind on.
const char* const kDatePatterns[] = {"%d/%m/%Y", "%d-%b-%y",    "%d-%b", "%b-%y",    "%d/%m/%Y %H:%M", "%m/%d/%y",
                                     "%I:%M %p", "%I:%M:%S %p", "%I:%M", "%I:%M:%S", "%M:%S"};

// The first kind of each category, and one past the last kind.
constexpr int kCategoryStarts[NumberFormatList::kCategoryCount + 1] = {0, 1, 3, 7, 9, 11, 13, 19, 24};

bool IsValidKind(int kind) { return kind >= 0 && kind <= NumberFormatList::kLastKind; }

// QString::number does not use the locale, so the point is "." here, which GroupDigits looks for.
QString FixedText(double number, int decimals) { return QString::number(number, 'f', decimals); }

// Puts "," between the digits of the whole part in groups of three.
QString GroupDigits(const QString& text) {
  qsizetype end = text.indexOf(u'.');
  if (end < 0) end = text.size();
  qsizetype begin = 0;
  while (begin < end && !text[begin].isDigit()) ++begin;
  QString out = text;
  // Going from right to left keeps the positions still to come valid. "-1234567.5" gets its commas
  // at 5 and then at 2, giving "-1,234,567.5". As "at" must be greater than "begin", "-123" gets
  // none after its sign.
  for (qsizetype at = end - 3; at > begin; at -= 3) out.insert(at, u',');
  return out;
}

// Whole number for the grouped kind: a fraction of one half or more (with a
// hair of slack for numbers just below) moves away from zero, except that
// negative halves stay.
double MakeWhole(double x) {
  const double whole = std::trunc(x);
  const double fraction = x - whole + 0.0000000001;
  // 2.5 becomes 3.5 and is cut to 3. For -2.5 the slack brings the fraction just under one half,
  // so it is cut to -2, while -2.6 becomes -3.6 and then -3.
  if (std::fabs(fraction) >= 0.5) x += x > 0 ? 1.0 : -1.0;
  return std::trunc(x);
}

double PowerOfTen(int exponent) {
  double result = 1.0;
  double base = 10.0;
  // Squares the base for every bit of the exponent: 5 is binary 101, so the result takes 10 and
  // then 10000. A negative exponent gives the reciprocal at the end.
  for (unsigned e = static_cast<unsigned>(std::abs(exponent)); e != 0; e >>= 1) {
    if (e & 1u) result *= base;
    base *= base;
  }
  return exponent < 0 ? 1.0 / result : result;
}

QString ScientificText(double x, int decimals) {
  const double magnitude = std::fabs(x);
  int exponent = 0;
  // Zero and the non-finite values have no exponent; they show with E+0.
  if (std::isfinite(magnitude) && magnitude != 0.0) {
    exponent = static_cast<int>(std::trunc(std::log10(magnitude)));
    if (magnitude < 1.0) --exponent;
  }
  const QString mantissa = FixedText(x / PowerOfTen(exponent), decimals);
  // A negative exponent brings its own minus sign, so the plus is written just for the others.
  // 12345 with two decimals gives "1.23E+4"; the exponent is not padded with zeros.
  return exponent >= 0 ? QStringLiteral("%1E+%2").arg(mantissa).arg(exponent)
                       : QStringLiteral("%1E%2").arg(mantissa).arg(exponent);
}

QChar FirstChar(const QString& text) { return text.isEmpty() ? QChar() : text[0]; }

// Besides the space these are the no-break space and the narrow no-break space, which locales put
// between an amount and its symbol.
bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

// Limiting the value keeps its sign, which a plain cast could lose: dates more than 24855 days
// apart differ by more seconds than an int holds.
int ClampToInt(qint64 v) {
  return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

NumberFormatList::NumberFormatList(const QLocale& locale) : m_locale(locale) {
  // Has to come first, because the symbol it loads replaces the "$" in the codes.
  ReadLocale();
  for (const char* code : kFormatCodes) m_codes.append(QString::fromLatin1(code).replace(u'$', m_currencySymbol));
}

// Leaves the format codes empty, so GetFormat returns an empty string on such a list; formatting
// and parsing do not need them.
NumberFormatList::NumberFormatList(int /*kind*/, const QLocale& locale) : m_locale(locale) { ReadLocale(); }

void NumberFormatList::ReadLocale() {
  for (int i = 0; i < kCategoryCount; ++i) m_categoryNames.append(LoadResourceString(kFirstCategoryNameId + i));
  m_currencySymbol = m_locale.currencySymbol(QLocale::CurrencySymbol);
  // One character of each separator is kept, as NumberDigits compares single characters.
  m_decimalSeparator = m_locale.decimalPoint().left(1);
  m_thousandsSeparator = m_locale.groupSeparator().left(1);

  // Where the locale puts the symbol around a positive amount.
  const QString sample = m_locale.toCurrencyString(1.0, m_currencySymbol);
  const qsizetype at = m_currencySymbol.isEmpty() ? -1 : sample.indexOf(m_currencySymbol);
  // A sample of "1.00 €" gives mode 3, "1.00€" mode 1, "$ 1.00" mode 2 and "$1.00" mode 0. Without
  // a symbol "at" is -1 and the mode is 0.
  if (at > 0 && sample.at(0).isDigit()) {
    m_positiveCurrencyMode = IsBlank(sample.at(at - 1)) ? QStringLiteral("3") : QStringLiteral("1");
  } else {
    const qsizetype after = at + m_currencySymbol.size();
    const bool blank = at >= 0 && after < sample.size() && IsBlank(sample.at(after));
    m_positiveCurrencyMode = blank ? QStringLiteral("2") : QStringLiteral("0");
  }
}

QString NumberFormatList::FormatCurrency(int kind, double number) const {
  const QString plain = FixedText(number, 2);
  // NaN and the infinities are returned as plain text, without a symbol.
  if (!std::isfinite(number)) return plain;
  QString text = m_locale.toCurrencyString(ReadLeadingDouble(plain), m_currencySymbol);
  if (kind == 2 || m_decimalSeparator.isEmpty()) return text;
  // The whole-number kind drops the decimals but keeps what stands after
  // them: a suffixed symbol, the closing parenthesis of a negative amount.
  const qsizetype point = text.indexOf(m_decimalSeparator);
  if (point >= 0) {
    // Just the digits after the separator go with it: "($1,234.56)" becomes "($1,234)". The
    // decimals are cut and not rounded.
    qsizetype end = point + 1;
    while (end < text.size() && text[end].isDigit()) ++end;
    text.remove(point, end - point);
  }
  return text;
}

QString NumberFormatList::FormatValue(int kind, double number, const QString& formatText) const {
  if (!IsValidKind(kind)) return QString();
  switch (kind) {
    case 0: {
      QString text = FixedText(number, 6);
      while (text.endsWith(u'0') && text.contains(u'.')) text.chop(1);
      return text;
    }
    case 1:
    case 2:
      return FormatCurrency(kind, number);
    case 3:
      return FixedText(number, 0);
    case 4:
      return FixedText(number, 2);
    case 5:
      return GroupDigits(FixedText(MakeWhole(number), 0));
    case 6:
      return GroupDigits(FixedText(number, 2));
    case 7:
    case 8: {
      // A fraction below 1 is taken as a share, anything else as percent.
      const double percent = number < 1 ? number * 100 : number;
      return FixedText(percent, kind == 7 ? 0 : 2) + u'%';
    }
    case 9:
      return FormatAsFraction(number, 10);
    case 10:
      return FormatAsFraction(number, 100);
    case 11:
      return ScientificText(number, 2);
    case 12:
      return ScientificText(number, 1);
    default:
      break;
  }
  double date = number;
  // A formatText that is not empty takes the place of the number, and one that cannot be read as a
  // date gives the error text instead.
  if (!formatText.isEmpty() && !ParseDateTimeText(formatText, m_locale, date)) return LoadResourceString(kDateErrorId);
  // Kinds 0 to 12 have returned above, so just the date kinds get to the pattern table.
  return FormatOleDate(date, kDatePatterns[kind - kFirstDateKind]);
}

double NumberFormatList::ParseValue(int kind, const QString& text) const {
  if (text.isEmpty()) return 0;
  if (kind >= kFirstDateKind && kind <= kLastKind) {
    double date = 0;
    return ParseDateTimeText(text, m_locale, date) ? date : 0;
  }
  if (kind == 9 || kind == 10) {
    double value = 0;
    // A text that is no fraction goes on to ParseNumber, so a plain number is accepted for the
    // fraction kinds as well.
    if (ParseFraction(text, value)) return value;
  }
  return ParseNumber(kind, text);
}

bool NumberFormatList::IsValueText(int kind, const QString& text) const {
  // Blank text passes, in line with ParseValue, which takes an empty text as 0.
  if (text.trimmed().isEmpty()) return true;
  double value = 0;
  if (kind >= kFirstDateKind && kind <= kLastKind) return ParseDateTimeText(text, m_locale, value);
  if ((kind == 9 || kind == 10) && ParseFraction(text, value)) return true;
  bool negative = false;
  QString digits = NumberDigits(kind, text, negative);
  // The percent kinds show the sign; it may be typed back.
  if (digits.endsWith(u'%')) digits.chop(1);
  bool ok = false;
  value = digits.trimmed().toDouble(&ok);
  return ok && std::isfinite(value);
}

double NumberFormatList::ParseNumber(int kind, const QString& text) const {
  bool negative = false;
  const double value = ReadLeadingDouble(NumberDigits(kind, text, negative));
  return negative ? -value : value;
}

QString NumberFormatList::NumberDigits(int kind, const QString& text, bool& negative) const {
  // An opening parenthesis marks a negative amount: "(1,234.50)" leaves the digits "1234.50" and
  // sets the flag, from which ParseNumber applies the sign.
  negative = text.contains(u'(') && !text.startsWith(u')');
  QString digits = text;
  const QChar symbol = FirstChar(m_currencySymbol);
  const QChar thousands = FirstChar(m_thousandsSeparator);
  const QChar decimal = FirstChar(m_decimalSeparator);
  // A locale without a symbol or separator gives a null character here, which is not searched for.
  if (!symbol.isNull()) digits.remove(symbol);
  digits.remove(u'(');
  digits.remove(u')');
  // The group separators have to go before the decimal one turns into a point, or the new point
  // would be removed with them. With "." for groups and "," for decimals, "1.234,50" becomes
  // "1234,50" and then "1234.50".
  if ((kind == 1 || kind == 2) && !decimal.isNull() && decimal != u'.') {
    // Currency texts come in the locale's own form.
    if (!thousands.isNull()) digits.remove(thousands);
    digits.replace(decimal, u'.');
  } else {
    // Every other kind writes "." as the point and "," between groups; a
    // locale whose thousands separator is the point must not lose it.
    if (!thousands.isNull() && thousands != u'.') digits.remove(thousands);
    digits.remove(u',');
  }
  return digits;
}

QString NumberFormatList::GetFormat(int kind) const {
  return kind >= 0 && kind < m_codes.size() ? m_codes[kind] : QString();
}

int NumberFormatList::GetCategory(int kind) {
  if (!IsValidKind(kind)) return -1;
  // Moves on while the next category starts at or before the kind: kind 8 passes the starts 1, 3
  // and 7, stops at 9 and gives category 3. The closing 24 ends the walk for the last kind.
  int category = 0;
  while (kCategoryStarts[category + 1] <= kind) ++category;
  return category;
}

QString NumberFormatList::FormatValueOrText(int kind, double number, const QString& text) const {
  // The empty format text makes the date kinds show the number, not a date parsed from text.
  return kind == 0 && !text.isEmpty() ? text : FormatValue(kind, number, QString());
}

int NumberFormatList::GetFirstKind(int category) {
  return category >= 0 && category < kCategoryCount ? kCategoryStarts[category] : -1;
}

int NumberFormatList::GetKindCount(int category) {
  // The closing entry of the table serves the last category too: 24 - 19 gives its 5 kinds.
  return category >= 0 && category < kCategoryCount ? kCategoryStarts[category + 1] - kCategoryStarts[category] : 0;
}

QString NumberFormatList::GetCategoryName(int kind) const {
  const int category = GetCategory(kind);
  return category < 0 ? QString() : m_categoryNames.value(category);
}

int NumberFormatList::CompareValues(const QString& a, const QString& b, int type) const {
  // The difference is taken in 64 bits, so values far apart do not overflow before the clamp.
  if (type == kCompareIntegers) return ClampToInt(qint64{ReadLeadingInt(a)} - ReadLeadingInt(b));
  if (type == kCompareDates) {
    double da = 0;
    double db = 0;
    // If one of the texts is no date, the answer is 0, the same as for equal dates.
    if (!ParseDateTimeText(a, m_locale, da) || !ParseDateTimeText(b, m_locale, db)) return 0;
    // The dates count days, so 86400 turns the difference into seconds: half a day gives 43200,
    // and less than half a second gives 0.
    return ClampToInt(std::llround((da - db) * 86400.0));
  }
  return a.compare(b, Qt::CaseSensitive);
}

QString FormatDataValue(int kind, double number, const QString& formatText, const QLocale& locale) {
  // Builds a whole list, with its locale data and category names, for a single value; code that
  // formats many values does better to keep one list.
  return NumberFormatList(locale).FormatValue(kind, number, formatText);
}

}  // namespace vorrel
