/*
 * Rewrites a dBase table as script, either as a tree of its records or as a list of its fields.
 * ConvertTable drives the work: PrepareTable opens the table and fills g_conversion with the key
 * and the shown fields, BuildRecordList collects the keys, and after sorting each record is read
 * again by number and written at its level. PrepareTable resets g_conversion, so it has to run
 * before the other steps. Each return path of ConvertTable closes the tables.
 */
#include "scriptlib/dbase_conversion.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/dbase_table.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

namespace scrib {

namespace {

constexpr int kLineBufferSize = 4000;
constexpr char kFieldSeparator[] = " | ";

// The selection of one conversion: the key and the shown fields.
struct ShownField {
  // Points into the reader's own table entry, so it is good only until that entry is reused.
  const FieldDescriptor* field;
  // Offset in the record, where byte 0 is the deletion flag and the first field starts at 1.
  int position;
  int length;
};

struct TableConversion {
  RecordEntry* records = nullptr;
  int recordCount = 0;
  char* line = nullptr;
  ShownField* shown = nullptr;
  int shownCount = 0;
  ShownField key{};
  bool keyed = false;
};

TableConversion g_conversion;

// Appends text to the line, cut at the line's room.
void Append(char* line, const char* text) {
  const std::size_t length = std::strlen(line);
  if (length >= kLineBufferSize - 1) return;
  // strncat adds a zero byte beyond the count it is given, hence the one byte held back.
  std::strncat(line, text, kLineBufferSize - 1 - length);
}

// The value of one field of the record in the buffer: trimmed, control bytes
// as blanks, so that no value can break its statement's line.
void FieldValue(char* value, const char* record, const ShownField& shown) {
  CopyFieldText(value, record + shown.position, shown.length);
  // Runs before the trimming so that control bytes at either end become blanks and are trimmed as
  // well.
  ControlToBlank(value);
  TrimTrailingBlanks(value);
  std::size_t start = 0;
  while (value[start] == ' ') ++start;
  std::memmove(value, value + start, std::strlen(value + start) + 1);
}

// Fields CITY and ZIP give a line such as "CITY: Rome | ZIP: 00100". An empty value still leaves
// its name in the line, and the key field is not shown.
void BuildLine(const char* record) {
  char* line = g_conversion.line;
  line[0] = '\0';
  for (int i = 0; i < g_conversion.shownCount; ++i) {
    const ShownField& shown = g_conversion.shown[i];
    // A field length comes from a single descriptor byte, so 255 characters and the zero byte are
    // the most that can arrive.
    char value[256];
    FieldValue(value, record, shown);
    // Blanks are put into a copy, since the descriptor's own name is still needed for lookups.
    char name[kFieldNameSize + 1];
    std::strcpy(name, shown.field->name);
    ControlToBlank(name);
    if (i > 0) Append(line, kFieldSeparator);
    Append(line, name);
    Append(line, ": ");
    Append(line, value);
  }
}

int EndLevels(int count) {
  for (int i = 0; i < count; ++i) PutScriptText("\\end\n");
  return count;
}

}  // namespace

int PrepareTable(std::FILE* file) {
  g_conversion = TableConversion{};
  if (OpenTable(file) < 0) return -1;
  const TableState* table = FindTable(file);
  if (table == nullptr || SelectTable(file) < 0) return -1;
  g_conversion.records = static_cast<RecordEntry*>(TrackedAlloc(kTableRecordLimit, sizeof(RecordEntry)));
  g_conversion.line = static_cast<char*>(TrackedAlloc(kLineBufferSize, 1));
  g_conversion.shown = static_cast<ShownField*>(TrackedAlloc(kTableFieldLimit, sizeof(ShownField)));
  if (g_conversion.records == nullptr || g_conversion.line == nullptr || g_conversion.shown == nullptr) return -1;
  int keyIndex = -1;
  // The first field that bears the product name becomes the key; the search stops there.
  for (int i = 0; i < table->fieldCount && keyIndex < 0; ++i) {
    if (SameName(g_settings.productName, table->fields[i].name)) keyIndex = i;
  }
  if (keyIndex < 0) return 1;
  for (int i = 0; i < table->fieldCount; ++i) {
    ShownField entry{&table->fields[i], 0, 0};
    entry.position = FindField(*table, table->fields[i].name, &entry.length);
    // Two fields of one name: the position is the first one's.
    if (entry.position < 0) return -1;
    if (i == keyIndex)
      g_conversion.key = entry;
    else
      g_conversion.shown[g_conversion.shownCount++] = entry;
  }
  g_conversion.keyed = true;
  return 0;
}

int BuildRecordList(std::FILE* file) {
  const TableState* table = FindTable(file);
  if (table == nullptr) return 0;
  // The records array holds kTableRecordLimit entries. Comparing as unsigned keeps a huge count in
  // the header from turning negative.
  const std::uint32_t limit = std::min<std::uint32_t>(g_tableSelection.recordCount, kTableRecordLimit);
  char record[kRecordBufferSize + 1];
  char key[256];
  int count = 0;
  for (std::uint32_t n = 0; n < limit; ++n) {
    // An unreadable record ends the list but keeps the entries before it. The flag byte is not
    // looked at, so records marked as deleted are listed too.
    if (ReadRecord(file, static_cast<long>(n), record) < 0) break;
    // The key is kept as stored, blanks included, unlike the shown values.
    CopyFieldText(key, record + g_conversion.key.position, g_conversion.key.length);
    char* copy = PoolStrdup(key);
    if (copy == nullptr) break;
    g_conversion.records[count++] = RecordEntry{static_cast<long>(n), copy, 0};
  }
  g_conversion.recordCount = count;
  return count;
}

void WriteFieldSpecs(std::FILE* file) {
  const TableState* table = FindTable(file);
  if (table == nullptr) return;
  FieldDescriptor sorted[kTableFieldLimit];
  // A copy is sorted because the order of the descriptors in the table determines the field
  // positions.
  std::copy(table->fields, table->fields + table->fieldCount, sorted);
  std::stable_sort(sorted, sorted + table->fieldCount,
                   [](const FieldDescriptor& a, const FieldDescriptor& b) { return strcasecmp(a.name, b.name) < 0; });
  PutScriptText("\\\n");  // the empty title statement that opens the tree
  for (int i = 0; i < table->fieldCount; ++i) {
    FieldDescriptor field = sorted[i];
    ControlToBlank(field.name);
    // The cast matters where char is signed: a byte above 127 would otherwise compare as less than
    // a blank.
    const char type = static_cast<unsigned char>(field.type) < ' ' ? ' ' : field.type;
    PutScriptText("Field: ");
    PutDataText(field.name);
    PutScriptText(" | Type: ");
    PutDataChar(static_cast<unsigned char>(type));
    PutScriptFormat(" | Size: %d", field.length);
    // A numeric field reads like "Field: PRICE | Type: N | Size: 8 | Decimals: 2."
    if (field.type == 'N') PutScriptFormat(" | Decimals: %d", field.decimals);
    PutScriptText(".\n");
  }
  PutScriptText("\\end\n");
}

int ConvertTable(std::FILE* file, std::FILE* out) {
  (void)out;  // the converted text goes through the converted-text writer
  const int prepared = PrepareTable(file);
  if (prepared < 0) {
    CloseTables();
    return -1;
  }
  PutCommand("*HIDE ALL");
  if (prepared == 1) {
    WriteFieldSpecs(file);
    CloseTables();
    return 0;
  }
  const int count = BuildRecordList(file);
  RecordEntry* records = g_conversion.records;
  // Being stable, the sort leaves records with equal keys in file order.
  std::stable_sort(records, records + count,
                   [](const RecordEntry& a, const RecordEntry& b) { return std::strcmp(a.key, b.key) < 0; });
  char record[kRecordBufferSize + 1];
  int level = 0;
  bool wroteLine = false;
  for (int i = 0; i < count; ++i) {
    if (ReadRecord(file, records[i].number, record) < 0) break;
    BuildLine(record);
    // The ending of the previous statement is written only now, because it depends on whether this
    // record goes below it or beside it.
    if (i > 0) {
      const int d = PadCompare(records[i - 1].key, records[i].key);
      int step = 0;
      if (d > 0) {
        PutScriptText("\\\n");
        step = 1;
      } else if (d < 0) {
        // Without a match further back, the record returns to level 0. Suppose the level is 2: a
        // match at level 1 gives step -1, so a period and one "\end" are written; no match gives
        // step -2 and two of them.
        step = -level;
        for (int j = i - 1; j >= 0; --j) {
          if (PadCompare(records[j].key, records[i].key) == 0) {
            step = records[j].level - level;
            break;
          }
        }
        PutScriptText(step > 0 ? "\\\n" : ".\n");
        if (step < 0) EndLevels(-step);
      } else {
        PutScriptText(".\n");
      }
      level += step;
    }
    // Kept for the backward search of later records, which return to the level of the record they
    // match.
    records[i].level = static_cast<std::int16_t>(level);
    PutDataText(g_conversion.line);
    wroteLine = true;
  }
  // The last line written has no successor to end it. That also holds after a failed read, which
  // leaves the loop before the ending is written.
  if (wroteLine) PutScriptText(".\n");
  EndLevels(level);
  CloseTables();
  return 0;
}

}  // namespace scrib
