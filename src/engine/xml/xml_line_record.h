#pragma once

// One connector or GOTO line in the exchange form of the XML document: the
// record is made from a line before an export (ToXmlRecord) and gives
// the line its properties back after an import (ApplyXmlRecord).

#include "engine/model/point_array.h"
#include "engine/util/text_run.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace vorrel {

struct XmlLineRecord {
  // Record sides: 0 lets the routing choose.
  enum Side { kSideAutomatic = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3, kSideLeft = 4 };

  qint32 kind = -1;
  qint32 lineStyle = -1;
  qint32 lineWidth = -1;
  qint32 corners = 0;
  QString lineColour;
  // The formatted line text; its position and location are the text
  // alignment and the end the text sits at, its text the plain text.
  TextRunArray textRuns;
  qint32 incomingSide = -1;
  qint32 incomingPosition = -1;
  qint32 outgoingSide = -1;
  qint32 outgoingPosition = -1;
  qint32 routeScheme = -1;  // written for readers; never applied
  qint32 routeDirection = 0;
  // The line's number in the document: the key an import finds it by.
  qint32 id = -1;
  PointArray points;
  qint32 startArrow = -1;
  qint32 endArrow = 0;
  qint32 arrowSize = 0;
  QString fillColour;  // the arrow colour

  int GetTextAlignment() const { return textRuns.GetPosition(); }
  int GetTextEnd() const { return textRuns.GetLocation(); }
  const QString& GetText() const { return textRuns.GetText(); }

  // Before each element is read.
  void Reset() { *this = XmlLineRecord{}; }
  // True when the text has something to show.
  bool HasText() const;

  // "Line" with its ID, "Properties" and "Points", appended to "Lines".
  void WriteLine(XmlOut& lines) const;
  void WriteLine(QDomElement lines) const {
    XmlOut out(std::move(lines));
    WriteLine(out);
  }
  // Style, colour, arrows, the text when there is one, the connections.
  void WriteProperties(XmlOut& line) const;
  void WritePoints(XmlOut& line) const;
  // A "Line" without an ID leaves the record reset.
  void ReadLine(const XmlNode& node);
};

// The lines an import names from one start box: per line the end box's
// external id and the id of the line's record (-1 for none).
struct XmlLineGroup {
  qint32 startId = -1;
  std::vector<std::pair<qint32, qint32>> ends;
};

}  // namespace vorrel
