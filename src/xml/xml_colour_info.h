#pragma once

// The "ColourInfo" element that boxes, free boxes and free lines share: two
// colour texts and the gradient numbers, written in one order and read each
// only when present.

#include "model/xml_gradient_fields.h"
#include "xml/xml_element_io.h"
#include "xml/xml_names.h"
#include "xml/xml_node.h"
#include "xml/xml_node_lookup.h"

#include <QString>

namespace vorrel {

inline void XmlWriteColourInfo(XmlOut& parent, const QString& colour1, const QString& colour2,
                               const XmlGradientFields& fill) {
  using namespace xml_names;
  XmlOut e = XmlAppendElement(parent, kColourInfo);
  XmlAppendText(e, kColour1, colour1);
  XmlAppendText(e, kColour2, colour2);
  XmlAppendInt(e, kAngle, fill.angle);
  XmlAppendInt(e, kBlend, fill.blend);
  XmlAppendInt(e, kOpacity, fill.opacity);
  XmlAppendInt(e, kFocusX, fill.focusX);
  XmlAppendInt(e, kFocusY, fill.focusY);
  XmlAppendInt(e, kGradientType, fill.gradientType);
  XmlAppendInt(e, kGamma, fill.gamma);
  XmlAppendInt(e, kBrushType, fill.brushType);
}

// Nothing when the parent has no "ColourInfo".
inline void XmlReadColourInfo(const XmlNode& parent, QString& colour1, QString& colour2, XmlGradientFields& fill) {
  using namespace xml_names;
  const XmlNode e = XmlFindChild(parent, kColourInfo);
  if (!XmlNodeExists(parent, e)) return;
  XmlReadText(e, kColour1, colour1);
  XmlReadText(e, kColour2, colour2);
  XmlReadInt(e, kAngle, fill.angle);
  XmlReadInt(e, kBlend, fill.blend);
  XmlReadInt(e, kOpacity, fill.opacity);
  XmlReadInt(e, kFocusX, fill.focusX);
  XmlReadInt(e, kFocusY, fill.focusY);
  XmlReadInt(e, kGradientType, fill.gradientType);
  XmlReadInt(e, kGamma, fill.gamma);
  XmlReadInt(e, kBrushType, fill.brushType);
}

}  // namespace vorrel
