#pragma once

// A free line and its exchange record of the XML form.

#include "engine/xml/xml_free_line_record.h"

#include <vector>

namespace vorrel {

class FreeLine;
class FreeLineList;

// The record of the line; its id is index + 1.
void FillXmlFreeLineRecord(const FreeLine& line, XmlFreeLineRecord& record, int index);
// What the record gives: points, colours, kind, pen and arrows.
void ApplyXmlFreeLineRecord(FreeLine& line, const XmlFreeLineRecord& record);
// A new line of the list for each record, in record order.
void AddFreeLinesFromXml(FreeLineList& list, const std::vector<XmlFreeLineRecord*>& records);

}  // namespace vorrel
