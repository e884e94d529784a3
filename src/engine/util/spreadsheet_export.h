#pragma once

// Tables of text exported into workbooks, and the sheet names workbooks
// accept. The workbook writer is built in, so a workbook can always be
// made; the comma-separated export stays the callers' fallback.

#include "engine/util/workbook_writer.h"

#include <QString>
#include <QStringList>

namespace vorrel {

class UserNotice;

// "Unable to Create Microsoft Excel Object..." shown when no workbook can
// be written.
inline constexpr int kWorkbookFailedMessageId = 6067;
// Longest sheet name a workbook takes.
inline constexpr int kMaxSheetNameLength = 31;

// 1: the workbook writer is always there.
int IsExcelAvailable();

// Writes the cells, row by row, into the one sheet of a new workbook saved
// under the file name; 1 on success, 0 after the message when the workbook
// cannot be written.
int ExportTableToExcel(const QString& fileName, int rows, int columns, const QStringList& cells, UserNotice* notice);

// Cell k goes to row k / columns and column k % columns; always 1.
int WriteCellsToSheet(WorkbookWriter::Sheet& sheet, const QStringList& cells, int rows, int columns);

// A workbook the writer made needs no second saving; 1.
int ResaveWithExcel(const QString& fileName);

// "Empty Name" for an empty name; otherwise every one of :\/?*[] becomes
// "_" and the name is cut to the length a workbook takes.
QString MakeValidSheetName(const QString& name);

// Appends "1" while the name equals one of the existing names exactly,
// starting the comparison again with the first name after each clash.
QString MakeUniqueSheetName(const QString& name, const QStringList& existingNames);

}  // namespace vorrel
