#pragma once

// The line records of an XML import, given to the lines the rebuilt boxes
// brought back.

#include "engine/xml/xml_line_record.h"

#include <vector>

namespace vorrel {

class LineList;

// Each line of the list between the boxes of a group's external ids takes
// the record its key names, as the only selected object; the selection is
// empty afterwards. Look-ups keep the first line and the first record that
// match, as LineList::FindByExternalIds and FindXmlLineRecord do.
void ApplyImportedLineProperties(LineList& lines, const std::vector<XmlLineRecord*>& records,
                                 const std::vector<XmlLineGroup>& groups);
// The first record whose id is the key; null when none.
const XmlLineRecord* FindXmlLineRecord(const std::vector<XmlLineRecord*>& records, int key);

}  // namespace vorrel
