#pragma once

// The 24 value-format kinds of data fields: numbers to display texts and
// back, the kinds' format codes and category names. The currency symbol and
// separators come from the locale handed to the constructor (the user's
// locale unless a caller pins one); the non-currency kinds always write "."
// as the decimal point and "," between digit groups, whatever the locale.

#include "engine/model/data_value_list.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace vorrel {

class NumberFormatList : public ValueFormatter {
 public:
  static constexpr int kKindCount = 24;
  static constexpr int kCategoryCount = 8;
  // The first kind of the date and of the time categories.
  static constexpr int kFirstDateKind = 13;
  static constexpr int kFirstTimeKind = 19;
  static constexpr int kLastKind = kKindCount - 1;

  enum CompareType { kCompareIntegers = 2, kCompareDates = 4 };

  // Reads the locale's settings, the category names and the format codes.
  explicit NumberFormatList(const QLocale& locale = QLocale::system());
  // Without the format codes: for FormatValue, ParseValue and
  // GetCategoryName only.
  explicit NumberFormatList(int kind, const QLocale& locale = QLocale::system());

  // The display text of number; formatText, when not empty, names the date
  // of the date and time kinds instead of the number. Empty for a kind
  // outside 0 to 23.
  QString FormatValue(int kind, double number, const QString& formatText) const;
  // What a value shows: in the General kind its text when it has one (a word
  // typed for it), else the number formatted in the kind.
  QString FormatValueOrText(int kind, double number, const QString& text) const;
  // The number a typed text stands for; 0 for an empty text.
  double ParseValue(int kind, const QString& text) const override;
  // Whether the whole text reads as a value of the kind (an empty text
  // does, as 0); ParseValue takes what it can of any other.
  bool IsValueText(int kind, const QString& text) const;
  // The kind's format code; empty for a kind outside 0 to 23 or without codes.
  QString GetFormat(int kind) const;
  int GetCount() const { return static_cast<int>(m_codes.size()); }
  QString GetCategoryName(int kind) const;
  static int GetCategory(int kind);
  // The first kind of a category 0 to 7; -1 outside.
  static int GetFirstKind(int category);
  // The number of kinds of a category; 0 outside.
  static int GetKindCount(int category);
  // Orders two texts for sorting by the comparison type (see CompareType);
  // any other type compares them as strings, case-sensitively.
  int CompareValues(const QString& a, const QString& b, int type) const;

  const QString& GetCurrencySymbol() const { return m_currencySymbol; }
  const QString& GetDecimalSeparator() const { return m_decimalSeparator; }
  const QString& GetThousandsSeparator() const { return m_thousandsSeparator; }
  // "0" to "3": symbol before or after the number, without or with a blank.
  const QString& GetPositiveCurrencyMode() const { return m_positiveCurrencyMode; }

 private:
  // The box values' reformatting pass formats with an empty format text.
  QString FormatValue(double number, int kind) const override { return FormatValue(kind, number, QString()); }
  void ReadLocale();
  QString FormatCurrency(int kind, double number) const;
  double ParseNumber(int kind, const QString& text) const;
  // The text without currency symbol, brackets and separators, with the
  // point as the decimal point; negative for a bracketed number.
  QString NumberDigits(int kind, const QString& text, bool& negative) const;

  QLocale m_locale;
  QStringList m_codes;
  QStringList m_categoryNames;
  QString m_currencySymbol;
  QString m_decimalSeparator;
  QString m_thousandsSeparator;
  QString m_positiveCurrencyMode;
};

// The number formatted in the kind with a list built for the locale.
QString FormatDataValue(int kind, double number, const QString& formatText, const QLocale& locale = QLocale::system());

}  // namespace vorrel
