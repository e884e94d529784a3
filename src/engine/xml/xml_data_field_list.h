#pragma once

// The data-field definitions an XML document carries: per field its name,
// format kind and formatted initial value.

#include "engine/model/xml_box_record.h"

#include <vector>

namespace vorrel {

struct XmlDataFieldList {
  std::vector<XmlDataItem> items;

  int GetCount() const { return static_cast<int>(items.size()); }
  bool IsEmpty() const { return items.empty(); }
};

}  // namespace vorrel
