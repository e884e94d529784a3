/*
 * Writes the free box records in order under one container element, which is there even without
 * records, and appends a record for each element found in it when reading.
 */
#include "xml/xml_free_box_table.h"

#include "util/xml_dom_functions.h"
#include "xml/xml_element_io.h"
#include "xml/xml_names.h"

namespace vorrel {

using namespace xml_names;

void XmlFreeBoxTable::WriteFreeBoxes(XmlOut& layer) const {
  XmlOut freeBoxes = XmlAppendElement(layer, kFreeBoxes);
  for (const auto& record : records) record->WriteBox(freeBoxes);
}

void XmlFreeBoxTable::ReadFreeBoxes(const QDomNode& layer) {
  const QDomNode freeBoxes = XmlFindChild(layer, kFreeBoxes);
  if (!XmlNodeExists(layer, freeBoxes)) return;
  // Every child element is read as a box, whatever its name; records already in the table stay.
  for (QDomElement e = XmlFirstElement(freeBoxes); !e.isNull(); e = XmlNextElement(e)) ReadFreeBoxElement(e);
}

void XmlFreeBoxTable::ReadFreeBoxElement(const QDomElement& element) {
  auto record = std::make_unique<XmlFreeBoxRecord>();
  record->ReadBox(element);
  records.push_back(std::move(record));
}

}  // namespace vorrel
