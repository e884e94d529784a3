/*
 * Looks up a record's options by the box ID of another record: FindOption gives the first match,
 * CollectOptions gives all matches in list order, and OptionMarkFor turns a match into a mark
 * text.
 */
#include "xml/xml_box_record.h"

namespace vorrel {

void XmlBoxRecord::WriteBox(QDomElement& boxes) const { Q_UNUSED(boxes); }

void XmlBoxRecord::ReadBox(const QDomNode& node) {
  if (node.isNull()) return;
  Reset();
}

XmlOptionItem XmlBoxRecord::FindOption(const XmlBoxRecord& other) const {
  for (const XmlOptionItem& option : options)
    if (option.boxId == other.boxId) return option;
  // No match gives a default-built item, so a caller must tell that apart from a real option by
  // its fields.
  return {};
}

std::vector<XmlOptionItem> XmlBoxRecord::CollectOptions(const XmlBoxRecord& other) const {
  std::vector<XmlOptionItem> found;
  for (const XmlOptionItem& option : options)
    if (option.boxId == other.boxId) found.push_back(option);
  return found;
}

QString XmlBoxRecord::OptionMarkFor(qint32 id) const {
  for (const XmlOptionItem& option : options)
    if (option.boxId == id) return QStringLiteral("()");
  return {};
}

}  // namespace vorrel
