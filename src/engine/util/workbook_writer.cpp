/*
 * Collects sheets of text cells in memory and writes them out through libxlsxwriter in one go.
 * Save builds the whole library workbook from the stored sheets, and SaveReplacing runs Save on a
 * work file and then renames it over the target.
 */
#include "engine/util/workbook_writer.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

#include <xlsxwriter.h>

namespace vorrel {

namespace {

// Text in the form the writer takes: UTF-8 without NUL characters and within
// the cell limit.
QByteArray CellBytes(const QString& text) {
  QString cell = text.left(WorkbookWriter::kMaxCellText);
  cell.remove(QChar(u'\0'));
  return cell.toUtf8();
}

}  // namespace

// The reference points into a vector, so the next AddSheet may invalidate it; fill one sheet
// before adding another.
WorkbookWriter::Sheet& WorkbookWriter::AddSheet(const QString& name) {
  m_sheets.push_back(Sheet{name, {}});
  return m_sheets.back();
}

bool WorkbookWriter::Save(const QString& path) const {
  const QByteArray fileName = QFile::encodeName(path);
  lxw_workbook* workbook = workbook_new(fileName.constData());
  if (!workbook) return false;
  int number = 1;
  for (const Sheet& sheet : m_sheets) {
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* worksheet = nullptr;
    if (workbook_validate_sheet_name(workbook, name.constData()) == LXW_NO_ERROR)
      worksheet = workbook_add_worksheet(workbook, name.constData());
    // A name already used is refused too: of two sheets called "Data" the second becomes "Sheet1".
    // The number runs on across sheets, and a sheet that finds no name is left out.
    for (int tries = 0; !worksheet && tries <= GetSheetCount(); ++tries) {
      const QByteArray fallback = QStringLiteral("Sheet%1").arg(number++).toUtf8();
      if (workbook_validate_sheet_name(workbook, fallback.constData()) == LXW_NO_ERROR)
        worksheet = workbook_add_worksheet(workbook, fallback.constData());
    }
    if (!worksheet) continue;
    for (const Sheet::Cell& cell : sheet.cells) {
      if (cell.row < 0 || cell.column < 0 || cell.row >= LXW_ROW_MAX || cell.column >= LXW_COL_MAX) continue;
      worksheet_write_string(worksheet, static_cast<lxw_row_t>(cell.row), static_cast<lxw_col_t>(cell.column),
                             CellBytes(cell.text).constData(), nullptr);
    }
  }
  // The library assembles the file and frees the workbook here, so write errors first show in this
  // result.
  return workbook_close(workbook) == LXW_NO_ERROR;
}

bool WorkbookWriter::SaveReplacing(const QString& path) const {
  // The process id keeps two running programs from sharing a work file.
  const QString work = path + QStringLiteral(".~%1").arg(QCoreApplication::applicationPid());
  if (!Save(work)) {
    QFile::remove(work);
    return false;
  }
  // A rename within one folder replaces the target in one step.
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(work).toStdString(), QFile::encodeName(path).toStdString(), error);
  if (error) QFile::remove(work);
  return !error;
}

}  // namespace vorrel
