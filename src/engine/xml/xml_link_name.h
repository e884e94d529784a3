#pragma once

// The link name of a box option tells a LINK or LINKTO entry ("LINK = name",
// "LINKTO = name") from a connection inside the layer (empty, "NULL" or the
// name of a GOTO statement).

#include <QString>

namespace vorrel {

struct XmlLinkName {
  // The kinds match the link table's first integer.
  enum Kind { kInLayer = 0, kLink = 1, kLinkTo = 2 };

  int kind = kInLayer;
  QString name;  // for LINK and LINKTO: the label
};

// "LINKTO" is tested first, since it contains "LINK"; the label is the text
// after the first "=", trimmed, or the whole text trimmed without one.
XmlLinkName ParseXmlLinkName(const QString& linkName);
// The name of a GOTO statement: a connection inside the layer that is
// neither a branch (empty) nor a plain connection ("NULL").
bool IsXmlGotoLinkName(const QString& linkName);
// "LINK = label" or "LINKTO = label".
QString MakeXmlLinkName(int kind, const QString& label);

}  // namespace vorrel
