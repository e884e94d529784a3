#pragma once

// The connector and GOTO lines of one layer as an XML document carries
// them: the lines between box records and their stored attributes. The box
// tree brings its own connector lines; this table adds what the file says
// of them.

#include "xml/xml_box_table.h"
#include "xml/xml_line_record.h"

#include <vector>

namespace vorrel {

struct XmlLineTable {
  std::vector<XmlBoxLink> links;
  std::vector<XmlLineRecord> records;
  std::vector<XmlLineGroup> groups;

  bool IsEmpty() const { return links.empty() && records.empty() && groups.empty(); }
};

}  // namespace vorrel
