#pragma once

// An ordered table of texts that each remember the string id they came from.

#include "engine/util/id_text_pair.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;

class IdStringTable {
 public:
  void Clear() { m_entries.clear(); }
  void SetSize(int size) { m_entries.resize(static_cast<size_t>(std::max(size, 0))); }
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  IdTextPair& operator[](int index) { return m_entries[static_cast<size_t>(index)]; }
  const IdTextPair& operator[](int index) const { return m_entries[static_cast<size_t>(index)]; }
  // The entry of a string id; null when the table has none.
  IdTextPair* Find(int id);

  // int32 count, then per entry int32 id and the text as a counted string.
  // Reading replaces the table only when the whole table was read.
  void Write(Archive& ar) const;
  void Read(Archive& ar);

 private:
  std::vector<IdTextPair> m_entries;
};

}  // namespace vorrel
