/*
 * Writes a flat list of cell texts into a one-sheet workbook and makes names fit for sheets.
 * ExportTableToExcel fills the sheet through WriteCellsToSheet before saving, and only a failed
 * save gives 0.
 */
#include "engine/util/spreadsheet_export.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

namespace vorrel {

namespace {
const QString kInvalidSheetNameCharacters = QStringLiteral(":\\/?*[]");
}  // namespace

int IsExcelAvailable() { return 1; }

int ExportTableToExcel(const QString& fileName, int rows, int columns, const QStringList& cells, UserNotice* notice) {
  WorkbookWriter workbook;
  WriteCellsToSheet(workbook.AddSheet(QStringLiteral("Sheet1")), cells, rows, columns);
  if (workbook.SaveReplacing(fileName)) return 1;
  if (notice) notice->ShowMessage(LoadResourceString(kWorkbookFailedMessageId));
  return 0;
}

int WriteCellsToSheet(WorkbookWriter::Sheet& sheet, const QStringList& cells, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return 1;
  // A short list leaves the last cells unset and surplus texts are dropped. The product is taken
  // as qsizetype so that large tables do not overflow int.
  const qsizetype count = std::min<qsizetype>(cells.size(), qsizetype(rows) * columns);
  for (qsizetype k = 0; k < count; ++k)
    sheet.SetCell(static_cast<int>(k / columns), static_cast<int>(k % columns), cells[k]);
  return 1;
}

int ResaveWithExcel(const QString& fileName) {
  Q_UNUSED(fileName);
  return 1;
}

QString MakeValidSheetName(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("Empty Name");
  QString valid = name;
  for (const QChar c : kInvalidSheetNameCharacters) valid.replace(c, u'_');
  return valid.left(kMaxSheetNameLength);
}

QString MakeUniqueSheetName(const QString& name, const QStringList& existingNames) {
  QString unique = name;
  // Starting over matters because a lengthened name can meet one already passed: "A" against "A1",
  // "A" becomes "A1", then "A11".
  for (qsizetype i = 0; i < existingNames.size();) {
    if (existingNames[i] == unique) {
      unique += QString::number(1);
      i = 0;
    } else {
      ++i;
    }
  }
  return unique;
}

}  // namespace vorrel
