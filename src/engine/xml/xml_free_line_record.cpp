/*
 * Writes one free line as an element and fills a record from one, sharing the helpers for colours,
 * arrows and points.
 */
#include "engine/xml/xml_free_line_record.h"

#include "engine/xml/xml_colour_info.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_line_parts.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

using namespace xml_names;

void XmlFreeLineRecord::WriteLine(XmlOut& freeLines) const {
  XmlOut line = XmlAppendElement(freeLines, kLine);
  line.SetAttribute(LoadIdName(), id);

  XmlWriteColourInfo(line, colour1, colour2, *this);

  XmlOut properties = XmlAppendElement(line, kProperties);
  XmlAppendInt(properties, kType, type);
  XmlAppendInt(properties, kStyle, style);
  XmlAppendInt(properties, kWeight, weight);
  XmlWriteArrows(properties, {arrowStart, arrowEnd, arrowSize, arrowColour});

  XmlWritePoints(line, points);
}

void XmlFreeLineRecord::ReadLine(const XmlNode& node) {
  // A null node leaves the record as it was. Any other node clears it first, even one that then
  // proves to have no ID.
  if (node.IsNull()) return;
  Reset();
  qint32 lineId = 0;
  if (!XmlReadIdAttribute(node, lineId)) return;
  XmlReadPoints(node, points);
  id = lineId;
  XmlReadColourInfo(node, colour1, colour2, *this);
  const XmlNode properties = XmlFindChild(node, kProperties);
  if (XmlNodeExists(node, properties)) {
    XmlReadInt(properties, kType, type);
    XmlReadInt(properties, kStyle, style);
    XmlReadInt(properties, kWeight, weight);
    // Seeded with the values after Reset, then copied back in full, so whatever XmlReadArrows
    // leaves alone keeps its reset value.
    XmlArrows arrows{arrowStart, arrowEnd, arrowSize, arrowColour};
    XmlReadArrows(properties, arrows);
    arrowStart = arrows.start;
    arrowEnd = arrows.end;
    arrowSize = arrows.size;
    arrowColour = arrows.colour;
  }
}

}  // namespace vorrel
