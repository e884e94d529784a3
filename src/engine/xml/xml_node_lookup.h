#pragma once

// The look-ups of the document form over the import's light tree, as
// util/xml_dom_functions.h gives them over a DOM: children found by name or
// slash-separated path without regard to case (the last of a name counts),
// and the formatted text runs of a box or line text.

#include "engine/util/text_run.h"
#include "engine/xml/xml_node.h"

#include <QString>

namespace vorrel {

struct LogFont;

XmlNode XmlSelectNode(const XmlNode& parent, const QString& path);
// The child named by the string id; the name is loaded once per id.
XmlNode XmlFindChild(const XmlNode& parent, int stringId);
bool XmlNodeExists(const XmlNode& parent, const XmlNode& node);

void XmlReadRichText(TextRunArray& runs, const XmlNode& parent, const LogFont& defaultFont);
TextRun XmlReadRun(const XmlNode& element, const LogFont& defaultFont);

}  // namespace vorrel
