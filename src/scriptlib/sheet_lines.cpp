#include "scriptlib/sheet_lines.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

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
