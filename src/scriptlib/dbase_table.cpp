/*
 * Reads dBase tables from files the caller has opened and keeps their layout in a small fixed
 * array, looked up by FILE pointer. OpenTable has to succeed first: it checks the header and fills
 * an entry, from whose lengths ReadRecord works out where a record lies. SelectTable copies the
 * counts into the shared g_tableSelection. Closing the files stays with the caller, as CloseTables
 * only forgets the entries.
 */
#include "scriptlib/dbase_table.h"

#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

TableSelection g_tableSelection;

namespace {

// A conversion reads one table; an include converted inside it may open one more.
constexpr int kOpenTableLimit = 4;

TableState g_tables[kOpenTableLimit];
int g_tableCount = 0;

TableState* LookUp(std::FILE* file) {
  for (int i = 0; i < g_tableCount; ++i) {
    if (g_tables[i].file == file) return &g_tables[i];
  }
  return nullptr;
}

// The low byte comes first: bytes 65 and 1 give 65 + 256 = 321.
int ReadU16(const unsigned char* bytes) { return bytes[0] | bytes[1] << 8; }

std::uint32_t ReadU32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool ReadExactly(std::FILE* file, void* buffer, std::size_t size) { return std::fread(buffer, 1, size, file) == size; }

}  // namespace

int OpenTable(std::FILE* file) {
  if (file == nullptr) return -1;
  TableState* table = LookUp(file);
  if (table == nullptr) {
    if (g_tableCount >= kOpenTableLimit) return -1;
    // The entry past the counted ones is filled but not yet counted, so a failed open leaves it
    // free for the next try.
    table = &g_tables[g_tableCount];
  }
  std::memset(table, 0, sizeof *table);
  if (std::fseek(file, 0, SEEK_SET) != 0 || !ReadExactly(file, table->header, kTableHeaderSize)) return -1;
  table->recordCount = ReadU32(table->header + 4);
  // The lengths are signed 16-bit numbers; a negative one is no table.
  const int headerLength = static_cast<std::int16_t>(ReadU16(table->header + 8));
  const int recordLength = static_cast<std::int16_t>(ReadU16(table->header + 10));
  // The least possible header is 32 bytes and the terminator; the least record is its deletion
  // flag.
  if (headerLength < static_cast<int>(kTableHeaderSize) + 1 || recordLength < 1) return -1;
  if (recordLength > kRecordBufferSize) return -1;
  // The division drops the terminator byte: a header of 321 bytes gives 289 / 32 = 9 fields.
  const int fieldCount = (headerLength - static_cast<int>(kTableHeaderSize)) / static_cast<int>(kFieldDescriptorSize);
  if (fieldCount > kTableFieldLimit) return -1;
  // Starts past the deletion flag. Fields of 10 and 5 bytes end at 16, so the record must have at
  // least 16 bytes.
  int position = 1;
  for (int i = 0; i < fieldCount; ++i) {
    unsigned char descriptor[kFieldDescriptorSize];
    if (!ReadExactly(file, descriptor, sizeof descriptor)) return -1;
    FieldDescriptor& field = table->fields[i];
    std::memcpy(field.name, descriptor, kFieldNameSize);
    field.name[kFieldNameSize] = '\0';
    field.type = static_cast<char>(descriptor[11]);
    field.length = descriptor[16];
    field.decimals = descriptor[17];
    position += field.length;
  }
  // The fields must lie inside the record.
  if (position > recordLength) return -1;
  unsigned char terminator = 0;
  if (!ReadExactly(file, &terminator, 1) || terminator != kHeaderTerminator) return -1;
  table->file = file;
  table->fieldCount = fieldCount;
  table->headerLength = headerLength;
  table->recordLength = recordLength;
  table->currentRecord = 0;
  if (table == &g_tables[g_tableCount]) ++g_tableCount;
  return 0;
}

TableState* FindTable(std::FILE* file) {
  TableState* table = LookUp(file);
  if (table == nullptr) std::printf("db3find fails\n");
  return table;
}

int SelectTable(std::FILE* file) {
  const TableState* table = LookUp(file);
  if (table == nullptr) {
    std::printf("Can't FIND datafile for specs\n");
    return -1;
  }
  g_tableSelection = TableSelection{table->recordCount, table->headerLength, table->recordLength, table->fieldCount};
  return 0;
}

int ReadRecord(std::FILE* file, long number, char* buffer) {
  TableState* table = LookUp(file);
  if (table == nullptr) return -1;
  if (number < 0) number = table->currentRecord;
  // The count is unsigned 32-bit, so the number, not negative by now, is compared as unsigned.
  if (static_cast<unsigned long>(number) >= table->recordCount) return -1;
  const long offset = table->headerLength + static_cast<long>(table->recordLength) * number;
  if (std::fseek(file, offset, SEEK_SET) != 0) return -1;
  if (!ReadExactly(file, buffer, static_cast<std::size_t>(table->recordLength))) return -1;
  // The buffer needs one byte more than the record length for this zero.
  buffer[table->recordLength] = '\0';
  // Set only after a full read, so a failed one leaves the current record as it was.
  table->currentRecord = number;
  // Without the cast a flag byte of 255 could come back as -1 and look like a failure.
  return static_cast<unsigned char>(buffer[0]);
}

// Positions are summed from the lengths of the fields before: after a first field of 10 bytes the
// second is at 11. The first field with a matching name wins.
int FindField(const TableState& table, const char* name, int* length) {
  int position = 1;
  for (int i = 0; i < table.fieldCount; ++i) {
    const FieldDescriptor& field = table.fields[i];
    if (SameName(name, field.name)) {
      if (length != nullptr) *length = field.length;
      return position;
    }
    position += field.length;
  }
  return -1;
}

// The destination needs room for length + 1 bytes.
void CopyFieldText(char* destination, const char* source, int length) {
  int i = 0;
  for (; i < length && source[i] != '\0'; ++i) destination[i] = source[i];
  destination[i] = '\0';
}

void CloseTables() {
  g_tableCount = 0;
  g_tableSelection = TableSelection{};
}

}  // namespace scrib
