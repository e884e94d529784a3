// Legacy binary workbooks (the compound-file ".xls" of older spreadsheet
// programs) read through FreeXL: the worksheets' names and their cells'
// values. FreeXL gives no number formats, so every cell keeps "General".
#include "data/sheet.h"

#include <freexl.h>

#include <QFile>

namespace vorrel {

namespace {

// Closes the handle however the reading ends; FreeXL wants a close even
// after a failed open.
class FreeXlHandle {
 public:
  ~FreeXlHandle() {
    // The handle is still null when the open stored none, and then there is nothing to close.
    if (m_handle) freexl_close(m_handle);
  }
  // freexl_open stores the handle through this address, so the destructor finds it on every way
  // out of the reader.
  const void** Address() { return &m_handle; }
  const void* Get() const { return m_handle; }

 private:
  const void* m_handle = nullptr;
};

// FreeXL counts rows and columns from 0, the sheet from 1, so its cell (0, 0) goes to (1, 1). The
// result is false only when FreeXL cannot deliver the cell; an empty cell or another type is
// passed over and still counts as read.
bool ReadCell(const void* handle, unsigned int row, unsigned short column, Sheet& sheet) {
  FreeXL_CellValue value;
  if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return false;
  const int sheetRow = static_cast<int>(row) + 1;
  const int sheetColumn = static_cast<int>(column) + 1;
  switch (value.type) {
    case FREEXL_CELL_INT:
      sheet.SetCellNumber(sheetRow, sheetColumn, value.value.int_value);
      break;
    case FREEXL_CELL_DOUBLE:
      sheet.SetCellNumber(sheetRow, sheetColumn, value.value.double_value);
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    // FreeXL hands dates and times over as formatted text, so they become text cells, not numbers.
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      if (value.value.text_value) sheet.SetCellText(sheetRow, sheetColumn, QString::fromUtf8(value.value.text_value));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// Looks only at the signature at the start. Other compound-file documents begin with the same
// bytes, so a match does not prove that a workbook is inside.
bool IsLegacyWorkbook(const QByteArray& bytes) {
  static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  return bytes.startsWith(compoundFile);
}

// After false the sheet may already hold worksheets read before the failure, so its content should
// not be used.
bool ReadLegacyWorkbook(const QString& path, Sheet& sheet) {
  FreeXlHandle handle;
  if (freexl_open(QFile::encodeName(path).constData(), handle.Address()) != FREEXL_OK) return false;
  unsigned int sheetCount = 0;
  if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) return false;
  qint64 cells = 0;
  for (unsigned short index = 0; index < sheetCount; ++index) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.Get(), index, &name) != FREEXL_OK) return false;
    // The calls for dimensions and cell values work on the active worksheet, so it has to be
    // selected before them.
    if (freexl_select_active_worksheet(handle.Get(), index) != FREEXL_OK) return false;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK) return false;
    if (rows > static_cast<unsigned int>(Sheet::kMaxRows) || columns > Sheet::kMaxColumns) return false;
    // The total runs over all worksheets and is checked before this one's cells are read, so two
    // sheets that each fit can still fail together. The 64-bit product keeps the multiplication
    // from wrapping.
    cells += qint64(rows) * columns;
    if (cells > Sheet::kMaxCells) return false;
    sheet.AddSheet(name ? QString::fromUtf8(name) : QString());
    sheet.SetCurrentSheet(sheet.GetSheetCount());
    for (unsigned int row = 0; row < rows; ++row)
      for (unsigned short column = 0; column < columns; ++column)
        if (!ReadCell(handle.Get(), row, column, sheet)) return false;
  }
  // The loop leaves the last worksheet current, so the first is chosen again.
  sheet.SetCurrentSheet(1);
  return sheet.GetSheetCount() > 0;
}

}  // namespace vorrel
