#pragma once

// The value-format kind of a spreadsheet cell's number format, by which
// imported cells become data fields.

#include <QLocale>
#include <QString>

namespace vorrel {

// The spreadsheet's own formats map to their kinds first; else one of the
// 24 value-format codes gives its index; else 1 for a format holding the
// locale's currency symbol and 0 for any other.
int SpreadsheetFormatKind(const QString& format, const QLocale& locale = QLocale::system());

}  // namespace vorrel
