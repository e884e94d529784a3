#pragma once

// Dates of data values: days since 30 December 1899 with the time of day as
// the fraction (a negative day count still counts its time forward). The
// valid span is 1 January 100 to 31 December 9999.

#include <QString>

class QLocale;

namespace vorrel {

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

inline constexpr double kMinOleDate = -657434.0;
inline constexpr double kMaxOleDate = 2958465.0;

// Splits a date into its calendar parts, to the nearest second; false for
// NaN and dates outside the valid span.
bool OleDateToParts(double date, DateTimeParts& parts);
// False when a part is out of its range or the date outside the valid span.
bool PartsToOleDate(const DateTimeParts& parts, double& date);

// Reads a date, a time of day or both as a user types them: numbers in the
// locale's short-date order (a four-digit first number means year first),
// month names in English or the locale's language, "h:mm[:ss]" with an
// optional AM/PM marker. A time alone lies on day 0; a day and month without
// a year lie in referenceYear; two-digit years below 30 are 20xx. Leaves date
// alone and gives false for anything else.
bool ParseDateTimeText(const QString& text, const QLocale& locale, double& date, int referenceYear);
// The same with the current year as the reference year.
bool ParseDateTimeText(const QString& text, const QLocale& locale, double& date);

// The date through a strftime pattern of %d %m %Y %y %b %H %I %M %S %p and %%
// with English month names and AM/PM markers; "Invalid DateTime" for a date
// outside the valid span.
QString FormatOleDate(double date, const char* pattern);

}  // namespace vorrel
