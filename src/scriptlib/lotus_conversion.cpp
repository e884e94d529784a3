/*
 * Rewrites a worksheet as script text in two passes over the same file. ReadLotusHeader checks the
 * version and may narrow the cell range to a named one; ConvertLotusCells then formats the cells
 * and gathers them into one pending line, which is written when a cell of another row arrives. If
 * the first cell in the range carries the key mark, the sheet becomes an outline whose first row
 * names the columns and whose first column sets the levels. Both passes share g_sheet and
 * g_record, so ConvertLotus resets g_sheet before either runs.
 */
#include "scriptlib/lotus_conversion.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/run_state.h"
#include "scriptlib/sheet_lines.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace scrib {

namespace {

enum LotusRecordType : int {
  kLotusBof = 0,
  kLotusEof = 1,
  kLotusWindow = 7,
  kLotusColumnWidth = 8,
  kLotusName = 11,
  kLotusBlank = 12,
  kLotusInteger = 13,
  kLotusNumber = 14,
  kLotusLabel = 15,
  kLotusFormula = 16,
  kLotusString = 51,
  kLotusNamedRange = 71,
};

constexpr int kFirstVersion = 1028;
constexpr int kLastVersion = 1035;
constexpr std::size_t kNameLength = 16;
// A cell with this format byte takes the default format from the window record.
constexpr int kDefaultFormatMarker = 0x7F;
constexpr char kKeyMark[] = "{*KEY}";
constexpr char kOutlineSeparator[] = " | ";
constexpr char kDecisionStarts[] = "\\.!:?;~";

// The values are bits 4 to 6 of the format byte, in place; the low four bits hold the number of
// decimals. Styles without a case of their own are shown in the general form.
enum NumberStyle : int {
  kFixed = 0,
  kScientific = 16,
  kCurrency = 32,
  kPercent = 48,
  kComma = 64,
  kSpecial = 112,
};

// One row of the key column. The text is a pool copy, and the list keeps the order in which the
// keys were read, on which TakeKey relies when it searches backwards.
struct LotusKey {
  long row;
  char* text;
  int level;
};

struct LotusSheet {
  SheetRange range;
  int defaultFormat = 0;
  int defaultWidth = 9;
  bool outline = false;
  long keyRow = -1;
  long keyColumn = -1;
  LotusKey* keys = nullptr;
  int keyCount = 0;
  int level = 0;
  bool firstCellSeen = false;
  long lastNameColumn = -1;
};

LotusSheet g_sheet;
LotusRecord g_record;

bool IsCellRecord(int type) {
  return type == kLotusBlank || type == kLotusInteger || type == kLotusNumber || type == kLotusLabel ||
         type == kLotusFormula || type == kLotusString;
}

// The bytes a cell record of the type needs.
std::size_t CellSize(int type) {
  // Each cell starts with a format byte, a column and a row of two bytes each, which makes 5. An
  // integer adds 2 bytes, a number 8, and a label its alignment character.
  switch (type) {
    case kLotusInteger:
      return 7;
    case kLotusNumber:
    case kLotusFormula:
      return 13;
    case kLotusLabel:
      return 6;
    default:
      return 5;
  }
}

// A text of the record's data from offset, ended at the data's end.
const char* RecordText(const LotusRecord& record, std::size_t offset) {
  return offset <= record.length ? reinterpret_cast<const char*>(record.data + offset) : "";
}

// The digits must come without a sign, since groups are counted from the first character.
// "1234567.50" has 7 integer digits, so commas go before positions 1 and 4: "1,234,567.50".
void InsertThousands(char* digits, std::size_t size) {
  char* point = std::strchr(digits, '.');
  std::size_t integerLength = point != nullptr ? static_cast<std::size_t>(point - digits) : std::strlen(digits);
  char result[128];
  std::size_t out = 0;
  // Room is kept for a comma, a digit and the closing zero.
  for (std::size_t i = 0; digits[i] != '\0' && out + 2 < sizeof result; ++i) {
    if (i > 0 && i < integerLength && (integerLength - i) % 3 == 0) result[out++] = ',';
    result[out++] = digits[i];
  }
  result[out] = '\0';
  FormatInto(digits, size, "%s", result);
}

void RightAlign(char* text, const char* number) {
  const std::size_t length = std::strlen(number);
  if (length > static_cast<std::size_t>(kLotusCellWidth)) {
    std::memset(text, '*', kLotusCellWidth);
  } else {
    const std::size_t pad = kLotusCellWidth - length;
    std::memset(text, ' ', pad);
    std::memcpy(text + pad, number, length);
  }
  text[kLotusCellWidth] = '\0';
}

void PadTo(char* text, std::size_t width) {
  std::size_t length = std::strlen(text);
  while (length < width) text[length++] = ' ';
  text[length] = '\0';
}

void FormatLabel(const LotusRecord& record, char* text) {
  // Byte 5 of a label holds its alignment: a backslash repeats the text, a double quote sets it
  // right, a caret centres it, and anything else leaves it left.
  const char alignment = record.length > 5 ? static_cast<char>(record.data[5]) : '\'';
  const char* label = RecordText(record, 6);
  const std::size_t length = std::strlen(label);
  const std::size_t width = length > static_cast<std::size_t>(kLotusCellWidth) ? length : kLotusCellWidth;
  const std::size_t pad = width - length;
  text[0] = '\0';
  if (alignment == '\\') {
    std::size_t out = 0;
    // Only whole copies are placed: "abc" fits 26 times into 80 columns, and PadTo fills the last
    // 2 with blanks. The length test keeps an empty label from looping forever.
    while (length > 0 && out + length <= width) {
      std::memcpy(text + out, label, length);
      out += length;
    }
    text[out] = '\0';
    PadTo(text, width);
    return;
  }
  std::size_t front = 0;
  if (alignment == '"') front = pad;
  if (alignment == '^') front = pad / 2;
  std::memset(text, ' ', front);
  std::memcpy(text + front, label, length);
  text[front + length] = '\0';
  PadTo(text, width);
}

// Strips the padding that FormatLotusCell adds, so the key mark can be compared from the first
// character and keys and names are stored bare.
void FormatKeyCellText(const LotusRecord& record, char* text) {
  FormatLotusCell(record, text);
  ControlToBlank(text);
  TrimRight(text);
  TrimLeft(text);
}

bool AddColumnName(const char* name) {
  // Without a table, or with a full one, the name is dropped and the conversion goes on; only a
  // failed copy counts as failure.
  if (g_buffers.headingNames == nullptr || g_commands.headingCount >= kHeadingLimit) return true;
  char* copy = PoolStrdup(name[0] != '\0' ? name : "\x01");
  if (copy == nullptr) return false;
  g_buffers.headingNames[g_commands.headingCount++] = copy;
  return true;
}

// A cell of the key row names the column.
bool TakeColumnName(long column, const char* text) {
  // Columns without a cell get an empty name, so names keep step with the columns: after column 0,
  // a name in column 3 first adds two empty ones.
  for (long c = g_sheet.lastNameColumn + 1; c < column; ++c) {
    if (!AddColumnName("")) return false;
  }
  g_sheet.lastNameColumn = column;
  return AddColumnName(text);
}

// A cell of the key column below the key row gives its row's key and level; false when the list is full.
bool TakeKey(long row, const char* text) {
  if (g_sheet.keyCount >= kLotusKeyLimit) return false;
  char* copy = PoolStrdup(text);
  if (copy == nullptr) return false;
  int step = 0;
  // The first key has level 0. A positive difference to the key before goes one level deeper,
  // however large it is, and zero stays on the level.
  if (g_sheet.keyCount > 0) {
    const LotusKey& previous = g_sheet.keys[g_sheet.keyCount - 1];
    const int d = PaddedKeyDelta(previous.text, copy);
    if (d > 0) {
      step = 1;
    } else if (d < 0) {
      // A negative difference returns to the level of the latest key that compares equal, or to
      // that of the first key if none does. From level 2, a match at level 1 gives a step of -1.
      int target = g_sheet.keys[0].level;
      for (int j = g_sheet.keyCount - 1; j >= 0; --j) {
        if (PaddedKeyDelta(g_sheet.keys[j].text, copy) == 0) {
          target = g_sheet.keys[j].level;
          break;
        }
      }
      step = target - g_sheet.level;
    }
  }
  g_sheet.level += step;
  g_sheet.keys[g_sheet.keyCount++] = LotusKey{row, copy, g_sheet.level};
  return true;
}

int LevelOfRow(long row) {
  if (!g_sheet.outline) return 0;
  // The level is looked up by row instead of taken from g_sheet.level, because the key of the next
  // row may already have been read when the pending row is written. A row without a key gets 0.
  for (int j = g_sheet.keyCount - 1; j >= 0; --j) {
    if (g_sheet.keys[j].row == row) return g_sheet.keys[j].level;
  }
  return 0;
}

void AddCell(SheetLine& line, long row, long column, const LotusRecord& record, char* text) {
  // The pending line belongs to the old row, so it goes out with that row's level before this cell
  // is added.
  if (row != line.row) MoveToRow(line, row, LevelOfRow(line.row));
  ReplaceSameCell(line, row, column);
  FormatLotusCell(record, text);
  ControlToBlank(text);  // a line break inside a cell must not end its row's statement
  TrimRight(text);
  // Leading blanks of a label in the first column survive as the statement's indentation;
  // elsewhere they are only padding.
  const bool keepLeading = record.type == kLotusLabel && column == g_sheet.range.firstColumn;
  if (!keepLeading) TrimLeft(text);
  const long previousColumn = line.column;
  const bool lineWasEmpty = line.length == 0;
  // Taken before anything is appended, so these describe the line as it was without this cell.
  line.columnBefore = line.column;
  line.lastCell = line.length;
  if (g_sheet.outline) {
    const long from = previousColumn >= 0 ? previousColumn : g_sheet.keyColumn;
    // Each skipped column leaves a separator, and one more divides two texts. A cell in column 3
    // after one in column 1 gets one for column 2 and one of its own.
    AppendRepeated(line, kOutlineSeparator, column - from - 1);
    if (!IsBlank(line.text) && !IsBlank(text)) AppendToLine(line, kOutlineSeparator);
  } else {
    // The first text of a row is indented by one blank for each column it stands from the left
    // edge of the range. Later texts are joined by one blank, unless they start with a character
    // of kDecisionStarts.
    if (lineWasEmpty && text[0] != '\0') AppendRepeated(line, " ", column - g_sheet.range.firstColumn);
    if (!lineWasEmpty && text[0] != '\0' && std::strchr(kDecisionStarts, text[0]) == nullptr) AppendToLine(line, " ");
  }
  AppendToLine(line, text);
  line.column = column;
}

}  // namespace

int PaddedKeyDelta(const char* a, const char* b) {
  char left[kLotusDataLimit + 1];
  char right[kLotusDataLimit + 1];
  FormatInto(left, sizeof left, "%s", a);
  FormatInto(right, sizeof right, "%s", b);
  const std::size_t width = std::strlen(left) > std::strlen(right) ? std::strlen(left) : std::strlen(right);
  PadTo(left, width);
  PadTo(right, width);
  return PadCompare(left, right);
}

// Format 0x22 means currency with 2 decimals, so -1234.5 becomes "-$1,234.50". The sign is put in
// front after the digits are grouped.
void FormatNumberText(char* text, int format, double value) {
  const int style = format & 0x70;
  const int decimals = format & 0x0F;
  char number[128];
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  switch (style) {
    case kFixed:
      FormatInto(number, sizeof number, "%.*f", decimals, value);
      break;
    case kScientific:
      FormatInto(number, sizeof number, "%.*E", decimals, value);
      break;
    case kCurrency:
    case kComma: {
      char digits[128];
      FormatInto(digits, sizeof digits, "%.*f", decimals, magnitude);
      InsertThousands(digits, sizeof digits);
      FormatInto(number, sizeof number, "%s%s%s", negative ? "-" : "", style == kCurrency ? "$" : "", digits);
      break;
    }
    case kPercent:
      // The stored value is a fraction: 0.125 with 1 decimal gives "12.5%".
      FormatInto(number, sizeof number, "%.*f%%", decimals, value * 100.0);
      break;
    default: {
      FormatInto(number, sizeof number, "%f", value);
      // Zeros are cut only behind a decimal point, then the point itself if nothing follows it:
      // "2.500000" becomes "2.5" and "3.000000" becomes "3".
      if (std::strchr(number, '.') != nullptr) {
        std::size_t length = std::strlen(number);
        while (length > 0 && number[length - 1] == '0') --length;
        if (length > 0 && number[length - 1] == '.') --length;
        number[length] = '\0';
      }
      break;
    }
  }
  RightAlign(text, number);
}

void FormatLotusCell(const LotusRecord& record, char* text) {
  int format = record.length > 0 ? record.data[0] : 0;
  if (format == kDefaultFormatMarker) format = g_sheet.defaultFormat;
  switch (record.type) {
    case kLotusLabel:
      FormatLabel(record, text);
      return;
    case kLotusString:
      // A string record has no alignment character, so its text starts at byte 5, and it is copied
      // without padding to the cell width.
      FormatInto(text, kLotusDataLimit + 1, "%s", RecordText(record, 5));
      return;
    case kLotusInteger:
      if (record.length >= 7) {
        FormatNumberText(text, format, static_cast<std::int16_t>(SheetU16(record.data + 5)));
        return;
      }
      break;
    case kLotusNumber:
    case kLotusFormula:
      if (record.length >= 13) {
        const std::uint64_t bits = SheetBits64(record.data + 5);
        // An exponent of all ones is no finite number. The sign bit then chooses between the two
        // error texts.
        if (((bits >> 52) & 0x7FF) == 0x7FF) {
          RightAlign(text, (bits >> 63) == 0 ? "ERR" : "NA");
          return;
        }
        FormatNumberText(text, format, SheetF64(record.data + 5));
        return;
      }
      break;
    default:
      break;
  }
  // Blank cells and numeric records that are too short become a cell full of blanks.
  std::memset(text, ' ', kLotusCellWidth);
  text[kLotusCellWidth] = '\0';
}

int ReadLotusHeader(std::FILE* source) {
  std::rewind(source);
  bool bof = false;
  while (ReadSheetRecord(source, g_record)) {
    if (!bof) {
      // Records ahead of the BOF are skipped; without a BOF the result is -1.
      if (g_record.type != kLotusBof) continue;
      if (g_record.length < 2) return -1;
      const int version = SheetU16(g_record.data);
      if (version < kFirstVersion || version > kLastVersion) return -1;
      bof = true;
      continue;
    }
    if (g_record.type == kLotusEof) break;
    if (g_record.type == kLotusWindow && g_record.length >= 7) {
      g_sheet.defaultFormat = g_record.data[4];
      g_sheet.defaultWidth = g_record.data[6];
    } else if ((g_record.type == kLotusName || g_record.type == kLotusNamedRange) &&
               g_record.length >= kNameLength + 8) {
      char name[kNameLength + 1];
      // The name fills a fixed 16 bytes and need not end with a zero, so one is added.
      std::memcpy(name, g_record.data, kNameLength);
      name[kNameLength] = '\0';
      if (IsKeyName(name)) {
        const unsigned char* area = g_record.data + kNameLength;
        // The area is stored as column, row, column, row, while SheetRange takes both rows first.
        // The first key name found ends the search.
        g_sheet.range = SheetRange{SheetU16(area + 2), SheetU16(area + 6), SheetU16(area), SheetU16(area + 4)};
        break;
      }
    }
  }
  return bof ? 0 : -1;
}

int ConvertLotusCells(std::FILE* source) {
  static SheetLine line;
  static char text[kLotusDataLimit + kLotusCellWidth + 2];
  BeginSheetLine(line);
  std::rewind(source);
  bool failed = false;
  while (!failed && ReadSheetRecord(source, g_record)) {
    if (g_record.type == kLotusEof) break;
    if (!IsCellRecord(g_record.type) || g_record.length < CellSize(g_record.type)) continue;
    const long column = SheetU16(g_record.data + 1);
    const long row = SheetU16(g_record.data + 3);
    if (!g_sheet.range.Contains(row, column)) continue;
    if (!g_sheet.firstCellSeen) {
      // Set before the test, so the mark is looked for once, in the first cell read from the
      // range, and it counts only in the upper left corner.
      g_sheet.firstCellSeen = true;
      FormatKeyCellText(g_record, text);
      if (row == g_sheet.range.firstRow && column == g_sheet.range.firstColumn &&
          std::strncmp(text, kKeyMark, sizeof kKeyMark - 1) == 0) {
        g_sheet.outline = true;
        g_sheet.keyRow = row;
        g_sheet.keyColumn = column;
        // The first heading then belongs to the column right after the key column.
        g_sheet.lastNameColumn = column;
        g_sheet.keys = static_cast<LotusKey*>(TrackedAlloc(kLotusKeyLimit, sizeof(LotusKey)));
        if (g_sheet.keys == nullptr) return -1;
        SetDiagramType(kTreeChart);
        continue;
      }
    }
    // Heading and key cells end here and never reach the text of a row.
    if (g_sheet.outline && row == g_sheet.keyRow) {
      if (column != g_sheet.keyColumn) {
        FormatKeyCellText(g_record, text);
        failed = !TakeColumnName(column, text);
      }
      continue;
    }
    if (g_sheet.outline && column == g_sheet.keyColumn) {
      if (row > g_sheet.keyRow) {
        FormatKeyCellText(g_record, text);
        failed = !TakeKey(row, text);
      }
      continue;
    }
    AddCell(line, row, column, g_record, text);
  }
  // The pending row is given up on failure; rows finished before it have already been passed on.
  if (failed) return -1;
  // No further cell comes to push out the last row, so it is written here.
  WritePendingLine(line, LevelOfRow(line.row));
  PutScriptChar('\n');
  return 0;
}

int ConvertLotus(std::FILE* source, std::FILE* out) {
  (void)out;
  g_sheet = LotusSheet{};
  // The whole sheet, 8192 rows by 256 columns, unless the header pass finds a named range.
  g_sheet.range = SheetRange{0, 8191, 0, 255};
  if (ReadLotusHeader(source) < 0) return -1;
  return ConvertLotusCells(source);
}

}  // namespace scrib
