/*
 * Writes a layer's free box records under one container element and rebuilds them from that
 * container's element children.
 */
#include "engine/xml/xml_free_box_table.h"

#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

using namespace xml_names;

void XmlFreeBoxTable::WriteFreeBoxes(XmlOut& layer) const {
  // The container is written even when there are no records.
  XmlOut freeBoxes = XmlAppendElement(layer, kFreeBoxes);
  for (const auto& record : records) record->WriteBox(freeBoxes);
}

void XmlFreeBoxTable::ReadFreeBoxes(const XmlNode& layer) {
  const XmlNode freeBoxes = XmlFindChild(layer, kFreeBoxes);
  if (!XmlNodeExists(layer, freeBoxes)) return;
  // New records go after those already held, since nothing clears the list first.
  for (XmlNode e = XmlFirstElement(freeBoxes); !e.IsNull(); e = XmlNextElement(e)) ReadFreeBoxElement(e);
}

void XmlFreeBoxTable::ReadFreeBoxElement(const XmlNode& element) {
  auto record = std::make_unique<XmlFreeBoxRecord>();
  record->ReadBox(element);
  records.push_back(std::move(record));
}

}  // namespace vorrel
