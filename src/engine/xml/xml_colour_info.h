#pragma once

// The "ColourInfo" element that boxes, free boxes and free lines share: two
// colour texts and the gradient numbers, written in one order and read each
// only when present.

#include "engine/model/xml_gradient_fields.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_node_lookup.h"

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

// The values of a "ColourInfo" element; nothing for a null one.
inline void XmlReadColourValues(const XmlNode& e, QString& colour1, QString& colour2, XmlGradientFields& fill) {
  using namespace xml_names;
  if (e.IsNull()) return;
  // The values in the order they are written.
  static const XmlFieldIds kColourFields{kColour1, kColour2,  kAngle,        kBlend, kOpacity,
                                         kFocusX,  kFocusY,   kGradientType, kGamma, kBrushType};
  const XmlChildFields fields(e, kColourFields);
  XmlReadText(fields, kColour1, colour1);
  XmlReadText(fields, kColour2, colour2);
  XmlReadInt(fields, kAngle, fill.angle);
  XmlReadInt(fields, kBlend, fill.blend);
  XmlReadInt(fields, kOpacity, fill.opacity);
  XmlReadInt(fields, kFocusX, fill.focusX);
  XmlReadInt(fields, kFocusY, fill.focusY);
  XmlReadInt(fields, kGradientType, fill.gradientType);
  XmlReadInt(fields, kGamma, fill.gamma);
  XmlReadInt(fields, kBrushType, fill.brushType);
}

// Nothing when the parent has no "ColourInfo".
inline void XmlReadColourInfo(const XmlNode& parent, QString& colour1, QString& colour2, XmlGradientFields& fill) {
  const XmlNode e = XmlFindChild(parent, xml_names::kColourInfo);
  if (XmlNodeExists(parent, e)) XmlReadColourValues(e, colour1, colour2, fill);
}

}  // namespace vorrel
