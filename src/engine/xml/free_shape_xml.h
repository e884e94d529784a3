#pragma once

// A free shape and its exchange record of the XML form.

#include "engine/xml/xml_free_box_record.h"

#include <vector>

namespace vorrel {

class FreeShape;
class FreeShapeList;

// The record of the shape; its ids are its list position + 1.
void FillXmlFreeBoxRecord(FreeShape& shape, XmlFreeBoxRecord& record);
// What the record gives of the border, the fill and the formatted text.
void ApplyXmlFreeBoxPen(FreeShape& shape, const XmlFreeBoxRecord& record);
void ApplyXmlFreeBoxFill(FreeShape& shape, const XmlFreeBoxRecord& record);
void ApplyXmlFreeBoxText(FreeShape& shape, const XmlFreeBoxRecord& record);
// A new shape of the list for each record, in record order.
void AddFreeShapesFromXml(FreeShapeList& list, const std::vector<XmlFreeBoxRecord*>& records);

}  // namespace vorrel
