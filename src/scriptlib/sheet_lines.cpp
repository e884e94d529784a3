/*
 * Reads worksheet records and builds the output text one row at a time. Cells are appended to a
 * SheetLine, which remembers where its last cell began so that a repeat of the same cell can be
 * cut off again. MoveToRow writes out the row that is complete and starts the next, so
 * BeginSheetLine has to run first and WritePendingLine last, for the row still held.
 */
#include "scriptlib/sheet_lines.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

bool ReadSheetRecord(std::FILE* file, SheetRecord& record) {
  unsigned char head[4];
  if (std::fread(head, 1, sizeof head, file) != sizeof head) return false;
  record.type = SheetU16(head);
  const std::size_t length = static_cast<std::size_t>(SheetU16(head + 2));
  record.length = length < kSheetDataLimit ? length : kSheetDataLimit;
  // The buffer has one byte more than the limit, which leaves room for the terminator set below.
  if (std::fread(record.data, 1, record.length, file) != record.length) return false;
  record.data[record.length] = '\0';
  // The cut part is skipped so that the next call starts at a record head: of 3000 bytes, 2080 are
  // kept and 920 passed over.
  return length == record.length || std::fseek(file, static_cast<long>(length - record.length), SEEK_CUR) == 0;
}

int SheetU16(const unsigned char* bytes) { return bytes[0] | bytes[1] << 8; }

std::uint64_t SheetBits64(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  return bits;
}

double SheetF64(const unsigned char* bytes) {
  const std::uint64_t bits = SheetBits64(bytes);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void BeginSheetLine(SheetLine& line) {
  line.text[0] = '\0';
  line.length = 0;
  line.row = -1;
  line.column = -1;
  line.columnBefore = -1;
  line.lastCell = 0;
}

void AppendToLine(SheetLine& line, const char* text) {
  for (; *text != '\0' && line.length < kSheetLineLimit; ++text) line.text[line.length++] = *text;
  line.text[line.length] = '\0';
}

void AppendRepeated(SheetLine& line, const char* text, long count) {
  for (long i = 0; i < count && line.length < kSheetLineLimit; ++i) AppendToLine(line, text);
}

void WritePendingLine(const SheetLine& line, int indent) {
  if (line.length == 0) return;
  for (int i = 0; i < indent; ++i) PutScriptText("   ");
  PutDataText(line.text);
}

void MoveToRow(SheetLine& line, long row, int indent) {
  if (line.row >= 0) {
    WritePendingLine(line, indent);
    // Going from row 2 to row 5 gives three line ends, while a row that stays or goes back gives
    // one.
    const long advanced = row > line.row ? row - line.row : 1;
    for (long i = 0; i < advanced; ++i) PutScriptChar('\n');
  }
  line.text[0] = '\0';
  line.length = 0;
  line.row = row;
  line.column = -1;
  line.columnBefore = -1;
  line.lastCell = 0;
}

bool ReplaceSameCell(SheetLine& line, long row, long column) {
  if (row != line.row || column != line.column) return false;
  // Cutting at lastCell removes the separator too, and the column steps back as if the cell had
  // not come.
  line.length = line.lastCell;
  line.text[line.length] = '\0';
  line.column = line.columnBefore;
  return true;
}

bool IsKeyName(const char* name) {
  char trimmed[64];
  FormatInto(trimmed, sizeof trimmed, "%s", name);
  TrimRight(trimmed);
  return SameName(trimmed, g_settings.productName);
}

}  // namespace scrib
