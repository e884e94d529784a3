/*
 * Brings data in by two steps: RunQuery() or ReadFile() fills m_sheet and notes where the block
 * goes, then CopyToGrid() writes it. m_range holds the target cells in the grid, and m_sourceRow
 * and m_sourceColumn hold the sheet cell that matches its top left corner. A query result lies in
 * the sheet at the grid's own row and column numbers, while a file block keeps its place in the
 * file and is shifted during the copy. Call CopyToGrid() only after a return of 1, since a 0
 * leaves m_range as it was although the sheet may have been replaced.
 */
#include "windows/data/odbc_connection_dlg.h"

#include "engine/data/odbc_query.h"
#include "engine/model/number_format_list.h"
#include "engine/model/stored_query.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/open_workbook_dlg.h"
#include "windows/widgets/message_box_notice.h"

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kEntireWorksheetText = 6544;
}  // namespace

ODBC_CONNECTION_DLG::ODBC_CONNECTION_DLG(DataFieldGrid* grid, UserNotice* notice, QWidget* parent)
    : m_grid(grid), m_notice(notice), m_parent(parent) {}

void ODBC_CONNECTION_DLG::Tell(int textId) const {
  MessageBoxNotice boxes(m_parent);
  (m_notice ? m_notice : &boxes)->ShowMessage(LoadResourceString(textId));
}

bool ODBC_CONNECTION_DLG::ClipToDataCells(int range[4]) const {
  if (!m_grid) return false;
  const int lastRow = m_grid->GetBoxCount();
  const int lastColumn = m_grid->GetColumnCount() - 1;
  // Starts are only raised and ends only lowered, so a range fully outside turns inside out: with
  // 12 boxes, rows 15 to 20 become 15 to 12 and the result is false. The array is changed in that
  // case too.
  range[0] = std::max(range[0], 1);
  range[1] = std::max(range[1], DataFieldGrid::kFirstDataColumn);
  range[2] = std::min(range[2], lastRow);
  range[3] = std::min(range[3], lastColumn);
  return range[0] <= range[2] && range[1] <= range[3];
}

int ODBC_CONNECTION_DLG::RunQuery(const QString& connection, const QString& select, int range[4]) {
  if (connection.isEmpty() || select.isEmpty() || !m_grid) return 0;
  // A fresh sheet keeps cells of an earlier load from mixing with this result.
  m_sheet = Sheet();
  m_sheet.AddSheet(QStringLiteral("Sheet1"));
  if (!range[0] && !range[1] && !range[2] && !range[3]) {
    const CellRange selected = m_grid->GetSelectedCellRange();
    range[0] = selected.minRow;
    range[1] = selected.minCol;
    range[2] = selected.maxRow;
    range[3] = selected.maxCol;
  }
  // Clipping works on a copy, so the caller gets back the selection as it was made, not the
  // clipped cells.
  int target[4] = {range[0], range[1], range[2], range[3]};
  // A range from a document or an older grid never writes outside the data
  // cells of today's grid.
  if (!ClipToDataCells(target)) {
    Tell(kQueryFailedText);
    return 0;
  }
  OdbcQuery query;
  // The last two arguments are counts: a target of {3, 2, 7, 4} asks for 5 rows and 3 columns.
  const OdbcQuery::Result result = query.Run(WithRememberedPassword(connection), select, m_sheet, target[0], target[1],
                                             target[2] - target[0] + 1, target[3] - target[1] + 1);
  if (result != OdbcQuery::kDone) {
    Tell(result == OdbcQuery::kConnectFailed ? kConnectFailedText : kQueryFailedText);
    return 0;
  }
  m_range[0] = target[0];
  m_range[1] = target[1];
  // Shrinks the range to what the result filled: a target down to row 12 with data down to row 7
  // ends at 7.
  m_range[2] = std::min(m_sheet.GetLastRow(), target[2]);
  m_range[3] = std::min(m_sheet.GetLastColumn(), target[3]);
  m_sourceRow = target[0];
  m_sourceColumn = target[1];
  return 1;
}

int ODBC_CONNECTION_DLG::ReadFile(const QString& path, int fileType) {
  Q_UNUSED(fileType);  // the sheet reads files by their content
  if (path.isEmpty() || !m_grid) return 0;
  m_sheet = Sheet();
  if (!m_sheet.ReadFile(path)) return 0;
  SheetRange block{1, 1, m_sheet.GetLastRow(), m_sheet.GetLastColumn()};
  if (!m_sheet.GetDefinedNames().empty()) {
    QStringList sheets;
    for (int i = 1; i <= m_sheet.GetSheetCount(); ++i) sheets.append(m_sheet.GetSheetName(i));
    // This entry takes position 0, so position n in the box stands for defined name n - 1.
    QStringList names = {LoadResourceString(kEntireWorksheetText)};
    for (const Sheet::DefinedName& name : m_sheet.GetDefinedNames()) names.append(name.name);
    OPEN_WORKBOOK_DLG dialog(sheets, names, m_parent);
    if (dialog.exec() != QDialog::Accepted) return 0;
    // Box positions count from 0 and sheets from 1. The block is measured again afterwards because
    // the last row and column belong to the current sheet.
    m_sheet.SetCurrentSheet(dialog.GetWorksheetIndex() + 1);
    block = {1, 1, m_sheet.GetLastRow(), m_sheet.GetLastColumn()};
    const int named = dialog.GetNamedRangeIndex();
    // If the reference cannot be selected, the block stays the whole chosen worksheet.
    if (named > 0 && m_sheet.SelectReference(m_sheet.GetDefinedNames()[static_cast<std::size_t>(named - 1)].reference))
      block = m_sheet.GetSelection();
  }
  const CellRange selected = m_grid->GetSelectedCellRange();
  int target[4] = {selected.minRow, selected.minCol, selected.maxRow, selected.maxCol};
  if (block.lastRow < block.firstRow || block.lastColumn < block.firstColumn || !ClipToDataCells(target)) return 0;
  m_range[0] = target[0];
  m_range[1] = target[1];
  // The smaller of selection and block wins: block rows 5 to 9 placed at row 2 reach row 6, and a
  // selection that ends at row 4 cuts them there.
  m_range[2] = std::min(target[2], target[0] + block.lastRow - block.firstRow);
  m_range[3] = std::min(target[3], target[1] + block.lastColumn - block.firstColumn);
  m_sourceRow = block.firstRow;
  m_sourceColumn = block.firstColumn;
  return 1;
}

void ODBC_CONNECTION_DLG::CopyToGrid() {
  if (!m_grid || m_range[0] < 0) return;
  const NumberFormatList formats;
  for (int row = m_range[0]; row <= m_range[2]; ++row) {
    for (int column = m_range[1]; column <= m_range[3]; ++column) {
      if (m_grid->GetItemState(row, column) & GridCtrl::kStateReadOnly) continue;
      // With the range starting at row 2 and the source at row 5, grid row 4 reads sheet row 7.
      const int sheetRow = m_sourceRow + row - m_range[0];
      const int sheetColumn = m_sourceColumn + column - m_range[1];
      const int kind = m_grid->GetColumnKind(column);
      // Columns of kind below 1 take the cell's text; the others take its number, written in the
      // format of that kind.
      const QString text = kind < 1
                               ? m_sheet.GetCellText(sheetRow, sheetColumn)
                               : formats.FormatValue(kind, m_sheet.GetCellNumber(sheetRow, sheetColumn), QString());
      m_grid->SetItemText(row, column, text);
      m_grid->CommitCell(row, column);
    }
  }
}

}  // namespace vorrel
