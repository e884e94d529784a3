/*
 * Decodes a worksheet's records and writes its cells as text, one line per row. ConvertExcel first
 * has ReadExcelHeader check the file, note its record layout and look for a named range;
 * WalkExcelRecords then reads the file again from the start, DispatchExcelRecord turns records
 * into cells, and ExcelCellToText adds those inside the range to the line of their row. Layout,
 * range, record buffer and current line are file-level state, so only one conversion can run at a
 * time.
 */
#include "scriptlib/excel_conversion.h"

#include "scriptlib/sheet_lines.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

namespace {

constexpr int kWorksheet = 16;
constexpr int kAreaToken = 0x2D;
// Clearing these bits leaves the class: 0x0203 becomes 3 and 0x0409 becomes 9, while 0x0809 keeps
// its 0x0800 and is therefore not taken as a BOF.
constexpr int kVersionBits = 0x0600 | 0xF000;
constexpr int kBiff2Bof = 9;
constexpr int kRowMask = 0x3FFF;  // the upper two bits of a reference row are its relative flags
constexpr std::size_t kNameLimit = 255;

struct ExcelSheet {
  SheetRange range;
  bool newLayout = false;
  bool stringPending = false;  // a formula's string result follows in a STRING record
  long pendingRow = 0;
  long pendingColumn = 0;
};

ExcelSheet g_excel;
ExcelRecord g_excelRecord;
std::FILE* g_excelFile = nullptr;
SheetLine g_excelLine;

std::uint32_t U32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(SheetU16(bytes)) | static_cast<std::uint32_t>(SheetU16(bytes + 2)) << 16;
}

// Where a cell's value begins: after row, column and the format bytes.
std::size_t ValueOffset() { return g_excel.newLayout ? 6 : 7; }

// Copies count bytes of the record from offset as a text, cut to the data.
bool CopyRecordText(const ExcelRecord& record, std::size_t offset, std::size_t count, char* text, std::size_t size) {
  // The offset is checked before the subtraction, which would otherwise wrap round. A count of 50
  // at offset 8 of a 20-byte record is cut to 12, and cut again if the buffer is smaller, with
  // room kept for the closing zero.
  if (size == 0 || offset > record.length) return false;
  if (count > record.length - offset) count = record.length - offset;
  if (count > size - 1) count = size - 1;
  std::memcpy(text, record.data + offset, count);
  text[count] = '\0';
  return true;
}

// The name and the area of a NAME record; false when it is no area or too short.
bool ReadNameArea(const ExcelRecord& record, char* name, SheetRange* area) {
  const std::size_t lengthOffset = g_excel.newLayout ? 3 : 2;
  const std::size_t nameOffset = g_excel.newLayout ? 6 : 4;
  if (record.length < nameOffset) return false;
  const std::size_t nameLength = record.data[lengthOffset];
  if (!CopyRecordText(record, nameOffset, nameLength, name, kNameLimit + 1)) return false;
  const std::size_t definition = nameOffset + nameLength;
  // The definition follows the name directly and needs seven bytes: the token, two row words and
  // two column bytes. A five-letter name in the new layout puts it at offset 11, so the record
  // must have 18 bytes.
  if (record.length < definition + 7 || record.data[definition] != kAreaToken) return false;
  const unsigned char* a = record.data + definition + 1;
  *area = SheetRange{SheetU16(a) & kRowMask, SheetU16(a + 2) & kRowMask, a[4], a[5]};
  return true;
}

}  // namespace

int ExcelRecordClass(int type) { return type & ~kVersionBits; }

bool ExcelUsesNewLayout() { return g_excel.newLayout; }

bool ExcelCellPosition(const ExcelRecord& record, long* row, long* column) {
  if (record.length < 4) return false;
  *row = SheetU16(record.data);
  *column = SheetU16(record.data + 2);
  return true;
}

bool ExcelCellInteger(const ExcelRecord& record, long* value) {
  const std::size_t offset = ValueOffset();
  if (record.length < offset + 2) return false;
  *value = SheetU16(record.data + offset);
  return true;
}

bool ExcelCellNumber(const ExcelRecord& record, double* value) {
  const std::size_t offset = ValueOffset();
  if (record.length < offset + 8) return false;
  *value = SheetF64(record.data + offset);
  return true;
}

bool ExcelCellLabel(const ExcelRecord& record, char* text, std::size_t size) {
  // The text begins at offset 8 in both layouts: after a two-byte length at 6 in the new one,
  // after a single length byte at 7 in the old. A text shorter than its stated length is cut, not
  // refused.
  const std::size_t offset = ValueOffset();
  if (g_excel.newLayout) {
    if (record.length < offset + 2) return false;
    return CopyRecordText(record, offset + 2, static_cast<std::size_t>(SheetU16(record.data + offset)), text, size);
  }
  if (record.length < offset + 1) return false;
  return CopyRecordText(record, offset + 1, record.data[offset], text, size);
}

bool ExcelStringValue(const ExcelRecord& record, char* text, std::size_t size) {
  if (g_excel.newLayout) {
    if (record.length < 2) return false;
    return CopyRecordText(record, 2, static_cast<std::size_t>(SheetU16(record.data)), text, size);
  }
  if (record.length < 1) return false;
  return CopyRecordText(record, 1, record.data[0], text, size);
}

bool ExcelCellBoolErr(const ExcelRecord& record, int* value, bool* isError) {
  const std::size_t offset = ValueOffset();
  if (record.length < offset + 2) return false;
  *value = record.data[offset];
  *isError = record.data[offset + 1] != 0;
  return true;
}

double DecodeRk(std::uint32_t rk) {
  double value;
  // Bit 1 marks a signed integer in the upper 30 bits; without it those bits are the top of a
  // double whose other bits are zero. Bit 0 asks for a division by 100. So 0x1F7 is 503, shifted
  // to 125 and divided to 1.25, and 0x3FF00000 is 1.0.
  if (rk & 2) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 1 ? value / 100.0 : value;
}

void DispatchExcelRecord(const ExcelRecord& record, unsigned mask, ExcelCellHandler handler) {
  const int recordClass = ExcelRecordClass(record.type);
  if (recordClass == kExcelString) {
    if (!g_excel.stringPending) return;
    g_excel.stringPending = false;
    char text[kExcelDataLimit + 1];
    if ((mask & (1u << kExcelString)) && ExcelStringValue(record, text, sizeof text))
      handler(ExcelCell{g_excel.pendingRow, g_excel.pendingColumn, kExcelLabel, 0, 0.0, text});
    return;
  }
  // Any other record cancels the wait for a string, so that a later STRING record cannot land in
  // the wrong cell.
  g_excel.stringPending = false;
  // Classes from 32 up must leave before the shift below, which is undefined for them on a 32-bit
  // mask. RK cells pass whatever the mask says.
  if (recordClass >= 32 && recordClass != kExcelRk) return;
  if (recordClass < 32 && !(mask & (1u << recordClass))) return;
  ExcelCell cell{0, 0, 0, 0, 0.0, ""};
  if (!ExcelCellPosition(record, &cell.row, &cell.column)) return;
  switch (recordClass) {
    case kExcelInteger:
      cell.kind = kExcelInteger;
      if (!ExcelCellInteger(record, &cell.integer)) return;
      break;
    case kExcelNumber:
      cell.kind = kExcelNumber;
      if (!ExcelCellNumber(record, &cell.number)) return;
      break;
    case kExcelRk: {
      const std::size_t offset = ValueOffset();
      if (record.length < offset + 4) return;
      cell.kind = kExcelNumber;
      cell.number = DecodeRk(U32(record.data + offset));
      break;
    }
    case kExcelLabel: {
      char text[kExcelDataLimit + 1];
      if (!ExcelCellLabel(record, text, sizeof text)) return;
      cell.kind = kExcelLabel;
      cell.text = text;
      // The text lives in this block, so the handler is called here and must not keep the pointer.
      handler(cell);
      return;
    }
    case kExcelFormula: {
      const std::size_t offset = ValueOffset();
      if (record.length < offset + 8) return;
      const unsigned char* result = record.data + offset;
      if (SheetU16(result + 6) == 0xFFFF) {
        // Not a number: a string result comes with the next record; a
        // boolean, an error or an empty result is no cell text.
        if (result[0] == 0) {
          // The STRING record carries no position, so the formula's own is kept for it.
          g_excel.stringPending = true;
          g_excel.pendingRow = cell.row;
          g_excel.pendingColumn = cell.column;
        }
        return;
      }
      cell.kind = kExcelNumber;
      cell.number = SheetF64(result);
      break;
    }
    default:
      return;  // blank and boolean cells carry no text
  }
  handler(cell);
}

void WalkExcelRecords(unsigned mask, ExcelCellHandler handler) {
  if (g_excelFile == nullptr) return;
  std::rewind(g_excelFile);
  g_excel.stringPending = false;
  while (ReadSheetRecord(g_excelFile, g_excelRecord)) {
    if (ExcelRecordClass(g_excelRecord.type) == kExcelEof) break;
    DispatchExcelRecord(g_excelRecord, mask, handler);
  }
}

int ReadExcelHeader(std::FILE* source) {
  std::rewind(source);
  if (!ReadSheetRecord(source, g_excelRecord) || ExcelRecordClass(g_excelRecord.type) != kExcelBof) return -1;
  if (g_excelRecord.length < 4 || SheetU16(g_excelRecord.data + 2) != kWorksheet) return -1;
  // Only BOF type 9 has the old layout. The accessors depend on this flag, so the header has to be
  // read before any cell.
  g_excel.newLayout = g_excelRecord.type != kBiff2Bof;
  while (ReadSheetRecord(source, g_excelRecord)) {
    const int recordClass = ExcelRecordClass(g_excelRecord.type);
    if (recordClass == kExcelEof) break;
    if (recordClass != kExcelName) continue;
    char name[kNameLimit + 1];
    SheetRange area{};
    if (ReadNameArea(g_excelRecord, name, &area) && IsKeyName(name)) {
      // The first key name that holds an area wins. Without one the range stays as the caller set
      // it, and the result is still 0.
      g_excel.range = area;
      break;
    }
  }
  return 0;
}

void ExcelCellToText(const ExcelCell& cell) {
  if (!g_excel.range.Contains(cell.row, cell.column)) return;
  char text[kExcelDataLimit + 1];
  switch (cell.kind) {
    case kExcelInteger:
      FormatInto(text, sizeof text, "%ld", cell.integer);
      break;
    case kExcelNumber:
      // The general form gives six significant digits, so 1234567 is written as 1.23457e+06.
      FormatInto(text, sizeof text, "%g", cell.number);
      break;
    default:
      FormatInto(text, sizeof text, "%s", cell.text);
      ControlToBlank(text);  // a line break inside a cell must not end its row's statement
      break;
  }
  SheetLine& line = g_excelLine;
  if (cell.row != line.row) MoveToRow(line, cell.row, 0);
  ReplaceSameCell(line, cell.row, cell.column);
  line.columnBefore = line.column;
  line.lastCell = line.length;
  // The first text in a row is indented one blank for each column from the range's left edge:
  // column 4 in a range from column 1 gives three, and the separator below adds a fourth.
  if (line.length == 0 && text[0] != '\0') AppendRepeated(line, " ", cell.column - g_excel.range.firstColumn);
  AppendToLine(line, " ");
  AppendToLine(line, text);
  line.column = cell.column;
}

int ConvertExcelCells(std::FILE* source) {
  g_excelFile = source;
  BeginSheetLine(g_excelLine);
  const unsigned mask =
      1u << kExcelInteger | 1u << kExcelNumber | 1u << kExcelLabel | 1u << kExcelFormula | 1u << kExcelString;
  WalkExcelRecords(mask, ExcelCellToText);
  // No further row follows the last one to push it out, so it is written here.
  WritePendingLine(g_excelLine, 0);
  g_excelFile = nullptr;
  return 0;
}

int ConvertExcel(std::FILE* source, std::FILE* out) {
  (void)out;
  g_excel = ExcelSheet{};
  // This default has to be set before the header is read, since a named range found there replaces
  // it. Without one, cells from row or column 8192 on are left out.
  g_excel.range = SheetRange{0, 8191, 0, 8191};
  if (ReadExcelHeader(source) < 0) return -1;
  return ConvertExcelCells(source);
}

}  // namespace scrib
