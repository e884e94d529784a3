/*
 * Searches a box record's outgoing connections by target box id, in stored order; line, layer and
 * link name play no part in the match.
 */
#include "engine/model/xml_box_record.h"

namespace vorrel {

XmlOptionItem XmlBoxRecord::FindOption(const XmlBoxRecord& other) const {
  for (const XmlOptionItem& option : options)
    if (option.boxId == other.boxId) return option;
  // The empty item carries a boxId of -1, the mark for a number not given.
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
