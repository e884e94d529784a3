#pragma once

// A dBase table rewritten as old script: with a key field (named like the
// product name, compared without case) every record becomes one statement
// and the records form a tree by their keys; without one the script lists the
// table's fields.

#include <cstdint>
#include <cstdio>

namespace scrib {

// One record of a keyed table.
struct RecordEntry {
  long number;
  char* key;
  std::int16_t level;
};

// 0, or -1 when the table could not be read (the caller reports it).
int ConvertTable(std::FILE* file, std::FILE* out);

// The steps of ConvertTable. PrepareTable returns -1 when the table cannot be
// read, 0 for a keyed table and 1 for a structure listing.
int PrepareTable(std::FILE* file);
// The number of entries stored (records that could be read, at most the limit).
int BuildRecordList(std::FILE* file);
void WriteFieldSpecs(std::FILE* file);

}  // namespace scrib
