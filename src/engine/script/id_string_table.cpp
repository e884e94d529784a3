/*
 * Finds texts by a linear search on their id, the first of equal ids winning, and writes and reads
 * the table in its own order.
 */
#include "engine/script/id_string_table.h"

#include "engine/platform/archive.h"
#include "engine/script/script_archive.h"

namespace vorrel {

IdTextPair* IdStringTable::Find(int id) {
  for (IdTextPair& entry : m_entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void IdStringTable::Write(Archive& ar) const {
  ar.WriteInt32(GetSize());
  for (const IdTextPair& entry : m_entries) {
    ar.WriteInt32(entry.id);
    ar.WriteCountedString(entry.text);
  }
}

void IdStringTable::Read(Archive& ar) {
  const int count = ar.ReadInt32();
  // The count is checked before it sizes the vector.
  ar.CheckCount(count, 2 * 4);
  // Filled apart from m_entries, so an exception midway leaves the old table.
  std::vector<IdTextPair> read(static_cast<size_t>(count));
  for (IdTextPair& entry : read) {
    entry.id = ar.ReadInt32();
    entry.text = ReadVersionedString(ar);
  }
  m_entries = std::move(read);
}

}  // namespace vorrel
