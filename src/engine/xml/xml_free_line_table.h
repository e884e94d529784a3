#pragma once

// The free lines of one layer in exchange form, in the order of the layer's
// free-line list, and their "FreeLines" element.

#include "engine/xml/xml_free_line_record.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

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

  // "FreeLines" with one "Line" per record, appended to the layer element.
  void WriteFreeLines(XmlOut& layer) const;
  // One record per element child of the layer's "FreeLines".
  void ReadFreeLines(const XmlNode& layer);
  // One element of "FreeLines".
  void ReadFreeLineElement(const XmlNode& element);
  // A copy of the first record with that line ID; a reset record for none.
  XmlFreeLineRecord FindById(qint32 lineId) const;
};

}  // namespace vorrel
