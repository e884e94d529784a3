/*
 * Writes and reads the route points and arrow heads of a line as child elements of a node the
 * caller supplies. Each write function appends one wrapper element and fills it. Each read
 * function finds that wrapper and returns early when it is missing, leaving the caller's output as
 * it was, so defaults set beforehand survive.
 */
#include "engine/xml/xml_line_parts.h"

#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

#include <algorithm>

namespace vorrel {

using namespace xml_names;

// Limits both signs to 2^28, so 300000000 becomes 268435456 and adding seven such values still
// fits in 32 bits.
qint32 XmlClampCoordinate(qint32 value) { return std::clamp(value, -kXmlCoordinateLimit, kXmlCoordinateLimit); }

void XmlWritePoints(XmlOut& line, const std::vector<Point>& points) {
  XmlOut list = XmlAppendElement(line, kPoints);
  const QString idName = LoadIdName();
  for (std::size_t i = 0; i < points.size(); ++i) {
    XmlOut point = XmlAppendElement(list, kPoint);
    point.SetAttribute(idName, static_cast<int>(i));
    XmlAppendInt(point, kX, points[i].x);
    XmlAppendInt(point, kY, points[i].y);
  }
}

void XmlReadPoints(const XmlNode& line, std::vector<Point>& points) {
  const XmlNode list = XmlFindChild(line, kPoints);
  if (!XmlNodeExists(line, list)) return;
  static const XmlFieldIds kPointFields{kX, kY};
  // The ID written with a point is not read back; document order alone decides the route, and
  // points are appended to what the vector already holds.
  for (XmlNode e = XmlFirstElement(list); !e.IsNull(); e = XmlNextElement(e)) {
    const XmlChildFields fields(e, kPointFields);
    qint32 x = 0;
    qint32 y = 0;
    if (XmlReadInt(fields, kX, x) && XmlReadInt(fields, kY, y))
      points.emplace_back(XmlClampCoordinate(x), XmlClampCoordinate(y));
  }
}

void XmlWriteArrows(XmlOut& parent, const XmlArrows& arrows) {
  XmlOut e = XmlAppendElement(parent, kArrows);
  XmlAppendInt(e, kArrowStart, arrows.start);
  XmlAppendInt(e, kArrowEnd, arrows.end);
  XmlAppendInt(e, kSize, arrows.size);
  XmlAppendText(e, kColour, arrows.colour);
}

void XmlReadArrows(const XmlNode& parent, XmlArrows& arrows) {
  const XmlNode e = XmlFindChild(parent, kArrows);
  if (!XmlNodeExists(parent, e)) return;
  static const XmlFieldIds kArrowFields{kArrowStart, kArrowEnd, kSize, kColour};
  const XmlChildFields fields(e, kArrowFields);
  XmlReadInt(fields, kArrowStart, arrows.start);
  XmlReadInt(fields, kArrowEnd, arrows.end);
  XmlReadInt(fields, kSize, arrows.size);
  XmlReadText(fields, kColour, arrows.colour);
}

bool XmlReadIdAttribute(const XmlNode& node, qint32& id) { return XmlReadIntAttribute(node, LoadIdName(), id); }

}  // namespace vorrel
