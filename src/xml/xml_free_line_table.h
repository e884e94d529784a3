#pragma once

// The free lines of one layer in exchange form, in the order of the layer's
// free-line list.

#include "xml/xml_free_line_record.h"

#include <memory>
#include <vector>

namespace vorrel {

struct XmlFreeLineTable {
  std::vector<std::unique_ptr<XmlFreeLineRecord>> records;

  bool IsEmpty() const { return records.empty(); }
  // What the view controller adds the lines from.
  std::vector<XmlFreeLineRecord*> GetRecords() const {
    std::vector<XmlFreeLineRecord*> list;
    list.reserve(records.size());
    for (const auto& record : records) list.push_back(record.get());
    return list;
  }
};

}  // namespace vorrel
