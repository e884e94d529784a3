/*
 * Reads an old workbook through FreeXL and writes it as tagged records: a header, then for each
 * sheet its name and its filled cells, and an end tag. The size limits are checked before a
 * sheet's record begins. A failure ends the dump at once with an exit code and leaves the records
 * written so far in the output, so only an answer with the end tag is complete.
 */
#include "xlsreader/xls_dump.h"

#include "engine/data/legacy_workbook_frames.h"

#include <freexl.h>

#include <cstring>

namespace vorrel {

namespace {

using namespace legacy_workbook;

// Closes the handle however the reading ends; FreeXL wants a close even
// after a failed open.
class FreeXlHandle {
 public:
  FreeXlHandle() = default;
  // A copy would close the same handle a second time.
  FreeXlHandle(const FreeXlHandle&) = delete;
  FreeXlHandle& operator=(const FreeXlHandle&) = delete;
  ~FreeXlHandle() {
    if (m_handle) freexl_close(m_handle);
  }
  const void** Address() { return &m_handle; }
  const void* Get() const { return m_handle; }

 private:
  const void* m_handle = nullptr;
};

// The byte count comes first, so the text may itself contain line breaks: "abc" becomes 3, a line
// break, abc and a line break. A null text is written like an empty one, with count 0.
void WriteText(std::FILE* out, const char* text) {
  const std::size_t bytes = text ? std::strlen(text) : 0;
  std::fprintf(out, "%zu\n", bytes);
  if (bytes) std::fwrite(text, 1, bytes, out);
  std::fputc('\n', out);
}

bool WriteCell(const void* handle, unsigned int row, unsigned short column, std::FILE* out) {
  FreeXL_CellValue value;
  if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return false;
  // FreeXL counts from 0 and the output from 1. Adding 1UL widens the value first, so the highest
  // row or column does not wrap to 0.
  const unsigned long sheetRow = row + 1UL;
  const unsigned long sheetColumn = column + 1UL;
  switch (value.type) {
    case FREEXL_CELL_INT:
      std::fprintf(out, "%c %lu %lu %d\n", kNumberTag, sheetRow, sheetColumn, value.value.int_value);
      break;
    case FREEXL_CELL_DOUBLE:
      // 17 significant digits are enough to read back exactly the same double.
      std::fprintf(out, "%c %lu %lu %.17g\n", kNumberTag, sheetRow, sheetColumn, value.value.double_value);
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      // FreeXL hands out dates and times as text, so they share this branch. A null text skips the
      // cell without ending the dump.
      if (!value.value.text_value) break;
      if (std::strlen(value.value.text_value) > static_cast<std::size_t>(kMaxTextBytes)) return false;
      std::fprintf(out, "%c %lu %lu ", kTextTag, sheetRow, sheetColumn);
      WriteText(out, value.value.text_value);
      break;
    default:
      // Empty cells write no record; the row and column in the other records keep their places
      // clear.
      break;
  }
  return true;
}

}  // namespace

int DumpLegacyWorkbook(const char* path, std::FILE* out) {
  FreeXlHandle handle;
  if (freexl_open(path, handle.Address()) != FREEXL_OK) return kExitUnreadable;
  unsigned int sheetCount = 0;
  if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) return kExitUnreadable;
  if (sheetCount == 0) return kExitUnreadable;
  // The loop index is an unsigned short, so kMaxSheets must not exceed 65535 or the loop could
  // wrap and not end.
  if (sheetCount > static_cast<unsigned int>(kMaxSheets)) return kExitTooLarge;
  std::fputs(kHeader, out);
  long long cells = 0;
  for (unsigned short index = 0; index < sheetCount; ++index) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.Get(), index, &name) != FREEXL_OK) return kExitUnreadable;
    if (name && std::strlen(name) > static_cast<std::size_t>(kMaxTextBytes)) return kExitTooLarge;
    // The dimensions and cell values that follow are those of the selected sheet.
    if (freexl_select_active_worksheet(handle.Get(), index) != FREEXL_OK) return kExitUnreadable;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK) return kExitUnreadable;
    if (rows > static_cast<unsigned long>(kMaxRows) || columns > kMaxColumns) return kExitTooLarge;
    // Counts the whole area of each sheet, empty cells included, summed over the workbook. The
    // cast comes before the product: 65536 rows by 65535 columns would just fit 32 bits, but a
    // second such sheet would not.
    cells += static_cast<long long>(rows) * columns;
    if (cells > kMaxCells) return kExitTooLarge;
    std::fprintf(out, "%c ", kSheetTag);
    WriteText(out, name);
    for (unsigned int row = 0; row < rows; ++row)
      for (unsigned short column = 0; column < columns; ++column)
        if (!WriteCell(handle.Get(), row, column, out)) return kExitUnreadable;
  }
  std::fprintf(out, "%c\n", kEndTag);
  // Output may still sit in the stream's buffer, so a failed last write shows up only here and
  // turns success into an error code.
  return std::fflush(out) == 0 ? kExitRead : kExitUnreadable;
}

}  // namespace vorrel
