#pragma once

// The lines that the spreadsheet converters write: one line per worksheet
// row, rows without cells as empty lines, a cell that comes again for the
// same place replacing the one before.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace scrib {

inline constexpr std::size_t kSheetLineLimit = 12287;
inline constexpr std::size_t kSheetDataLimit = 2080;  // longer record data is cut

// One record of a worksheet file: 16-bit type, 16-bit length, data.
struct SheetRecord {
  int type;
  std::size_t length;  // of the data read, at most kSheetDataLimit
  unsigned char data[kSheetDataLimit + 1];
};

// Reads the next record; false at the end of the file or of its bytes.
bool ReadSheetRecord(std::FILE* file, SheetRecord& record);

// Little-endian numbers of record data.
int SheetU16(const unsigned char* bytes);
std::uint64_t SheetBits64(const unsigned char* bytes);
double SheetF64(const unsigned char* bytes);

// A rectangle of the sheet, inclusive.
struct SheetRange {
  long firstRow;
  long lastRow;
  long firstColumn;
  long lastColumn;
  bool Contains(long row, long column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
};

struct SheetLine {
  char text[kSheetLineLimit + 1];
  std::size_t length;
  long row;              // the row of the line; -1 before the first cell
  long column;           // the column of the line's last cell
  long columnBefore;     // the column of the cell before it, -1 when none
  std::size_t lastCell;  // where the last cell (with its separator) begins
};

void BeginSheetLine(SheetLine& line);

// Appends text, cut at the line's room.
void AppendToLine(SheetLine& line, const char* text);
void AppendRepeated(SheetLine& line, const char* text, long count);

// Writes the finished line (when not empty) after indent blanks, without a
// line end, then one line end per row advanced (at least one), and starts
// the line of the new row.
void MoveToRow(SheetLine& line, long row, int indent);

// Drops the last cell when the new one stands at its place; true when it did.
bool ReplaceSameCell(SheetLine& line, long row, long column);

// Writes the pending line (when not empty) after indent blanks.
void WritePendingLine(const SheetLine& line, int indent);

// True when the text is the key name (the product name), without case.
bool IsKeyName(const char* name);

}  // namespace scrib
