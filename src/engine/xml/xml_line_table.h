#pragma once

// The connector and GOTO lines of one layer as an XML document carries
// them: on export one record per line, the connector lines first and the
// GOTO lines after them, each with its line ID; on import the records of
// the "Line" elements, which the lines that the box tree brings back take
// their attributes from, found through the options of their start boxes.

#include "engine/xml/xml_box_table.h"
#include "engine/xml/xml_line_record.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vorrel {

class DiagramModel;

struct XmlLineTable {
  std::vector<XmlBoxLink> links;
  std::vector<std::unique_ptr<XmlLineRecord>> records;
  std::vector<XmlLineGroup> groups;

  bool IsEmpty() const { return links.empty() && records.empty() && groups.empty(); }

  // --- Export.
  // The layer's connector lines, then its GOTO lines, in list order.
  void FillFromModel(DiagramModel& model);
  // The same records handed to use one at a time, each dropped after it.
  static void ForEachModelRecord(DiagramModel& model, const std::function<void(XmlLineRecord&)>& use);
  // "Lines" with one "Line" per record, appended to the layer element.
  void WriteLines(XmlOut& layer) const;

  // --- Import.
  // One record per element child of the layer's "Lines", whatever it held.
  void ReadLines(const XmlNode& layer);
  // One element of "Lines", read through the working record.
  void ReadLineElement(const XmlNode& element, XmlLineRecord& working);
  // A copy of the first record with that line ID; a reset record for none.
  XmlLineRecord FindById(qint32 lineId) const;
  // The records, for the line lists to take their attributes from.
  std::vector<XmlLineRecord*> GetRecords() const;
  // Per box record, the boxes its in-layer options lead to and the line
  // IDs they name.
  static std::vector<XmlLineGroup> GroupOptions(const XmlBoxTable& boxes);
  // The attributes of the records to the lines of the layer built from the
  // box records, each found through the options of its start box: the
  // connector lines first, then the GOTO lines.
  void ApplyTo(DiagramModel& model, const XmlBoxTable& boxes) const;

 private:
  // Line ID to the first record with it, built on the first look-up.
  mutable std::unordered_map<qint32, std::size_t> m_indexById;
  mutable std::size_t m_indexedCount = 0;
};

}  // namespace vorrel
