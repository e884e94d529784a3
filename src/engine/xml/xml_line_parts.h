#pragma once

// The parts that connector lines and free lines share in the XML form: the
// route points and the arrow heads. Coordinates read from a file are kept
// within a range that sums and differences of a few of them cannot leave.

#include "engine/platform/geometry.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace vorrel {

struct XmlArrows {
  qint32 start = -1;
  qint32 end = 0;
  qint32 size = 0;
  QString colour;
};

// Far beyond any diagram, and far from overflowing when added up.
inline constexpr qint32 kXmlCoordinateLimit = 1 << 28;
qint32 XmlClampCoordinate(qint32 value);

// "Points" with one "Point" per point (ID from 0, "X", "Y"), appended to
// the line; written even when there are none.
void XmlWritePoints(XmlOut& line, const std::vector<Point>& points);
// The points of the line's "Points", in order; a point that lacks "X" or
// "Y" is dropped. Nothing when "Points" is missing.
void XmlReadPoints(const XmlNode& line, std::vector<Point>& points);

// "Arrows" ("ArrowStart", "ArrowEnd", "Size", "Colour") appended to parent.
void XmlWriteArrows(XmlOut& parent, const XmlArrows& arrows);
// Each value of the parent's "Arrows" that is there.
void XmlReadArrows(const XmlNode& parent, XmlArrows& arrows);

// The line's ID attribute as an integer; false without one.
bool XmlReadIdAttribute(const XmlNode& node, qint32& id);

}  // namespace vorrel
