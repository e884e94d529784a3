/*
 * Finds the kind by trying a fixed table of format texts, then the locale's own format list, then
 * the currency symbol. The first match wins, and a format that matches nowhere gets 0, the same
 * answer as "General".
 */
#include "engine/data/spreadsheet_format_kind.h"

#include "engine/model/number_format_list.h"

#include <QStringList>

namespace vorrel {

namespace {

constexpr int kMaxCurrencyText = 64;

struct FormatKindRow {
  int kind;
  QStringList formats;
};

const std::vector<FormatKindRow>& FormatTable() {
  // Built once, on the first call, and shared by later calls whatever their locale.
  static const std::vector<FormatKindRow> table = {
      {0, {"General"}},
      {1,
       {"$#,##0_);($#,##0)", "$#,##0_);[Red]($#,##0)", "$#,##0.00_);($#,##0.00)", "$#,##0.00_);[Red]$(#,##0.00)",
        R"(_($* #,##0_);($* #,##0);_($* "-"_);_(@_))", R"(_($* #,##0.00_);($* #,##0.00);_($* "-"??_);_(@_))"}},
      {4,
       {"0", "0.00", "#,##0", "#,##0.00", "#,##0_);(#,##0)", "#,##0_);[Red](#,##0)", "#,##0.00_);(#,##0.00)",
        "#,##0.00_);[Red](#,##0.00)", R"(_(* #,##0_);(* #,##0);_(* "-"_);_(@_))",
        R"(_(* #,##0.00_);(* #,##0.00);_(* "-"??_);_(@_))"}},
      {7, {"0%", "0.00%"}},
      {9, {"# ?/?", "# ??"}},
      {11, {"0.00E+00", "##0.0E+0"}},
      {13, {"m/d/yy", "d-mmm-yy", "d-mmm", "mmm-yy", "m/d/yy h:mm"}},
      {19, {"h:mm AM/PM", "h:mm:ss AM/PM", "h:mm", "h:mm:ss", "mm:ss", "[h]:mm:ss", "mm:ss.0"}},
  };
  return table;
}

QString CurrencySymbol(const QLocale& locale) {
  // The symbol is the first character of the locale's text for 100, so "$100.00" gives "$".
  const QString text = locale.toCurrencyString(100.0).left(kMaxCurrencyText);
  QString symbol = text.isEmpty() ? QStringLiteral("100").left(1) : text.left(1);
  if (symbol.isEmpty()) symbol = NumberFormatList(locale).GetCurrencySymbol();
  return symbol;
}

}  // namespace

int SpreadsheetFormatKind(const QString& format, const QLocale& locale) {
  // Whole texts are compared, case included: "0.00" gives 4 and "h:mm" gives 19.
  for (const FormatKindRow& row : FormatTable())
    if (row.formats.contains(format)) return row.kind;
  const NumberFormatList formats(locale);
  // The position in the list is itself the kind, so the list's order matters here.
  for (int kind = 0; kind < formats.GetCount(); ++kind)
    if (formats.GetFormat(kind) == format) return kind;
  const QString symbol = CurrencySymbol(locale);
  return !symbol.isEmpty() && format.contains(symbol) ? 1 : 0;
}

}  // namespace vorrel
