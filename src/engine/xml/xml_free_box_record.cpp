/*
 * Writes one free box as an element with nested parts and fills a record from such an element. The
 * writer puts out each part without testing its values. The reader starts from a fresh record,
 * takes the parts it finds and leaves the starting value for the others. Both sides share the
 * helpers for colours and text runs, and the inherited gradient fields travel with the colours by
 * passing the record itself.
 */
#include "engine/xml/xml_free_box_record.h"

#include "engine/util/xml_run_font.h"
#include "engine/xml/xml_colour_info.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_line_parts.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

namespace {

using namespace xml_names;

// Reads into a local first, so that only a number actually found is clamped. When the child is
// missing, value keeps its marker, such as kNotGiven, and the marker never goes through the clamp.
void ReadCoordinate(const XmlNode& parent, int nameId, qint32& value) {
  qint32 read = 0;
  if (XmlReadInt(parent, nameId, read)) value = XmlClampCoordinate(read);
}

}  // namespace

void XmlFreeBoxRecord::WriteBox(XmlOut& freeBoxes) const {
  XmlOut box = XmlAppendElement(freeBoxes, kBox);
  box.SetAttribute(LoadIdName(), id);

  XmlOut dimensions = XmlAppendElement(box, kDimensions);
  XmlOut position = XmlAppendElement(dimensions, kBoxPosition);
  XmlAppendInt(position, kX, centreX);
  XmlAppendInt(position, kY, centreY);
  // The half sizes go out unchanged and ReadBox takes them back as halves: a halfWidth of 40 is
  // written as 40, not 80.
  XmlAppendInt(dimensions, kWidth, halfWidth);
  XmlAppendInt(dimensions, kHeight, halfHeight);

  XmlOut shapeElement = XmlAppendElement(box, kShape);
  XmlAppendInt(shapeElement, kId, shape);

  XmlWriteColourInfo(box, colour1, colour2, *this);

  XmlOut frame = XmlAppendElement(box, kBorder);
  XmlAppendInt(frame, kStyle, border.style);
  XmlAppendInt(frame, kWeight, border.weight);
  XmlAppendText(frame, kColour, border.colour);

  XmlOut boxText = XmlAppendElement(box, kBoxText);
  XmlWriteTextRuns(boxText, text);

  XmlOut glue = XmlAppendElement(box, kGlueInfo);
  XmlAppendInt(glue, kGlueBoxId, glueBox);
  XmlAppendInt(glue, kDeltaX, glueOffsetX);
  XmlAppendInt(glue, kDeltaY, glueOffsetY);
}

void XmlFreeBoxRecord::ReadBox(const XmlNode& node) {
  if (node.IsNull()) return;
  *this = XmlFreeBoxRecord{};
  // Must follow the assignment above, which sets these fields to their defaults. The default of
  // zero is a real coordinate, so kNotGiven is what tells a missing one apart.
  centreX = centreY = halfWidth = halfHeight = kNotGiven;
  brushType = -1;
  // The result is not tested: a box without an ID is still read in full, unlike a line in
  // XmlFreeLineRecord::ReadLine.
  XmlReadIdAttribute(node, id);

  const XmlNode dimensions = XmlFindChild(node, kDimensions);
  if (XmlNodeExists(node, dimensions)) {
    const XmlNode position = XmlFindChild(dimensions, kBoxPosition);
    if (XmlNodeExists(dimensions, position)) {
      ReadCoordinate(position, kX, centreX);
      ReadCoordinate(position, kY, centreY);
    }
    ReadCoordinate(dimensions, kWidth, halfWidth);
    ReadCoordinate(dimensions, kHeight, halfHeight);
  }
  const XmlNode shapeElement = XmlFindChild(node, kShape);
  if (XmlNodeExists(node, shapeElement)) shape = XmlTextToInt(shapeElement.Text());

  XmlReadColourInfo(node, colour1, colour2, *this);
  const XmlNode frame = XmlFindChild(node, kBorder);
  if (XmlNodeExists(node, frame)) {
    XmlReadInt(frame, kStyle, border.style);
    XmlReadInt(frame, kWeight, border.weight);
    XmlReadText(frame, kColour, border.colour);
  }
  XmlReadRichText(text, XmlFindChild(node, kBoxText), XmlRunDefaultFont());
  const XmlNode glue = XmlFindChild(node, kGlueInfo);
  if (XmlNodeExists(node, glue)) {
    // The box ID is read as it stands; only the two offsets are clamped as coordinates.
    XmlReadInt(glue, kGlueBoxId, glueBox);
    ReadCoordinate(glue, kDeltaX, glueOffsetX);
    ReadCoordinate(glue, kDeltaY, glueOffsetY);
  }
}

}  // namespace vorrel
