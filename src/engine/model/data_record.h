#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace vorrel {

// One row of a tabular box-data import: two integers, three strings and four
// further integers, copied member by member. The integers start at -1.
struct DataRecord {
  void CopyFrom(const DataRecord& other) { *this = other; }

  std::array<qint32, 2> m_leading{-1, -1};
  std::array<QString, 3> m_texts;
  std::array<qint32, 4> m_trailing{-1, -1, -1, -1};

  friend bool operator==(const DataRecord&, const DataRecord&) = default;
};

}  // namespace vorrel
