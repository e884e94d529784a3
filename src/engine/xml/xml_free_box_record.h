#pragma once

// The exchange record of one free shape in the XML form of a document: the
// free shape fills it before an export and is built from it on import.
// Numbers that are -1 and colours that are empty or "NULL" are absent.

#include "engine/model/xml_border.h"
#include "engine/model/xml_gradient_fields.h"
#include "engine/util/text_run.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>
#include <QString>

#include <limits>

namespace vorrel {

struct XmlFreeBoxRecord : XmlGradientFields {
  // A position or size the element did not give: the shape keeps its own.
  static constexpr qint32 kNotGiven = std::numeric_limits<qint32>::min();

  XmlBorder border;
  qint32 centreX = 0;
  qint32 centreY = 0;
  qint32 halfWidth = 0;
  qint32 halfHeight = 0;
  qint32 fixed = 0;
  TextRunArray text;
  QString colour1;
  QString colour2;
  qint32 id = -1;
  qint32 secondId = -1;
  qint32 shape = -1;
  qint32 glueBox = -1;
  qint32 glueOffsetX = -1;
  qint32 glueOffsetY = -1;

  // What reading one element starts from; geometry and fill stay.
  void Reset() {
    id = secondId = shape = glueBox = glueOffsetX = glueOffsetY = -1;
    border.Reset();
    text.Reset();
  }

  // "Box" with its ID and every part, whatever its values, appended to
  // "FreeBoxes".
  void WriteBox(XmlOut& freeBoxes) const;
  void WriteBox(QDomElement freeBoxes) const {
    XmlOut out(std::move(freeBoxes));
    WriteBox(out);
  }
  // Every part the element has. Unlike Reset, nothing is left from the
  // element read before: a missing position, size or fill is not given.
  void ReadBox(const XmlNode& node);
};

}  // namespace vorrel
