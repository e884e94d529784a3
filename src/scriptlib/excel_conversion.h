#pragma once

// Excel worksheets (BIFF 2 to 4) rewritten as old script: one statement per
// row, the cells in the general number form.

#include "scriptlib/sheet_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace scrib {

inline constexpr std::size_t kExcelDataLimit = kSheetDataLimit;

// Record classes: the record type without its version bits.
enum ExcelRecordClassId : int {
  kExcelBlank = 1,
  kExcelInteger = 2,
  kExcelNumber = 3,
  kExcelLabel = 4,
  kExcelBoolErr = 5,
  kExcelFormula = 6,
  kExcelString = 7,
  kExcelBof = 9,
  kExcelEof = 10,
  kExcelName = 24,
  kExcelRk = 126,
};

using ExcelRecord = SheetRecord;

// A cell as the handler gets it.
struct ExcelCell {
  long row;
  long column;
  int kind;  // kExcelInteger, kExcelNumber or kExcelLabel (a string result too)
  long integer;
  double number;
  const char* text;
};

using ExcelCellHandler = void (*)(const ExcelCell& cell);

// 0, or -1 when the file is not an Excel worksheet.
int ConvertExcel(std::FILE* source, std::FILE* out);
int ConvertExcelCells(std::FILE* source);

// Checks the BOF and finds the key-named range; -1 when it is no worksheet.
int ReadExcelHeader(std::FILE* source);

// Reads every record up to EOF; the cells of the classes in the mask (bits
// 1 << class) go to the handler.
void WalkExcelRecords(unsigned mask, ExcelCellHandler handler);
void DispatchExcelRecord(const ExcelRecord& record, unsigned mask, ExcelCellHandler handler);
int ExcelRecordClass(int type);

// Cell accessors; each false when the record is too short for it.
bool ExcelCellPosition(const ExcelRecord& record, long* row, long* column);
bool ExcelCellInteger(const ExcelRecord& record, long* value);
bool ExcelCellNumber(const ExcelRecord& record, double* value);
bool ExcelCellLabel(const ExcelRecord& record, char* text, std::size_t size);
bool ExcelStringValue(const ExcelRecord& record, char* text, std::size_t size);
bool ExcelCellBoolErr(const ExcelRecord& record, int* value, bool* isError);
double DecodeRk(std::uint32_t rk);
bool ExcelUsesNewLayout();

// The cell handler of the conversion: the cell's text into its row's line.
void ExcelCellToText(const ExcelCell& cell);

}  // namespace scrib
