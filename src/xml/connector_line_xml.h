#pragma once

// A connector or GOTO line and its exchange record of the XML form.

#include "xml/xml_line_record.h"

namespace vorrel {

class ConnectorLine;
class RtfRunCache;
class TextRunRtfCache;

// The record of the line; its id is the list position + 1, plus offset
// unless that is -1. The plain text stays empty. A cache, where given,
// converts each distinct rich text once over many lines.
XmlLineRecord MakeXmlLineRecord(ConnectorLine& line, int offset, RtfRunCache* texts = nullptr);
// Sides and positions, then style, arrows and colours, then the text;
// nothing for null. The changes reach the line through its list as a
// format change of the selection: the caller makes the line the only
// selected object. A cache, where given, converts each distinct text once
// over many lines.
void ApplyXmlLineRecord(ConnectorLine& line, const XmlLineRecord* record, TextRunRtfCache* texts = nullptr);

}  // namespace vorrel
