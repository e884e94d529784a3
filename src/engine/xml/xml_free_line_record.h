#pragma once

// The exchange record of one free line in the XML form of a document. Its
// colours carry palette indexes in colour-text form (the index as red),
// numbers that are -1 and colours that are empty or "NULL" are absent.

#include "engine/model/xml_gradient_fields.h"
#include "engine/platform/geometry.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>
#include <QString>

#include <vector>

namespace vorrel {

struct XmlFreeLineRecord : XmlGradientFields {
  qint32 type = 0;
  qint32 style = 0;
  qint32 weight = 0;
  QString colour1;
  QString colour2;
  qint32 id = 0;
  std::vector<Point> points;
  qint32 arrowStart = -1;
  qint32 arrowEnd = 0;
  qint32 arrowSize = 0;
  // The fill colour index, in the same colour-text form.
  QString arrowColour;

  // What reading one element starts from: nothing of the line read
  // before stays, the gamma included.
  void Reset() { *this = XmlFreeLineRecord{}; }

  // "Line" with its ID, "ColourInfo", "Properties" and "Points", appended
  // to "FreeLines".
  void WriteLine(XmlOut& freeLines) const;
  void WriteLine(QDomElement freeLines) const {
    XmlOut out(std::move(freeLines));
    WriteLine(out);
  }
  // A "Line" without an ID leaves the record reset.
  void ReadLine(const XmlNode& node);
};

}  // namespace vorrel
