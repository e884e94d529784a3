/*
 * Carries one free line between its record and its XML element. Writing appends a line element
 * with the id as an attribute, then a colour group, a property group that ends with the arrows,
 * and the points. Reading resets the record first and takes each group only where it is found, so
 * a missing group leaves its fields as Reset set them.
 */
#include "xml/xml_free_line_record.h"

#include "util/xml_dom_functions.h"
#include "xml/xml_element_io.h"
#include "xml/xml_line_parts.h"
#include "xml/xml_names.h"
#include "xml/xml_run_font.h"

namespace vorrel {

using namespace xml_names;

void XmlFreeLineRecord::WriteLine(QDomElement& freeLines) const {
  QDomElement line = XmlAppendElement(freeLines, kLine);
  line.setAttribute(LoadIdName(), id);

  QDomElement colours = XmlAppendElement(line, kColourInfo);
  XmlAppendText(colours, kColour1, colour1);
  XmlAppendText(colours, kColour2, colour2);
  XmlAppendInt(colours, kAngle, angle);
  XmlAppendInt(colours, kBlend, blend);
  XmlAppendInt(colours, kOpacity, opacity);
  XmlAppendInt(colours, kFocusX, focusX);
  XmlAppendInt(colours, kFocusY, focusY);
  XmlAppendInt(colours, kGradientType, gradientType);
  XmlAppendInt(colours, kGamma, gamma);
  XmlAppendInt(colours, kBrushType, brushType);

  QDomElement properties = XmlAppendElement(line, kProperties);
  XmlAppendInt(properties, kType, type);
  XmlAppendInt(properties, kStyle, style);
  XmlAppendInt(properties, kWeight, weight);
  XmlWriteArrows(properties, {arrowStart, arrowEnd, arrowSize, arrowColour});

  XmlWritePoints(line, points);
}

// A null node leaves the record untouched. A node whose id cannot be read leaves it reset, with no
// points or fields taken.
void XmlFreeLineRecord::ReadLine(const QDomNode& node) {
  if (node.isNull()) return;
  Reset();
  qint32 lineId = 0;
  if (!XmlReadIdAttribute(node, lineId)) return;
  XmlReadPoints(node, points);
  id = lineId;
  const QDomNode colours = XmlFindChild(node, kColourInfo);
  if (XmlNodeExists(node, colours)) {
    XmlReadText(colours, kColour1, colour1);
    XmlReadText(colours, kColour2, colour2);
    XmlReadInt(colours, kAngle, angle);
    XmlReadInt(colours, kBlend, blend);
    XmlReadInt(colours, kOpacity, opacity);
    XmlReadInt(colours, kFocusX, focusX);
    XmlReadInt(colours, kFocusY, focusY);
    XmlReadInt(colours, kGradientType, gradientType);
    XmlReadInt(colours, kGamma, gamma);
    XmlReadInt(colours, kBrushType, brushType);
  }
  const QDomNode properties = XmlFindChild(node, kProperties);
  if (XmlNodeExists(node, properties)) {
    XmlReadInt(properties, kType, type);
    XmlReadInt(properties, kStyle, style);
    XmlReadInt(properties, kWeight, weight);
    // The copy starts from the record's present values, so an arrow field that XmlReadArrows does
    // not set comes back unchanged.
    XmlArrows arrows{arrowStart, arrowEnd, arrowSize, arrowColour};
    XmlReadArrows(properties, arrows);
    arrowStart = arrows.start;
    arrowEnd = arrows.end;
    arrowSize = arrows.size;
    arrowColour = arrows.colour;
  }
}

}  // namespace vorrel
