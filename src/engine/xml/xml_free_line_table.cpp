/*
 * Writes a layer's free line records under one container element, rebuilds them from its element
 * children, and finds a record by line ID.
 */
#include "engine/xml/xml_free_line_table.h"

#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

using namespace xml_names;

void XmlFreeLineTable::WriteFreeLines(XmlOut& layer) const {
  XmlOut freeLines = XmlAppendElement(layer, kFreeLines);
  for (const auto& record : records) record->WriteLine(freeLines);
}

void XmlFreeLineTable::ReadFreeLines(const XmlNode& layer) {
  const XmlNode freeLines = XmlFindChild(layer, kFreeLines);
  if (!XmlNodeExists(layer, freeLines)) return;
  for (XmlNode e = XmlFirstElement(freeLines); !e.IsNull(); e = XmlNextElement(e)) ReadFreeLineElement(e);
}

// Each element adds a record, even one without an ID, which ReadLine leaves reset.
void XmlFreeLineTable::ReadFreeLineElement(const XmlNode& element) {
  auto record = std::make_unique<XmlFreeLineRecord>();
  record->ReadLine(element);
  records.push_back(std::move(record));
}

XmlFreeLineRecord XmlFreeLineTable::FindById(qint32 lineId) const {
  // The import makes the lines in record order and never looks one up.
  for (const auto& record : records)
    if (record->id == lineId) return *record;
  // A reset record has ID 0, so the ID alone cannot tell a caller who asked for 0 whether a line
  // was found.
  return {};
}

}  // namespace vorrel
