/*
 * Sorts a link name into a kind and a label, and builds LINK and LINKTO texts from them.
 */
#include "engine/xml/xml_link_name.h"

#include "engine/model/xml_border.h"

namespace vorrel {

namespace {

const QString kLinkWord = QStringLiteral("LINK");
const QString kLinkToWord = QStringLiteral("LINKTO");

}  // namespace

XmlLinkName ParseXmlLinkName(const QString& linkName) {
  XmlLinkName result;
  // Both words are matched anywhere in the text and with regard to case, so "link = A" stays
  // kInLayer with an empty name.
  if (linkName.contains(kLinkToWord))
    result.kind = XmlLinkName::kLinkTo;
  else if (linkName.contains(kLinkWord))
    result.kind = XmlLinkName::kLink;
  else
    return result;
  const qsizetype equals = linkName.indexOf(QLatin1Char('='));
  // Only the first "=" splits: "LINK = A=B" gives "A=B".
  result.name = (equals < 0 ? linkName : linkName.mid(equals + 1)).trimmed();
  return result;
}

bool IsXmlGotoLinkName(const QString& linkName) {
  return !linkName.isEmpty() && linkName != kXmlNoColour && ParseXmlLinkName(linkName).kind == XmlLinkName::kInLayer;
}

QString MakeXmlLinkName(int kind, const QString& label) {
  return (kind == XmlLinkName::kLinkTo ? kLinkToWord : kLinkWord) + QStringLiteral(" = ") + label;
}

}  // namespace vorrel
