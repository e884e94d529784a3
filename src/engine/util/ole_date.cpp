/*
 * Converts day-count dates to and from calendar parts and text. Reading cuts the text into tokens,
 * takes the time of day out of the token list, reads what is left as a date, and lets
 * PartsToOleDate check the ranges and pack the number. Writing splits the number with
 * OleDateToParts and fills a pattern. The steps hand on a DateTimeParts, whose default day stands
 * when the text gives only a time.
 */
#include "engine/util/ole_date.h"

#include <QDate>
#include <QList>
#include <QLocale>

#include <cmath>

namespace vorrel {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// Two-digit years below this lie in the 2000s, the others in the 1900s.
constexpr int kTwoDigitYearPivot = 30;

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

QDate Epoch() { return QDate(1899, 12, 30); }

// The text keeps the digits as typed, since their count, leading zeros included, tells a full year
// from a two-digit one.
struct Token {
  enum Kind { Number, Word, Colon };
  Kind kind;
  QString text;
  int value = 0;
};

// Blanks and / - . , only separate and are dropped, so "3/5", "3-5" and "3.5" give the same two
// tokens. The colon is kept because it marks a time. Any other character refuses the whole text.
bool Tokenize(const QString& text, QList<Token>& tokens) {
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c.isDigit()) {
      qsizetype j = i;
      while (j < text.size() && text[j].isDigit()) ++j;
      const QString digits = text.mid(i, j - i);
      // Longer runs are no part of a date and would overflow.
      if (digits.size() > 4) return false;
      tokens.append({Token::Number, digits, digits.toInt()});
      i = j;
    } else if (c.isLetter()) {
      qsizetype j = i;
      while (j < text.size() && text[j].isLetter()) ++j;
      tokens.append({Token::Word, text.mid(i, j - i)});
      i = j;
    } else if (c == u':') {
      tokens.append({Token::Colon, QString(c)});
      ++i;
    } else if (c.isSpace() || c == u'/' || c == u'-' || c == u'.' || c == u',') {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// 1 for AM, 2 for PM, 0 for neither.
int DayHalf(const QString& word, const QLocale& locale) {
  const auto is = [&](const QString& marker) {
    return !marker.isEmpty() && word.compare(marker, Qt::CaseInsensitive) == 0;
  };
  if (is(QStringLiteral("AM")) || is(QStringLiteral("A")) || is(locale.amText())) return 1;
  if (is(QStringLiteral("PM")) || is(QStringLiteral("P")) || is(locale.pmText())) return 2;
  return 0;
}

// 1 to 12 for a month name or its first three letters, in English or in the
// locale's language; 0 otherwise.
int MonthOfName(const QString& word, const QLocale& locale) {
  for (int m = 1; m <= 12; ++m) {
    const QString english = QString::fromLatin1(kMonthNames[m - 1]);
    const QString names[] = {english, english.left(3), locale.monthName(m, QLocale::LongFormat),
                             locale.monthName(m, QLocale::ShortFormat)};
    for (QString name : names) {
      // Tokenize drops dots, so a word from the text never ends in one; a locale's dotted short
      // name has to lose its dot to match.
      if (name.endsWith(u'.')) name.chop(1);
      if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0) return m;
    }
  }
  return 0;
}

// The order of day, month and year in the locale's short date, as "DMY",
// "MDY" or "YMD".
QString FieldOrder(const QLocale& locale) {
  QString order;
  for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
    const QChar field = c == u'd' ? u'D' : c == u'M' ? u'M' : c == u'y' ? u'Y' : QChar();
    if (!field.isNull() && !order.contains(field)) order += field;
  }
  return order.size() == 3 ? order : QStringLiteral("MDY");
}

// Goes by the digits typed: "29" gives 2029, "30" gives 1930, and "0029" stays 29, which
// PartsToOleDate then refuses.
int FullYear(const Token& t) {
  if (t.text.size() > 2) return t.value;
  return t.value < kTwoDigitYearPivot ? 2000 + t.value : 1900 + t.value;
}

bool LooksLikeYear(const Token& t) { return t.text.size() > 2 || t.value > 31; }

// Takes the time of day out of the tokens: h:mm[:ss] or a bare hour, each
// with an optional AM/PM marker.
bool TakeTime(QList<Token>& tokens, const QLocale& locale, DateTimeParts& parts, bool& found) {
  found = false;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Token::Number) continue;
    qsizetype end = i + 1;
    int fields[3] = {tokens[i].value, 0, 0};
    int count = 1;
    while (count < 3 && end + 1 < tokens.size() && tokens[end].kind == Token::Colon &&
           tokens[end + 1].kind == Token::Number) {
      fields[count++] = tokens[end + 1].value;
      end += 2;
    }
    const int half = end < tokens.size() && tokens[end].kind == Token::Word ? DayHalf(tokens[end].text, locale) : 0;
    // A lone number without a marker belongs to the date: in "5 Mar 2:30 PM" the 5 is passed over
    // and the scan goes on to the 2.
    if (count == 1 && half == 0) continue;
    if (half != 0) ++end;
    int hour = fields[0];
    if (half != 0) {
      // With a marker, 12 counts as 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12
      // and 3 PM gives 15.
      if (hour > 12) return false;
      if (hour == 12) hour = 0;
      if (half == 2) hour += 12;
    }
    if (hour > 23 || fields[1] > 59 || fields[2] > 59) return false;
    parts.hour = hour;
    parts.minute = fields[1];
    parts.second = fields[2];
    // The time must leave the list, marker included, or TakeDate would count its numbers as day,
    // month or year. A second time stays behind and makes TakeDate fail.
    tokens.remove(i, end - i);
    found = true;
    return true;
  }
  return true;
}

// Sorts the tokens into numbers and at most one month name, then assigns the numbers by how many
// there are. Ranges are not checked here: a month 13 passes and is refused by PartsToOleDate.
// Writes parts only on success.
bool TakeDate(const QList<Token>& tokens, const QLocale& locale, int referenceYear, DateTimeParts& parts) {
  QList<Token> numbers;
  int month = 0;
  for (const Token& t : tokens) {
    if (t.kind == Token::Number) {
      numbers.append(t);
    } else if (t.kind == Token::Word && month == 0) {
      month = MonthOfName(t.text, locale);
      if (month == 0) return false;
    } else {
      return false;
    }
  }
  int year = referenceYear;
  int day = 1;
  if (month != 0) {
    // Beside a month name, one number is a year or a day: "March 2024" means 1 March 2024, "5
    // March" the 5th in referenceYear.
    if (numbers.size() == 1) {
      if (LooksLikeYear(numbers[0]))
        year = FullYear(numbers[0]);
      else
        day = numbers[0].value;
    } else if (numbers.size() == 2) {
      const bool yearFirst = LooksLikeYear(numbers[0]);
      day = numbers[yearFirst ? 1 : 0].value;
      year = FullYear(numbers[yearFirst ? 0 : 1]);
    } else {
      return false;
    }
  } else if (numbers.size() == 3) {
    // A first number that can only be a year overrules the locale: "2024-3-5" is always 5 March,
    // while "4/3/24" is 4 March under "DMY" and 3 April under "MDY".
    const QString order = LooksLikeYear(numbers[0]) ? QStringLiteral("YMD") : FieldOrder(locale);
    for (int k = 0; k < 3; ++k) {
      const Token& t = numbers[k];
      if (order[k] == u'D')
        day = t.value;
      else if (order[k] == u'M')
        month = t.value;
      else
        year = FullYear(t);
    }
  } else if (numbers.size() == 2) {
    if (LooksLikeYear(numbers[0]) || LooksLikeYear(numbers[1])) {
      const bool yearFirst = LooksLikeYear(numbers[0]);
      month = numbers[yearFirst ? 1 : 0].value;
      year = FullYear(numbers[yearFirst ? 0 : 1]);
    } else {
      // Only the relative order of day and month matters here: "3/4" is 3 April under "DMY" but 4
      // March under "MDY" or "YMD".
      const bool dayFirst = FieldOrder(locale).indexOf(u'D') < FieldOrder(locale).indexOf(u'M');
      day = numbers[dayFirst ? 0 : 1].value;
      month = numbers[dayFirst ? 1 : 0].value;
    }
  } else {
    return false;
  }
  parts.year = year;
  parts.month = month;
  parts.day = day;
  return true;
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

bool OleDateToParts(double date, DateTimeParts& parts) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well. The
  // margin of one day at each end leaves room for the time of day, which runs away from zero on
  // both sides.
  if (!(date > kMinOleDate - 1.0 && date < kMaxOleDate + 1.0)) return false;
  double wholeDays = std::trunc(date);
  // The fraction counts forward from midnight whatever the sign: -1.25 is 06:00 on 29 December
  // 1899.
  long long seconds = std::llround(std::fabs(date - wholeDays) * kSecondsPerDay);
  // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day 2.
  // The year test below catches a carry past 9999.
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    wholeDays += 1;
  }
  const QDate day = Epoch().addDays(static_cast<qint64>(wholeDays));
  if (!day.isValid() || day.year() < kMinYear || day.year() > kMaxYear) return false;
  parts.year = day.year();
  parts.month = day.month();
  parts.day = day.day();
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return true;
}

bool PartsToOleDate(const DateTimeParts& parts, double& date) {
  if (parts.year < kMinYear || parts.year > kMaxYear || !QDate::isValid(parts.year, parts.month, parts.day))
    return false;
  if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 ||
      parts.second > 59)
    return false;
  const double days = static_cast<double>(Epoch().daysTo(QDate(parts.year, parts.month, parts.day)));
  const double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / kSecondsPerDay;
  // Mirrors the split in OleDateToParts: day -1 at 06:00 becomes -1.25. Adding the time would give
  // -0.75, which reads back as 18:00 on day 0.
  date = days >= 0 ? days + time : days - time;
  return true;
}

bool ParseDateTimeText(const QString& text, const QLocale& locale, double& date, int referenceYear) {
  QList<Token> tokens;
  if (!Tokenize(text, tokens) || tokens.isEmpty()) return false;
  DateTimeParts parts;
  bool hasTime = false;
  if (!TakeTime(tokens, locale, parts, hasTime)) return false;
  if (!tokens.isEmpty() && !TakeDate(tokens, locale, referenceYear, parts)) return false;
  if (tokens.isEmpty() && !hasTime) return false;
  return PartsToOleDate(parts, date);
}

bool ParseDateTimeText(const QString& text, const QLocale& locale, double& date) {
  return ParseDateTimeText(text, locale, date, QDate::currentDate().year());
}

QString FormatOleDate(double date, const char* pattern) {
  DateTimeParts p;
  if (!OleDateToParts(date, p)) return QStringLiteral("Invalid DateTime");
  QString out;
  for (const char* c = pattern; *c != '\0'; ++c) {
    // A % that ends the pattern is printed as it stands; taking it as a code would step the loop
    // past the terminating null.
    if (*c != '%' || c[1] == '\0') {
      out += QLatin1Char(*c);
      continue;
    }
    switch (*++c) {
      case 'd':
        out += TwoDigits(p.day);
        break;
      case 'm':
        out += TwoDigits(p.month);
        break;
      case 'Y':
        out += QString::number(p.year);
        break;
      case 'y':
        out += TwoDigits(p.year % 100);
        break;
      case 'b':
        out += QString::fromLatin1(kMonthNames[p.month - 1], 3);
        break;
      case 'H':
        out += TwoDigits(p.hour);
        break;
      case 'I':
        out += TwoDigits(p.hour % 12 == 0 ? 12 : p.hour % 12);
        break;
      case 'M':
        out += TwoDigits(p.minute);
        break;
      case 'S':
        out += TwoDigits(p.second);
        break;
      case 'p':
        out += p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        break;
      // An unknown code prints its own character without the %, which also turns %% into a single
      // %.
      default:
        out += QLatin1Char(*c);
        break;
    }
  }
  return out;
}

}  // namespace vorrel
