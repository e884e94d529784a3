#pragma once

// The free shapes of one layer in exchange form, in the order of the
// layer's free-shape list, and their "FreeBoxes" element.

#include "engine/xml/xml_free_box_record.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <memory>
#include <vector>

namespace vorrel {

struct XmlFreeBoxTable {
  std::vector<std::unique_ptr<XmlFreeBoxRecord>> records;

  bool IsEmpty() const { return records.empty(); }
  // What the view controller adds the shapes from.
  std::vector<XmlFreeBoxRecord*> GetRecords() const {
    std::vector<XmlFreeBoxRecord*> list;
    list.reserve(records.size());
    for (const auto& record : records) list.push_back(record.get());
    return list;
  }

  // "FreeBoxes" with one "Box" per record, appended to the layer element.
  void WriteFreeBoxes(XmlOut& layer) const;
  // One record per element child of the layer's "FreeBoxes".
  void ReadFreeBoxes(const XmlNode& layer);
  // One element of "FreeBoxes".
  void ReadFreeBoxElement(const XmlNode& element);
};

}  // namespace vorrel
