#pragma once

// A box record as the "Box" element of the XML form: nine sections, written
// in one order and read each only when present.

#include "engine/model/xml_box_record.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>

namespace vorrel {

// "Box" with its nine sections, appended to the "Boxes" element.
void WriteBox(const XmlBoxRecord& record, XmlOut& boxes);
inline void WriteBox(const XmlBoxRecord& record, QDomElement boxes) {
  XmlOut out(std::move(boxes));
  WriteBox(record, out);
}
// Resets the record and reads one "Box" element; the process-information
// values are looked up under processInfoNames. Values not given start as
// -1 ("not given") for every element.
void ReadBox(XmlBoxRecord& record, const XmlNode& node);

}  // namespace vorrel
