#pragma once

// Text helpers of the utility module: tests on texts, the "/LAYER:" switch,
// font comparison, small edits for script strings, string-list searches and
// the splitters and joiners of comma-separated lines used by the data import
// and export.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorrel {

struct LogFont;

// 0 when the text holds a web-address marker ("HTTP://", "WWW.", "MAILTO:"
// and the like) in any case, else 1. The attachment opener tells a file from
// a web address with it.
int IsNotUrl(const QString& text);

// 1 when at least one character is a letter.
int ContainsLetter(const QString& text);

// 0 when the two fonts agree in every field that shapes the text (metrics,
// weight, style bytes, character set and the face name, case-sensitively);
// precision, quality and pitch do not count. 1 otherwise.
int LogFontsDiffer(const LogFont& a, const LogFont& b);

// 1 when an element equals the text without regard to case.
int ContainsStringNoCase(const QString& text, const QStringList& list);

// The layer a "/LAYER:n" argument selects (the prefix in any case, blanks
// around the argument ignored): n, or -1 for "/LAYER:" alone. Any other
// argument is no layer switch and gives no value, so that a file path such
// as "C:\Docs2\a.vrd" never selects a layer.
std::optional<int> ParseLayerSwitch(const QString& argument);

QString RemoveLineBreaks(const QString& text);

// The text without the white space at its end; a text that has none comes
// back as it is, not copied.
QString TrimmedRight(QString text);

// The text cut at every line end (CR LF, CR or LF); a line end at the very
// end gives an empty last piece.
QStringList SplitAtLineEnds(const QString& text);

// For texts placed inside single-quoted script strings of published pages.
QString EscapeApostrophes(const QString& text);

// n tab characters; empty for n <= 0.
QString MakeTabIndent(int n);

// Keeps the first of each group of elements that are equal without regard
// to case, in order.
void RemoveDuplicateStrings(QStringList& list);

// Each item in double quotes, separated by commas, ended by CR LF. Quotes
// inside an item are not escaped. No items give an empty text.
QString JoinCsvLine(const QStringList& items);

// Splits a line of double-quoted fields at every comma followed by a double
// quote; quotes are removed, fields trimmed, and empty fields dropped.
void SplitQuotedCsvLine(const QString& line, QStringList& fields);

// The fields of a header line cut at commas and double quotes, trimmed and
// upper-cased; a field of blanks gives an empty field.
void SplitCsvFieldsUpper(const QString& line, QStringList& fields);

// A comma-separated field in double quotes, its own quotes doubled.
QString QuoteCsvField(const QString& value);

// Appends the value of each run of equal consecutive values of the column,
// from row 1 on (row 0 is the header). Rows too short for the column are
// passed over; a negative column gives nothing.
void CollectColumnChanges(QStringList& values, const QList<QStringList>& table, int column);

}  // namespace vorrel
