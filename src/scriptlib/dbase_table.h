#pragma once

// The reader of dBase III tables: the header, the field descriptors and one
// record at a time, over the file's bytes. Every count and length is checked
// against the reader's room and the file before it is used.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace scrib {

inline constexpr int kTableFieldLimit = 128;
inline constexpr int kTableRecordLimit = 2000;
inline constexpr int kRecordBufferSize = 4000;
inline constexpr std::size_t kTableHeaderSize = 32;
inline constexpr std::size_t kFieldDescriptorSize = 32;
inline constexpr int kFieldNameSize = 11;
inline constexpr int kHeaderTerminator = 13;

struct FieldDescriptor {
  char name[kFieldNameSize + 1];
  char type;
  int length;
  int decimals;
};

// One open table: the header and descriptors as read, its file, the current
// record and the record buffer.
struct TableState {
  unsigned char header[kTableHeaderSize];
  FieldDescriptor fields[kTableFieldLimit];
  std::FILE* file;
  int fieldCount;
  std::uint32_t recordCount;
  int headerLength;
  int recordLength;
  long currentRecord;
  char record[kRecordBufferSize + 1];
};

// What SelectTable copies into the conversion.
struct TableSelection {
  std::uint32_t recordCount = 0;
  int headerLength = 0;
  int recordLength = 0;
  int fieldCount = 0;
};

extern TableSelection g_tableSelection;

// Reads the header and the descriptors and makes the table current; -1 when
// reading fails, the terminator is missing or the table is beyond the
// reader's room (more fields, or a record longer than its buffer).
int OpenTable(std::FILE* file);

// The table opened on that file, or null ("db3find fails" on the console).
TableState* FindTable(std::FILE* file);

// Copies the table's counts into g_tableSelection; -1 without a table.
int SelectTable(std::FILE* file);

// Reads record number (negative: the current one) into buffer (room for a
// whole record); its deletion-flag byte, or -1.
int ReadRecord(std::FILE* file, long number, char* buffer);

// The field's position in the record and its length; -1 when there is none.
int FindField(const TableState& table, const char* name, int* length);

// Copies at most length bytes, stopping at a zero byte, and ends the copy.
void CopyFieldText(char* destination, const char* source, int length);

// Forgets every open table (the start of a run and the end of a conversion).
void CloseTables();

}  // namespace scrib
