#pragma once

// A connector or GOTO line and its exchange record of the XML form.

#include "engine/util/rich_text_conversion.h"
#include "engine/xml/xml_colour_memo.h"
#include "engine/xml/xml_line_record.h"

namespace vorrel {

class ConnectorLine;
class RtfRunCache;

// What a pass over many lines reads once: each distinct text and colour.
// It lives no longer than the pass, which leaves the palette as it is.
struct XmlLineApplyCache {
  TextRunRtfCache texts;
  XmlColourMemo colours;
};

// The record of the line; its id is the list position + 1, plus offset
// unless that is -1. The plain text stays empty. A cache, where given,
// converts each distinct rich text once over many lines.
XmlLineRecord ToXmlRecord(ConnectorLine& line, int offset, RtfRunCache* texts = nullptr);
// Sides and positions, then style, arrows and colours, then the text;
// nothing for null. The changes reach the line through its list as a
// format change of the selection: the caller makes the line the only
// selected object. A cache, where given, reads each distinct text and colour
// once over many lines.
void ApplyXmlRecord(ConnectorLine& line, const XmlLineRecord* record, XmlLineApplyCache* cache = nullptr);

}  // namespace vorrel
